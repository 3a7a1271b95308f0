#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"

namespace engine::ui {

UiSystem::UiSystem(Runtime& runtime)
    : runtime_(runtime), drawList_(std::make_unique<UiDrawList>()) {
    // Made first, so that pointer events are delivered wherever a canvas exists.
    runtime.Service<EventSystem>();
    phaseConnection_ = runtime.Phases().Add(FramePhase::Layout, [this] {
        RunLayoutPass();
        laidOutFrame_ = runtime_.Clock().FrameCount();
    });
}

UiSystem::~UiSystem() {
    // The callback captures this, so it is cut off before the lists it reads are destroyed.
    phaseConnection_.Disconnect();
}

const UiDrawList& UiSystem::DrawList() {
    const std::int64_t frame = runtime_.Clock().FrameCount();
    const std::int64_t stretch = frame * 2 + (laidOutFrame_ == frame ? 1 : 0);
    if (!runtime_.InFrame() || stretch != drawListStretch_) {
        drawList_->Build(runtime_);
        drawListStretch_ = stretch;
        ++drawListBuilds_;
    }
    return *drawList_;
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

void UiSystem::RegisterForRebuild(LayoutRebuildListener& listener) {
    if (std::find(rebuildListeners_.begin(), rebuildListeners_.end(), &listener) ==
        rebuildListeners_.end()) {
        rebuildListeners_.push_back(&listener);
    }
}

void UiSystem::UnregisterForRebuild(LayoutRebuildListener& listener) {
    std::erase(rebuildListeners_, &listener);
    std::replace(rebuildSnapshot_.begin(), rebuildSnapshot_.end(), &listener,
                 static_cast<LayoutRebuildListener*>(nullptr));
}

void UiSystem::RunLayoutPass() {
    if (inPass_) {
        return;
    }
    inPass_ = true;
    for (Canvas* canvas : canvases_) {
        canvas->ApplyScreenGeometry();
    }
    ArrangeGroups(nullptr);
    inPass_ = false;
    ++passCount_;
    rebuildSnapshot_.swap(rebuildListeners_);
    rebuildListeners_.clear();
    for (std::size_t i = 0; i < rebuildSnapshot_.size(); ++i) {
        // Null once unregistered by an earlier listener's call.
        if (LayoutRebuildListener* listener = rebuildSnapshot_[i]) {
            listener->OnLayoutRebuilt();
        }
    }
    rebuildSnapshot_.clear();
}

void UiSystem::RebuildImmediate(const RectTransform& root) {
    ArrangeGroups(&root.Owner());
}

void UiSystem::ArrangeGroups(const SceneObject* root) {
    byDepth_.clear();
    for (LayoutGroup* group : layoutGroups_) {
        int depth = 0;
        bool under = root == nullptr;
        for (const SceneObject* object = &group->Owner(); object != nullptr;
             object = object->Parent()) {
            under = under || object == root;
            ++depth;
        }
        if (under) {
            byDepth_.emplace_back(depth, group);
        }
    }
    std::stable_sort(byDepth_.begin(), byDepth_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : byDepth_) {
        entry.second->ArrangeChildren();
    }
}

}  // namespace engine::ui
