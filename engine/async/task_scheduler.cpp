/*
 * Keeps suspended frames in wait lists and continues them from the frame phases. The wait
 * functions append a node to a list, a phase hook later empties that list into Resume, and Resume
 * runs the steps one at a time, queuing those requested while a step is running. Dropping goes the
 * other way: frames_ is searched by binding, and the matches are ended without being resumed. The
 * two scope classes set what new frames will belong to and put back the earlier value, so they
 * must end in reverse order of their creation.
 */
#include "engine/async/task_scheduler.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {

constexpr const char* kTeardown = "The task was dropped because the Runtime is shutting down";
constexpr const char* kRoutineStopped = "The routine was stopped";

}  // namespace

TaskScheduler::TaskScheduler(Runtime& runtime) : runtime_(runtime), timers_(runtime.Timers()) {
    FramePhases& phases = runtime.Phases();
    phaseHooks_[0] = phases.Add(FramePhase::PhysicsStepWaits, [this] { ResumeAll(physicsStep_); });
    phaseHooks_[1] = phases.Add(FramePhase::TaskContinuations, [this] { PumpTaskContinuations(); });
    phaseHooks_[2] = phases.Add(FramePhase::RoutineWaits,
                                [this] { ResumeFromEarlierFrames(routineNextFrame_); });
    phaseHooks_[3] = phases.Add(FramePhase::EndOfFrame, [this] { ResumeAll(endOfFrame_); });
    quitting_ = runtime.App().Quitting.ConnectScoped([this] { DropAllFrames(); });
}

// The hooks capture `this`, so they are disconnected before anything else. Frames are dropped in
// the body because the wait lists and timers, destroyed after it, must still exist while the
// frames' locals are destructed.
TaskScheduler::~TaskScheduler() {
    for (ScopedConnection& hook : phaseHooks_) {
        hook.Disconnect();
    }
    quitting_.Disconnect();
    DropAllFrames();
}

TaskScheduler& TaskScheduler::Current() {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        throw std::logic_error("tasks need a current Runtime");
    }
    return runtime->Service<TaskScheduler>();
}

void TaskScheduler::Resume(detail::WaitNode& node) {
    // When a running step completes something that B and C await, both land in ready_ and run in
    // that order once the step returns to the loop below.
    if (resuming_) {
        ready_.PushBack(node);
        return;
    }
    resuming_ = true;
    node.frame->ResumeUnlessOwnerGone();
    for (;;) {
        while (detail::WaitNode* next = ready_.PopFront()) {
            next->frame->ResumeUnlessOwnerGone();
        }
        // Only one node is taken before ready_ is drained again. With B in ready_ and X, Y here,
        // where X's step queues C, the order is B, X, C, Y.
        detail::WaitNode* after = afterQueued_.PopFront();
        if (after == nullptr) {
            break;
        }
        after->frame->ResumeUnlessOwnerGone();
    }
    resuming_ = false;
}

bool TaskScheduler::WaitAfterQueuedContinuations(detail::WaitNode& node) {
    if (!resuming_) {
        // The node is left unlinked, so the caller must carry on without suspending.
        return false;
    }
    afterQueued_.PushBack(node);
    return true;
}

void TaskScheduler::WaitNextFrame(detail::WaitNode& node) {
    // A wait begun in frame 7 is stamped 7 and becomes due once the count reaches 8.
    node.stamp = runtime_.Clock().FrameCount();
    (node.frame->IsInRoutine() ? routineNextFrame_ : nextFrame_).PushBack(node);
}

void TaskScheduler::WaitEndOfFrame(detail::WaitNode& node) {
    endOfFrame_.PushBack(node);
}

void TaskScheduler::WaitPhysicsStep(detail::WaitNode& node) {
    physicsStep_.PushBack(node);
}

void TaskScheduler::ResumeSoon(detail::IntrusiveList<detail::WaitNode>& awaiters) {
    // Teardown resumes nobody, so the awaiters are unlinked instead of being moved to a list that
    // a later pump would run.
    if (tearingDown_) {
        awaiters.Clear();
    } else {
        canceled_.TakeAll(awaiters);
    }
}

