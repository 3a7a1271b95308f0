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

private:
    Runtime& runtime_;
    ScopedConnection phaseConnection_;
    std::vector<Canvas*> canvases_;
    std::vector<LayoutGroup*> layoutGroups_;
    std::vector<std::pair<int, LayoutGroup*>> byDepth_;
};

}  // namespace engine::ui
