/*
 * Keeps the current canvas of each runtime in a small service record, which creation fills,
 * destruction empties and Instance reads. The latest canvas created takes over the record. The
 * containers are references handed in from outside, so both are null until SetContainers has run.
 */
#include "gui/dynamic_canvas.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace Vessmark::Gui {

namespace {

struct DynamicCanvasInstance {
    engine::Ref<DynamicCanvas> canvas;
};

}  // namespace

DynamicCanvas* DynamicCanvas::Instance() {
    // The result is null without a current runtime, before the first canvas has registered and
    // after the registered one was destroyed.
    engine::Runtime* runtime = engine::Runtime::Current();
    DynamicCanvasInstance* held =
        runtime != nullptr ? runtime->FindService<DynamicCanvasInstance>() : nullptr;
    return held != nullptr ? held->canvas.Get() : nullptr;
}

void DynamicCanvas::SetContainers(engine::ui::RectTransform* persistent,
                                  engine::ui::RectTransform* temporary) {
    _persistentContainer = persistent;
    _temporaryContainer = temporary;
}

glm::vec2 DynamicCanvas::Resolution() {
    return Scaler() != nullptr ? Scaler()->ReferenceResolution()
                               : engine::ui::CanvasScaler::kReferenceResolution;
}

void DynamicCanvas::SetCanvasesEnabled(bool enabled) {
    const std::vector<engine::SceneObject*> children = Owner().Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        // An inactive child keeps its canvas as it was, so when activated later it doesn't follow
        // the last switch.
        if (!(*child)->ActiveSelf()) {
            continue;
        }
        if (auto* canvas = (*child)->GetComponent<engine::ui::Canvas>()) {
            canvas->SetEnabled(enabled);
        }
    }
}

void DynamicCanvas::OnObjectCreated() {
    CanvasBase::OnObjectCreated();
    OwningRuntime().Service<DynamicCanvasInstance>().canvas = this;
}

void DynamicCanvas::OnObjectDestroyed() {
    // Only the registered canvas clears the record. If a newer one has taken over, the late
    // destruction of the older one must not remove it.
    if (auto* held = OwningRuntime().FindService<DynamicCanvasInstance>();
        held != nullptr && held->canvas.Get() == this) {
        held->canvas = nullptr;
    }
    CanvasBase::OnObjectDestroyed();
}

}  // namespace Vessmark::Gui
