/*
 * Collects the rect transform, scaler and canvas of its own object at creation, then sets the
 * scale once at the first frame. The scaler decides both steps: without one, creation logs an
 * error and doesn't ask for the object to be kept across scene loads, and the first frame leaves
 * the scale alone.
 */
#include "gui/canvas_base.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace Vessmark::Gui {

engine::ui::Rect CanvasBase::CanvasRect() const {
    return _canvasTransform ? _canvasTransform->GetRect() : engine::ui::Rect{};
}

void CanvasBase::FetchScaler() {
    _canvasScaler = Owner().GetComponent<engine::ui::CanvasScaler>();
}

void CanvasBase::OnObjectCreated() {
    BaseGameObject::OnObjectCreated();
    _canvasTransform = engine::ui::AsRect(&GetTransform());
    FetchScaler();
    _canvas = Owner().GetComponent<engine::ui::Canvas>();
    if (!_canvasScaler) {
        OwningRuntime().Log().Error("No CanvasScaler found");
        return;
    }
    OwningRuntime().Scenes().KeepAcrossLoads(Owner());
}

void CanvasBase::OnObjectFirstFrame() {
    engine::ui::CanvasScaler* scaler = _canvasScaler.Get();
    if (scaler == nullptr ||
        scaler->GetMode() != engine::ui::CanvasScaler::Mode::ConstantPixelSize) {
        return;
    }
    // The width is read once, here. A screen 1440 pixels wide gives 1440 / 1080, a factor of about
    // 1.33.
    const int width = OwningRuntime().Service<engine::input::Screen>().Width();
    scaler->SetScaleFactor(static_cast<float>(width) / kReferenceWidth);
}

}  // namespace Vessmark::Gui
