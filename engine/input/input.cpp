/*
 * Gathers input between frames and hands it over in one step. The Feed calls write to queued
 * state, apart from a hover move, and Latch turns that into what the readers see for the whole
 * frame. The queued pressed state runs ahead of the latched one, so a down and an up fed together
 * are checked against each other and not against the last frame.
 */
#include "engine/input/input.h"

#include "engine/core/number_check.h"
#include "engine/core/runtime.h"

namespace engine::input {

namespace {
constexpr NumberOwner kOwner{"Input", ""};
}  // namespace

Input::Input(Runtime& runtime)
    : runtime_(runtime),
      phaseConnection_(runtime.Phases().Add(FramePhase::PointerEvents, [this] { Latch(); })) {}

Input::~Input() {
    // The phase callback captures this object, so it must not run after the object is gone.
    phaseConnection_.Disconnect();
}

void Input::FeedPointerDown(glm::vec2 position) {
    if (queuedPressed_ || !AcceptNumber(runtime_.Log(), kOwner, "pointer position", position)) {
        return;
    }
    queuedPressed_ = true;
    queued_.push_back({PointerAction::Down, position});
}

void Input::FeedPointerMove(glm::vec2 position) {
    if (!AcceptNumber(runtime_.Log(), kOwner, "pointer position", position)) {
        return;
    }
    // A move without a press only moves the hover position; it carries no event.
    if (!queuedPressed_) {
        // While events wait, the hover position is dropped: Latch would overwrite it with the last
        // event's position.
        if (queued_.empty()) {
            position_ = position;
        }
        return;
    }
    queued_.push_back({PointerAction::Move, position});
}

void Input::FeedPointerUp(glm::vec2 position) {
    if (!queuedPressed_ || !AcceptNumber(runtime_.Log(), kOwner, "pointer position", position)) {
        return;
    }
    queuedPressed_ = false;
    queued_.push_back({PointerAction::Up, position});
}

void Input::FeedScroll(glm::vec2 position, glm::vec2 delta) {
    if (!AcceptNumber(runtime_.Log(), kOwner, "pointer position", position) ||
        !AcceptNumber(runtime_.Log(), kOwner, "scroll delta", delta)) {
        return;
    }
    // The last position wins, while the deltas add up.
    queuedScrollPosition_ = position;
    queuedScrollDelta_ += delta;
}

void Input::FeedKeyDown(Key key) {
    KeyState& state = keys_[Index(key)];
    // A repeated down while the key is held is not a new press. A down and up within one frame
    // still leave the down queued, so that frame reads down but not held.
    if (!state.queuedHeld) {
        state.queuedDown = true;
    }
    state.queuedHeld = true;
}

void Input::FeedKeyUp(Key key) {
    keys_[Index(key)].queuedHeld = false;
}

void Input::Latch() {
    // The two buffers trade places and the old frame's events are cleared, so a span from
    // FramePointerEvents is good only until the next latch.
    frameEvents_.swap(queued_);
    queued_.clear();
    wentDown_ = false;
    wentUp_ = false;
    for (const PointerEvent& event : frameEvents_) {
        position_ = event.position;
        if (event.action == PointerAction::Down) {
            wentDown_ = true;
        } else if (event.action == PointerAction::Up) {
            wentUp_ = true;
        }
    }
    // After a whole tap in one frame both went-down and went-up are true, yet this is false.
    pressed_ = queuedPressed_;
    scrollDelta_ = queuedScrollDelta_;
    scrollPosition_ = queuedScrollPosition_;
    queuedScrollDelta_ = glm::vec2(0.0f);
    for (KeyState& state : keys_) {
        state.down = state.queuedDown;
        state.queuedDown = false;
        state.held = state.queuedHeld;
    }
}

}  // namespace engine::input
