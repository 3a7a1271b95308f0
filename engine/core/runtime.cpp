/*
 * Runs the engine's frames and its teardown. A frame does the pending scene loads, the physics
 * steps, the updates and the late updates, with the phases in between, and last the destroy queue.
 * The newest runtime becomes the current one, and its destructor puts the previous one back.
 * Objects go before services, so teardown callbacks can still use a service.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

Runtime* currentRuntime = nullptr;

std::shared_ptr<RealClock> OrSteady(std::shared_ptr<RealClock> clock) {
    return clock ? std::move(clock) : std::make_shared<SteadyRealClock>();
}

std::shared_ptr<WallClock> OrSystem(std::shared_ptr<WallClock> clock) {
    return clock ? std::move(clock) : std::make_shared<SystemWallClock>();
}

}  // namespace

Runtime* Runtime::Current() {
    return currentRuntime;
}

// Members are built in the order the header declares them, so log_ exists before the clocks,
// timers and resources that take it.
Runtime::Runtime(RuntimeOptions options)
    : time_(OrSteady(options.realClock), OrSystem(options.wallClock), log_),
      timers_(time_, log_),
      application_(options.applicationId, options.dataDir, options.debugBuild, log_),
      resources_(log_),
      scenes_(*this),
      previous_(currentRuntime) {
    currentRuntime = this;
    if (auto* manual = dynamic_cast<ManualRealClock*>(&time_.Real())) {
        // Real-time deadlines fall due when a test moves the clock, with no frame running.
        manualClockConnection_ = manual->Advanced.ConnectScoped([this] {
            // Marks object code as running, so that a timer callback which destroys its own object
            // does not free it under itself.
            const FrameLoop::CallbackScope inCallback(loop_);
            timers_.PumpReal();
        });
    }
}

Runtime::~Runtime() {
    Shutdown();
    // Shutdown leaves detached objects alone when it runs inside a callback, so they are freed
    // here, before the services.
    FreeDetached();
    // The list is tested afresh each round, so a service made by another one's destructor is
    // destroyed too.
    while (!services_.empty()) {
        auto last = std::move(services_.back());
        services_.pop_back();
        serviceIndex_.erase(last.first);
        last.second.reset();
    }
    // The clock is shared and may outlive this runtime, whose address the handler holds.
    manualClockConnection_.Disconnect();
    if (currentRuntime == this) {
        currentRuntime = previous_;
    }
}

void Runtime::Shutdown() {
    if (shutDown_) {
        return;
    }
    // Set before the signal, so a Shutdown called from a Quitting handler or a destroy callback
    // returns at once.
    shutDown_ = true;
    application_.Quitting.Emit();
    scenes_.DestroyAll();
    destroyQueue_.clear();
    if (!loop_.InCallback()) {
        FreeDetached();
    }
}

SceneObject& Runtime::CreateObject(std::string name) {
    return scenes_.Active().CreateObject(std::move(name));
}

void Runtime::RunFrame(float unscaledDeltaTime) {
    if (inFrame_) {
        throw std::logic_error("RunFrame was called from inside a frame");
    }
    inFrame_ = true;
    time_.BeginFrame(unscaledDeltaTime);
    // Stays outside the callback scope, so the old scene's objects can be freed during the load.
    scenes_.RunPendingLoads();
    {
        const FrameLoop::CallbackScope inCallback(loop_);
        RunPhysicsSteps();
        phases_.Run(FramePhase::Navigation);
        phases_.Run(FramePhase::PointerEvents);

        loop_.RunFirstFrames();
        loop_.RunUpdates();
        phases_.Run(FramePhase::TaskContinuations);
        phases_.Run(FramePhase::RoutineWaits);
        timers_.PumpFrame();
        phases_.Run(FramePhase::PerFrameStreams);
        phases_.Run(FramePhase::Tweens);
        phases_.Run(FramePhase::Animation);

        loop_.RunFirstFrames();
        loop_.RunLateUpdates();
        phases_.Run(FramePhase::CameraRig);
        phases_.Run(FramePhase::Commit);
        phases_.Run(FramePhase::Layout);
        phases_.Run(FramePhase::Render);
        phases_.Run(FramePhase::EndOfFrame);
    }
    // Runs after the scope has closed but with inFrame_ still set, so a destroy callback that
    // calls RunFrame gets the exception.
    ProcessDestroyQueue();
    inFrame_ = false;
}

void Runtime::RunPhysicsSteps() {
    // A small tolerance keeps 0.02 s frames at exactly one step despite float rounding.
    constexpr double kTolerance = 1e-6;
    constexpr double kMostTimeInAFrame =
        Time::kMaximumFixedStepsPerFrame * static_cast<double>(Time::kFixedDeltaTime);
    // Time beyond the frame's bound of steps is dropped.
    physicsAccumulator_ = std::min(physicsAccumulator_ + time_.DeltaTime(), kMostTimeInAFrame);
    // Unused time carries over: from 0.05 s, two steps of 0.02 s run and 0.01 s waits for the next
    // frame.
    while (physicsAccumulator_ + kTolerance >= Time::kFixedDeltaTime) {
        physicsAccumulator_ -= Time::kFixedDeltaTime;
        time_.BeginFixedStep();
        loop_.RunFirstFrames();
        loop_.RunPhysicsSteps();
        phases_.Run(FramePhase::PhysicsSimulation);
        phases_.Run(FramePhase::PhysicsStepWaits);
    }
    // The tolerance may let a step run early: 0.0199995 s leaves -0.0000005 s, which is cleared
    // rather than owed.
    if (physicsAccumulator_ < 0.0) {
        physicsAccumulator_ = 0.0;
    }
}

}  // namespace engine
