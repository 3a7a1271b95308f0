#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/signal.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace engine::ui {

class Canvas;
class LayoutGroup;
class UiDrawList;
class RectTransform;

// Told after a layout pass it registered for, for elements that read the arranged rectangles (a
// scroll view measuring its content).
class LayoutRebuildListener {
public:
    virtual ~LayoutRebuildListener() = default;
    virtual void OnLayoutRebuilt() = 0;
};

// The UI's per-Runtime state: the enabled canvases and layout groups. Its layout pass runs in
// the frame's Layout phase: root screen-space canvases are placed over the screen, then every
// enabled layout group arranges its children, parents before children.
class UiSystem {
public:
    explicit UiSystem(Runtime& runtime);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // In the order they were enabled.
    const std::vector<Canvas*>& Canvases() const { return canvases_; }

    void AddLayoutGroup(LayoutGroup& group);
    void RemoveLayoutGroup(LayoutGroup& group);

    // A registration is for the next pass only: after it, the listeners are told in the order
    // they registered and forgotten (one registering again from inside its call is told after
    // the pass after). Registering twice before a pass tells once.
    void RegisterForRebuild(LayoutRebuildListener& listener);
    void UnregisterForRebuild(LayoutRebuildListener& listener);

    // The layout pass now (the frame runs it in the Layout phase); for code that must read the
    // arranged rectangles at once. Ignored when asked from inside a pass.
    void RunLayoutPass();
    // Arranges at once only the layout groups on `root` and beneath it, parents first, without
    // telling the rebuild listeners.
    void RebuildImmediate(const RectTransform& root);
    // Whether a layout pass has completed since the system was made, and whether one runs now.
    bool LayoutPassRan() const { return passCount_ > 0; }
    bool InLayoutPass() const { return inPass_; }

    // The UI as it is drawn and hit, shared by the event system's ray casts and the renderer.
    // Within a frame it is built at most once before the Layout phase (for that frame's pointer
    // events, which must see what was made since the last drawing) and once after it (for the
    // drawing), and reused by every other call in between; outside a frame it is built on each
    // call, since anything may have changed between calls.
    const UiDrawList& DrawList();
    // How many times DrawList has built the list, for measuring.
    std::uint64_t DrawListBuilds() const { return drawListBuilds_; }

private:
    // The groups on and beneath `root` (all of them when null), parents first.
    void ArrangeGroups(const SceneObject* root);

    Runtime& runtime_;
    ScopedConnection phaseConnection_;
    std::vector<Canvas*> canvases_;
    std::vector<LayoutGroup*> layoutGroups_;
    std::vector<std::pair<int, LayoutGroup*>> byDepth_;
    std::unique_ptr<UiDrawList> drawList_;
    // The stretch the draw list was built for (frame count x 2, + 1 after the Layout phase), and
    // the frame whose Layout phase has run.
    std::int64_t drawListStretch_ = -1;
    std::int64_t laidOutFrame_ = -1;
    std::uint64_t drawListBuilds_ = 0;
    std::vector<LayoutRebuildListener*> rebuildListeners_;
    std::vector<LayoutRebuildListener*> rebuildSnapshot_;
    std::uint64_t passCount_ = 0;
    bool inPass_ = false;
};

}  // namespace engine::ui
