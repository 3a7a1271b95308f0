#pragma once

#include <functional>

#include "engine/core/signal.h"

namespace engine {

// The frame, in order (Runtime::RunFrame):
//   scene loads requested last frame;
//   physics steps at the fixed step, each: first frames, behaviours' physics step,
//     PhysicsSimulation, PhysicsStepWaits; at most Time::kMaximumFixedStepsPerFrame (50) steps
//     run in one frame, and scaled time beyond them is dropped;
//   Navigation (agents move by the frame's scaled time, so whatever the frame's own code then
//     does to an agent's object, a look rotation say, wins over the agent);
//   PointerEvents (input latched for the frame, then UI pointer events delivered);
//   first frames; update;
//   TaskContinuations, RoutineWaits, main-thread timers (TimerQueue), PerFrameStreams;
//   Tweens, Animation;
//   first frames; late update;
//   CameraRig (the main camera takes the live virtual camera's pose);
//   Commit (the preference store writes the frame's changes in one transaction, before anything
//     of the frame is drawn);
//   Layout (rect geometry, canvases, layout groups), Render, EndOfFrame;
//   deferred destruction.
// Libraries hook their pumps into the named phases; handlers of one phase run in the order they
// were added.
enum class FramePhase {
    PhysicsSimulation,
    PhysicsStepWaits,
    Navigation,
    PointerEvents,
    TaskContinuations,
    RoutineWaits,
    PerFrameStreams,
    Tweens,
    Animation,
    CameraRig,
    Commit,
    Layout,
    Render,
    EndOfFrame,
    Count
};

class FramePhases {
public:
    // The handler runs in `phase` until the returned handle goes.
    ScopedConnection Add(FramePhase phase, std::function<void()> handler) {
        return signals_[static_cast<int>(phase)].ConnectScoped(std::move(handler));
    }
    void Run(FramePhase phase) { signals_[static_cast<int>(phase)].Emit(); }

private:
    Signal<> signals_[static_cast<int>(FramePhase::Count)];
};

}  // namespace engine
