#pragma once

#include <memory>

#include "engine/core/frame_phases.h"
#include "engine/rx/observable.h"
#include "engine/rx/observer_list.h"
#include "engine/rx/unit.h"

namespace engine {
class Runtime;
}

namespace engine::rx {

// One value a frame, in FramePhase::PerFrameStreams, from the current Runtime.
Observable<Unit> EveryFrame();

// One value each fixed physics step, in FramePhase::PhysicsStepWaits, from the current Runtime.
Observable<Unit> EveryPhysicsStep();

// The Runtime's service behind the frame streams: it hooks the two phases and releases its
// subscribers, without notifying them, when the Runtime goes.
class FrameStreams {
public:
    explicit FrameStreams(Runtime& runtime);
    ~FrameStreams();
    FrameStreams(const FrameStreams&) = delete;
    FrameStreams& operator=(const FrameStreams&) = delete;

    // `phase` is PerFrameStreams or PhysicsStepWaits.
    Disposable Attach(FramePhase phase, Observer<Unit> observer);

private:
    struct Stream {
        FramePhase phase;
        std::shared_ptr<ObserverList<Unit>> observers;
        ScopedConnection hook;
    };

    Stream Hook(FramePhase phase);

    Runtime& runtime_;
    Stream frames_;
    Stream physicsSteps_;
};

}  // namespace engine::rx
