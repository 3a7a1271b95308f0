/*
 * Turns two frame phases into multicast streams. Subscribing finds the current Runtime at that
 * moment, and its FrameStreams service adds the observer to the list kept for the requested phase.
 * One hook per phase, made in the constructor, sends a Unit to that list whenever the phase calls
 * it.
 */
#include "engine/rx/frame_streams.h"

#include <stdexcept>

#include "engine/core/runtime.h"
#include "engine/rx/runtime_required.h"

namespace engine::rx {

FrameStreams::FrameStreams(Runtime& runtime)
    : runtime_(runtime),
      frames_(Hook(FramePhase::PerFrameStreams)),
      physicsSteps_(Hook(FramePhase::PhysicsStepWaits)) {}

FrameStreams::~FrameStreams() {
    // The hook goes first, so the phase can't call into a list whose observers are being released.
    for (Stream* stream : {&frames_, &physicsSteps_}) {
        stream->hook.Disconnect();
        stream->observers->Release();
    }
}

FrameStreams::Stream FrameStreams::Hook(FramePhase phase) {
    auto observers = std::make_shared<ObserverList<Unit>>();
    ScopedConnection hook =
        runtime_.Phases().Add(phase, [list = observers.get()] { list->Next(Unit{}); });
    return {phase, std::move(observers), std::move(hook)};
}

Disposable FrameStreams::Attach(FramePhase phase, Observer<Unit> observer) {
    if (phase != frames_.phase && phase != physicsSteps_.phase) {
        throw std::invalid_argument("Frame streams run in PerFrameStreams or PhysicsStepWaits");
    }
    const Stream& stream = phase == frames_.phase ? frames_ : physicsSteps_;
    return ObserverList<Unit>::Add(stream.observers, std::move(observer));
}

namespace {

Observable<Unit> PhaseStream(FramePhase phase) {
    return Observable<Unit>::Create([phase](Observer<Unit> observer) {
        Runtime* runtime = RequireRuntime(observer, "A frame stream");
        if (runtime == nullptr) {
            return Disposable{};
        }
        return runtime->Service<FrameStreams>().Attach(phase, std::move(observer));
    });
}

}  // namespace

Observable<Unit> EveryFrame() {
    return PhaseStream(FramePhase::PerFrameStreams);
}
Observable<Unit> EveryPhysicsStep() {
    return PhaseStream(FramePhase::PhysicsStepWaits);
}

}  // namespace engine::rx
