#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/signal.h"

namespace engine {
class Runtime;
}

namespace engine::ui {

class Canvas;
class LayoutGroup;
class RectTransform;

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

    // The layout pass now (the frame runs it in the Layout phase); for code that must read the
    // arranged rectangles at once.
    void RunLayoutPass();
    // The layout groups on `root`'s object and below it arrange their children now, parents
    // first, so that code can read the subtree's new rectangles in the same frame.
    void RebuildLayoutImmediate(const RectTransform& root);

private:
    // Arranges the enabled groups that `take` accepts, parents before children.
    template <class Filter>
    void ArrangeGroups(Filter take);

    Runtime& runtime_;
    ScopedConnection phaseConnection_;
    std::vector<Canvas*> canvases_;
    std::vector<LayoutGroup*> layoutGroups_;
    std::vector<std::pair<int, LayoutGroup*>> byDepth_;
};

}  // namespace engine::ui