template <class Matches>
void TaskScheduler::DropFramesWhere(Matches matches, const char* reason) {
    // Collected first: dropping a frame runs its locals' destructors, which may start or end
    // other frames.
    std::vector<detail::StateRef<detail::TaskStateBase>> matching;
    frames_.ForEach([&](detail::TaskFrame& frame) {
        // A frame that has handed over its state has finished, so there is nothing left to drop.
        if (frame.state_ && matches(frame.binding_)) {
            matching.push_back(frame.state_);
        }
    });
    for (const auto& state : matching) {
        // Looked up again for each state, since an earlier drop in this loop may have ended this
        // frame too. The collected references keep the states themselves alive.
        if (detail::TaskFrame* frame = state->Frame()) {
            frame->Drop(reason);
        }
    }
}

void TaskScheduler::StopRoutine(std::uint64_t routine) {
    DropFramesWhere(
        [routine](const detail::FrameBinding& binding) {
            // Frames outside routines carry 0, so without the first test stopping routine 0 would
            // drop all of them.
            return routine != 0 && binding.routine == routine;
        },
        kRoutineStopped);
}

void TaskScheduler::StopRoutinesOf(const Behaviour& behaviour) {
    DropFramesWhere(
        [&behaviour](const detail::FrameBinding& binding) {
            // The routine test spares plain tasks that are bound to the same behaviour.
            return binding.routine != 0 && binding.owner.Get() == &behaviour;
        },
        kRoutineStopped);
}

void TaskScheduler::PumpTaskContinuations() {
    ResumeAll(canceled_);
    ResumeFromEarlierFrames(nextFrame_);
}

void TaskScheduler::ResumeFromEarlierFrames(detail::IntrusiveList<detail::WaitNode>& list) {
    // Waits are appended with the frame count of their start, so the list is in stamp order
    // and the ones started during this pump stay behind.
    const std::int64_t frame = runtime_.Clock().FrameCount();
    // In frame 8, stamps 7, 7, 8 resume the first two and stop at the third, so checking the front
    // is enough.
    while (!list.Empty() && list.Front().stamp < frame) {
        Resume(*list.PopFront());
    }
}

void TaskScheduler::ResumeAll(detail::IntrusiveList<detail::WaitNode>& list) {
    detail::IntrusiveList<detail::WaitNode> due;
    // Emptying the list first sends waits that begin during these resumptions to the next pump;
    // otherwise a frame that waits again each time would keep this loop going forever.
    due.TakeAll(list);
    while (detail::WaitNode* node = due.PopFront()) {
        Resume(*node);
    }
}

void TaskScheduler::DropAllFrames() {
    // Makes ResumeSoon let go of the awaiters of the tasks abandoned below.
    tearingDown_ = true;
    // A running frame is only marked and stops at its next co_await; it stays listed so that a
    // later teardown still finds it. A destroyed frame leaves `running` by itself.
    detail::IntrusiveList<detail::TaskFrame> running;
    // Popping until the list is empty also reaches frames that get registered while another
    // frame's locals are destructed.
    while (detail::TaskFrame* frame = frames_.PopFront()) {
        running.PushBack(*frame);
        frame->Drop(kTeardown);
    }
    frames_.TakeAll(running);
    tearingDown_ = false;
}

TaskScheduler::OwnerScope::OwnerScope(TaskScheduler& scheduler, Object& owner)
    : scheduler_(scheduler), saved_(scheduler.currentBinding_) {
    binding_.owner = Ref<Object>(owner);
    binding_.bound = true;
    // The scheduler points into this scope object, so the destructor must restore the earlier
    // binding before the object goes away.
    scheduler_.currentBinding_ = &binding_;
}

TaskScheduler::OwnerScope::~OwnerScope() {
    scheduler_.currentBinding_ = saved_;
}

// Incrementing before use makes the first routine 1, which keeps 0 free to mean no routine. The
// earlier values are saved so that a routine started inside another start does not disturb it.
TaskScheduler::RoutineScope::RoutineScope(TaskScheduler& scheduler, Behaviour& behaviour)
    : scheduler_(scheduler),
      savedBehaviour_(std::exchange(scheduler.routineToStart_, &behaviour)),
      savedRoutine_(scheduler.startingRoutine_),
      routine_(++scheduler.lastRoutine_) {
    scheduler_.startingRoutine_ = routine_;
}

TaskScheduler::RoutineScope::~RoutineScope() {
    scheduler_.routineToStart_ = savedBehaviour_;
    scheduler_.startingRoutine_ = savedRoutine_;
}

}  // namespace engine
