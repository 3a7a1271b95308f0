#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/signal.h"
#include "engine/input/keys.h"

namespace engine {
class Runtime;
}

namespace engine::input {

enum class PointerAction { Down, Move, Up };

// One change of the pointer, in screen pixels with the origin at the lower-left corner.
struct PointerEvent {
    PointerAction action;
    glm::vec2 position;
};

// The single pointer (the first finger, or the mouse) and the keys, per Runtime. The window and a
// headless script both feed it through the same calls; what is fed between frames takes effect
// together at the start of the next frame's PointerEvents phase, in the order it was fed, so a
// frame sees a whole down-move-up tap even when all three came at once. Input fed during a frame
// waits for the next one.
class Input {
public:
    explicit Input(Runtime& runtime);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Feeding. A second down while pressed, or a move or up while released, is ignored;
    // positions that are not finite are refused with an error line.
    void FeedPointerDown(glm::vec2 position);
    void FeedPointerMove(glm::vec2 position);
    void FeedPointerUp(glm::vec2 position);
    // A turn of the mouse wheel with the pointer at `position`; deltas of one frame add up.
    // Values that are not finite are refused with an error line.
    void FeedScroll(glm::vec2 position, glm::vec2 delta);
    void FeedKeyDown(Key key);
    void FeedKeyUp(Key key);

    // Reading, for the current frame.
    bool PointerPressed() const { return pressed_; }
    glm::vec2 PointerPosition() const { return position_; }
    bool PointerWentDown() const { return wentDown_; }
    bool PointerWentUp() const { return wentUp_; }
    // The pointer changes of this frame in the order they were fed.
    std::span<const PointerEvent> FramePointerEvents() const { return frameEvents_; }
    // The wheel's turn in this frame (zero when it did not turn) and where the pointer was.
    glm::vec2 FrameScrollDelta() const { return scrollDelta_; }
    glm::vec2 FrameScrollPosition() const { return scrollPosition_; }
    bool KeyHeld(Key key) const { return keys_[Index(key)].held; }
    // True in the frame whose input included the key going down.
    bool KeyDown(Key key) const { return keys_[Index(key)].down; }

private:
    struct KeyState {
        bool held = false;
        bool down = false;
        bool queuedHeld = false;
        bool queuedDown = false;
    };
    static int Index(Key key) { return static_cast<int>(key); }
    void Latch();

    Runtime& runtime_;
    ScopedConnection phaseConnection_;
    // The pressed state as fed so far, ahead of the latched state while events wait.
    bool queuedPressed_ = false;
    std::vector<PointerEvent> queued_;
    std::vector<PointerEvent> frameEvents_;
    bool pressed_ = false;
    bool wentDown_ = false;
    bool wentUp_ = false;
    glm::vec2 position_{0.0f};
    glm::vec2 queuedScrollDelta_{0.0f};
    glm::vec2 queuedScrollPosition_{0.0f};
    glm::vec2 scrollDelta_{0.0f};
    glm::vec2 scrollPosition_{0.0f};
    KeyState keys_[static_cast<int>(Key::Count)];
};

}  // namespace engine::input
