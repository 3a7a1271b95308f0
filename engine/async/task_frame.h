#pragma once

#include <coroutine>
#include <cstdint>

#include "engine/async/intrusive_list.h"
#include "engine/async/state_ref.h"
#include "engine/async/task_state.h"
#include "engine/core/ref.h"
#include "engine/core/scoped_connection.h"

namespace engine {
class Behaviour;
class Object;
class SceneObject;
class TaskScheduler;
}  // namespace engine

namespace engine::detail {

// What a task frame belongs to. `bound` stays true after the owner is gone, so that a frame
// started on behalf of a dead owner is dropped too.
struct FrameBinding {
    // Dropped when this object is destroyed.
    Ref<Object> owner;
    bool bound = false;
    // For the frames of a routine: dropped when this object stops being active.
    Ref<SceneObject> activeObject;
    // The routine the frame is part of (0 for none).
    std::uint64_t routine = 0;
};

// The engine's half of every task coroutine's promise: registration with the Runtime's
// TaskScheduler (which destroys the frames still alive at teardown), what the task belongs to,
// and dropping.
//
// A frame is dropped (destroyed without resuming: its locals are destructed and its task ends
// cancelled) when its owner object is destroyed; for a routine's frames also when the
// behaviour's object stops being active and when the routine is stopped; and at teardown. A
// frame that is running when that happens (it destroyed its own owner, say) stops at its next
// co_await.
//
// While a frame runs its binding is the scheduler's current one, and every task frame created
// meanwhile gets the same binding: helper tasks that a bound task or a routine starts stop
// with it, so none of them outlives what it was started for.
class TaskFrame : public ListHook {
public:
    TaskFrame(const TaskFrame&) = delete;
    TaskFrame& operator=(const TaskFrame&) = delete;

    TaskScheduler& Scheduler() const { return *scheduler_; }
    std::coroutine_handle<> Coroutine() const { return coroutine_; }
    bool IsInRoutine() const { return binding_.routine != 0; }

    // Ties this frame to `owner`, replacing an earlier owner: it is dropped when the owner is
    // destroyed, at once if the owner already is.
    void BindOwner(Object& owner);

    // Destroys the frame now if it is suspended; a running frame stops at its next co_await.
    void Drop(const char* reason);
    bool DropRequested() const { return dropReason_ != nullptr; }
    // Drops the frame if its owner is destroyed or being destroyed, or, in a routine, if the
    // behaviour's object is no longer active. True when it did.
    bool DropIfOwnerGone();
    void ResumeUnlessOwnerGone();

    // Called by the promise's awaiters around each suspension.
    void Enter();
    void Leave();
    // Destroys the frame from inside its own await_suspend; nothing of it may be touched after.
    void DestroyFromWithin();
    // At the final suspension: stops being current and hands over the task's state.
    StateRef<TaskStateBase> Finish();

protected:
    explicit TaskFrame(StateRef<TaskStateBase> state);
    ~TaskFrame();

    void SetCoroutine(std::coroutine_handle<> coroutine) { coroutine_ = coroutine; }
    TaskStateBase& State() const { return *state_; }

private:
    friend class engine::TaskScheduler;

    void StartRoutine(Behaviour& behaviour, std::uint64_t routine);
    void Inherit(const FrameBinding& current);
    void WatchActiveObject();

    TaskScheduler* scheduler_;
    std::coroutine_handle<> coroutine_;
    StateRef<TaskStateBase> state_;
    FrameBinding binding_;
    ScopedConnection destroying_;
    ScopedConnection deactivation_;
    // The scheduler's current binding from before this frame last entered.
    const FrameBinding* savedBinding_ = nullptr;
    const char* dropReason_ = nullptr;
    bool running_ = true;
    bool isRoutineRoot_ = false;
};

}  // namespace engine::detail
