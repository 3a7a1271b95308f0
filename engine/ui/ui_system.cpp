#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime) {
    // Made first, so that pointer events are delivered wherever a canvas exists.
    runtime.Service<EventSystem>();
    phaseConnection_ = runtime.Phases().Add(FramePhase::Layout, [this] { RunLayoutPass(); });
}

UiSystem::~UiSystem() {
    phaseConnection_.Disconnect();
}

void UiSystem::AddCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvases_.push_back(&canvas);
    }
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

void UiSystem::AddLayoutGroup(LayoutGroup& group) {
    if (std::find(layoutGroups_.begin(), layoutGroups_.end(), &group) == layoutGroups_.end()) {
        layoutGroups_.push_back(&group);
    }
}

void UiSystem::RemoveLayoutGroup(LayoutGroup& group) {
    std::erase(layoutGroups_, &group);
}

void UiSystem::RunLayoutPass() {
    for (Canvas* canvas : canvases_) {
        canvas->ApplyScreenGeometry();
    }
    ArrangeGroups([](const LayoutGroup&) { return true; });
}

void UiSystem::RebuildLayoutImmediate(const RectTransform& root) {
    const SceneObject& top = root.Owner();
    ArrangeGroups([&top](const LayoutGroup& group) {
        for (const SceneObject* object = &group.Owner(); object != nullptr;
             object = object->Parent()) {
            if (object == &top) {
                return true;
            }
        }
        return false;
    });
}

template <class Filter>
void UiSystem::ArrangeGroups(Filter take) {
    byDepth_.clear();
    for (LayoutGroup* group : layoutGroups_) {
        if (!take(*group)) {
            continue;
        }
        int depth = 0;
        for (const SceneObject* object = group->Owner().Parent(); object != nullptr;
             object = object->Parent()) {
            ++depth;
        }
        byDepth_.emplace_back(depth, group);
    }
    std::stable_sort(byDepth_.begin(), byDepth_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : byDepth_) {
        entry.second->ArrangeChildren();
    }
}

}  // namespace engine::ui
