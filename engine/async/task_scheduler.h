#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/async/intrusive_list.h"
#include "engine/async/task_frame.h"
#include "engine/async/timer_waits.h"
#include "engine/async/wait_node.h"
#include "engine/core/frame_phases.h"
#include "engine/core/signal.h"

namespace engine {

class Behaviour;
class Object;
class Runtime;

// The per-Runtime state of tasks and routines (a Runtime service): the live coroutine frames
// and the waits, pumped from the frame phases:
//   PhysicsStepWaits   waits for the next physics step;
//   TaskContinuations  awaiters of dropped or abandoned tasks (with OperationCanceled), then
//                      next-frame waits of tasks;
//   RoutineWaits       next-frame waits of routines;
//   (TimerQueue pump)  delays and time limits;
//   EndOfFrame         end-of-frame waits.
// Each pump resumes only the waits that were pending when it began.
//
// At quitting, and again when the Runtime is destroyed, every frame still alive is dropped
// without resuming anybody, so no coroutine frame outlives its Runtime.
class TaskScheduler {
public:
    explicit TaskScheduler(Runtime& runtime);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // The scheduler of Runtime::Current(); throws std::logic_error when there is no Runtime.
    static TaskScheduler& Current();

    Runtime& OwningRuntime() const { return runtime_; }
    // Coroutine frames alive: running or suspended.
    std::size_t LiveFrameCount() const { return liveFrames_; }

    // Resumes the frame waiting at `node`, or drops it instead when what it belongs to is gone,
    // so no continuation runs on behalf of a dead object. A resumption asked for while a task
    // step is running (a task completing a promise, finishing, cancelling) waits until that
    // step suspends or ends, then runs in order: chains of tasks finishing one another run one
    // after another on a flat stack.
    void Resume(detail::WaitNode& node);

    // Resumes `node` once the running task step and every continuation queued behind it have
    // run, one such wait at a time; false, and nothing waits, when no task step is running.
    bool WaitAfterQueuedContinuations(detail::WaitNode& node);
    void WaitNextFrame(detail::WaitNode& node);
    void WaitEndOfFrame(detail::WaitNode& node);
    void WaitPhysicsStep(detail::WaitNode& node);
    // Resumes these awaiters (of a task that ended without an outcome) at the next
    // task-continuation pump.
    void ResumeSoon(detail::IntrusiveList<detail::WaitNode>& awaiters);
    detail::TimerWaits& Timers() { return timers_; }

    // Drops every frame of routine `routine`, or of every routine of `behaviour`.
    void StopRoutine(std::uint64_t routine);
    void StopRoutinesOf(const Behaviour& behaviour);

    // While one lives, task frames created on this thread belong to `owner`.
    class OwnerScope {
    public:
        OwnerScope(TaskScheduler& scheduler, Object& owner);
        ~OwnerScope();
        OwnerScope(const OwnerScope&) = delete;
        OwnerScope& operator=(const OwnerScope&) = delete;

    private:
        TaskScheduler& scheduler_;
        detail::FrameBinding binding_;
        const detail::FrameBinding* saved_;
    };

    // While one lives, the next task frame created starts a new routine of `behaviour`.
    class RoutineScope {
    public:
        RoutineScope(TaskScheduler& scheduler, Behaviour& behaviour);
        ~RoutineScope();
        RoutineScope(const RoutineScope&) = delete;
        RoutineScope& operator=(const RoutineScope&) = delete;

        std::uint64_t Routine() const { return routine_; }

    private:
        TaskScheduler& scheduler_;
        Behaviour* savedBehaviour_;
        std::uint64_t savedRoutine_;
        std::uint64_t routine_;
    };

private:
    friend class detail::TaskFrame;

    void PumpTaskContinuations();
    // Resumes the waits of `list` that began before the current frame.
    void ResumeFromEarlierFrames(detail::IntrusiveList<detail::WaitNode>& list);
    // Resumes the waits that were in `list` when the call began.
    void ResumeAll(detail::IntrusiveList<detail::WaitNode>& list);
    template <class Matches>
    void DropFramesWhere(Matches matches, const char* reason);
    void DropAllFrames();

    Runtime& runtime_;
    detail::TimerWaits timers_;
    detail::IntrusiveList<detail::TaskFrame> frames_;
    detail::IntrusiveList<detail::WaitNode> ready_;
    detail::IntrusiveList<detail::WaitNode> afterQueued_;
    detail::IntrusiveList<detail::WaitNode> canceled_;
    detail::IntrusiveList<detail::WaitNode> nextFrame_;
    detail::IntrusiveList<detail::WaitNode> routineNextFrame_;
    detail::IntrusiveList<detail::WaitNode> physicsStep_;
    detail::IntrusiveList<detail::WaitNode> endOfFrame_;
    const detail::FrameBinding* currentBinding_ = nullptr;
    Behaviour* routineToStart_ = nullptr;
    std::uint64_t startingRoutine_ = 0;
    std::uint64_t lastRoutine_ = 0;
    std::size_t liveFrames_ = 0;
    bool resuming_ = false;
    bool tearingDown_ = false;
    ScopedConnection phaseHooks_[4];
    ScopedConnection quitting_;
};

}  // namespace engine
