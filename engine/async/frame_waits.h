#pragma once

#include "engine/async/cancellable_wait.h"

namespace engine {

namespace detail {

class FrameWait : public CancellableWait<FrameWait> {
public:
    enum class Kind { NextFrame, EndOfFrame, PhysicsStep, AfterQueuedContinuations };

    FrameWait(Kind kind, CancellationToken token)
        : CancellableWait(std::move(token)), kind_(kind) {}

    void await_resume() { ThrowIfCanceled(); }

private:
    friend class CancellableWait<FrameWait>;

    bool IsReady() const { return false; }
    bool Begin(TaskScheduler& scheduler);
    void End() { node_.Unlink(); }

    Kind kind_;
};

}  // namespace detail

// Waits until the running task step and every continuation queued behind it (those that other
// tasks' completions queue while they run included) have run, so that what they change is seen;
// goes on at once when no task step is running.
inline detail::FrameWait AfterQueuedContinuations(CancellationToken token = {}) {
    return detail::FrameWait(detail::FrameWait::Kind::AfterQueuedContinuations, std::move(token));
}

// Waits for the next frame: resumed in the TaskContinuations phase (RoutineWaits inside a
// routine) of the first frame that begins after the wait did.
inline detail::FrameWait NextFrame(CancellationToken token = {}) {
    return detail::FrameWait(detail::FrameWait::Kind::NextFrame, std::move(token));
}

// Waits for the EndOfFrame phase: of this frame when awaited before it, else of the next one.
inline detail::FrameWait EndOfFrame(CancellationToken token = {}) {
    return detail::FrameWait(detail::FrameWait::Kind::EndOfFrame, std::move(token));
}

// Waits for the end of the next physics step, after the simulation. No steps run while the time
// scale is 0, so neither does this.
inline detail::FrameWait NextPhysicsStep(CancellationToken token = {}) {
    return detail::FrameWait(detail::FrameWait::Kind::PhysicsStep, std::move(token));
}

}  // namespace engine
