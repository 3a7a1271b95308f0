/*
 * Ties a coroutine frame to its owner and routine, and ends it when either goes. A new frame
 * registers with the scheduler, then becomes a routine's root or takes over the binding that is
 * current, if that one is bound. Enter and Leave bracket the running of the body and make its
 * binding the current one, which is how nested frames come to inherit it. Drop destroys a frame
 * that is not running, and the destructor then abandons the task state with the reason.
 */
#include "engine/async/task_frame.h"

#include <utility>

#include "engine/async/task_scheduler.h"
#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

namespace engine::detail {

namespace {

constexpr const char* kOwnerDestroyed =
    "The task was dropped because the object it belongs to was destroyed";
constexpr const char* kRoutineStopped = "The routine was stopped";
constexpr const char* kFrameDestroyed = "The task was dropped before it completed";

}  // namespace

void ResumeWaiter(WaitNode& node) {
    node.frame->Scheduler().Resume(node);
}

TaskFrame::TaskFrame(StateRef<TaskStateBase> state)
    : scheduler_(&TaskScheduler::Current()), state_(std::move(state)) {
    state_->SetFrame(this);
    scheduler_->frames_.PushBack(*this);
    ++scheduler_->liveFrames_;
    // The exchange clears the pending start, so only the first frame made becomes the routine's
    // root; later ones take the inheriting branch.
    if (Behaviour* behaviour = std::exchange(scheduler_->routineToStart_, nullptr)) {
        StartRoutine(*behaviour, scheduler_->startingRoutine_);
    } else if (const FrameBinding* current = scheduler_->currentBinding_;
               current != nullptr && current->bound) {
        Inherit(*current);
    }
}

TaskFrame::~TaskFrame() {
    destroying_.Disconnect();
    deactivation_.Disconnect();
    --scheduler_->liveFrames_;
    // Null once Finish has moved the state out, so a completed task is not abandoned here.
    if (state_) {
        state_->SetFrame(nullptr);
        state_->Abandon(dropReason_ != nullptr ? dropReason_ : kFrameDestroyed, scheduler_);
    }
}

void TaskFrame::BindOwner(Object& owner) {
    destroying_.Disconnect();
    binding_.bound = true;
    binding_.owner = Ref<Object>(owner);
    if (!owner.IsAlive()) {
        Drop(kOwnerDestroyed);
        return;
    }
    // The handler holds the state rather than the frame: the destructor clears the state's frame
    // pointer, so a late call finds null instead of a dead frame.
    destroying_ = owner.OnDestroying([state = state_] {
        if (TaskFrame* frame = state->Frame()) {
            frame->Drop(kOwnerDestroyed);
        }
    });
}

void TaskFrame::StartRoutine(Behaviour& behaviour, std::uint64_t routine) {
    isRoutineRoot_ = true;
    binding_.routine = routine;
    binding_.activeObject = Ref<SceneObject>(behaviour.Owner());
    BindOwner(behaviour);
    WatchActiveObject();
}

void TaskFrame::Inherit(const FrameBinding& current) {
    binding_.routine = current.routine;
    binding_.activeObject = current.activeObject;
    if (Object* owner = current.owner.Get()) {
        BindOwner(*owner);
    } else {
        binding_.bound = true;
        Drop(kOwnerDestroyed);
    }
    WatchActiveObject();
}

void TaskFrame::WatchActiveObject() {
    if (binding_.routine == 0 || DropRequested()) {
        return;
    }
    SceneObject* object = binding_.activeObject.Get();
    if (object == nullptr || !object->ActiveInHierarchy()) {
        Drop(kRoutineStopped);
        return;
    }
    deactivation_ = object->OnDeactivated([state = state_] {
        if (TaskFrame* frame = state->Frame()) {
            frame->Drop(kRoutineStopped);
        }
    });
}

// The first reason is kept. A running frame only records it, since its own code is still on the
// stack; otherwise destroy() ends this object too, so no member may be touched after that.
void TaskFrame::Drop(const char* reason) {
    if (dropReason_ == nullptr) {
        dropReason_ = reason;
    }
    if (!running_) {
        coroutine_.destroy();
    }
}

bool TaskFrame::DropIfOwnerGone() {
    if (binding_.bound) {
        Object* owner = binding_.owner.Get();
        if (owner == nullptr || !owner->IsAlive()) {
            Drop(kOwnerDestroyed);
            return true;
        }
    }
    if (binding_.routine != 0) {
        SceneObject* object = binding_.activeObject.Get();
        if (object == nullptr || !object->ActiveInHierarchy()) {
            Drop(kRoutineStopped);
            return true;
        }
    }
    return false;
}

void TaskFrame::ResumeUnlessOwnerGone() {
    if (!DropIfOwnerGone()) {
        coroutine_.resume();
    }
}

void TaskFrame::Enter() {
    // Saved bindings nest like a stack: if the body of A starts B, B saves A's binding here and
    // B's Leave puts it back.
    savedBinding_ = scheduler_->currentBinding_;
    scheduler_->currentBinding_ = &binding_;
    running_ = true;
}

void TaskFrame::Leave() {
    scheduler_->currentBinding_ = savedBinding_;
    running_ = false;
}

void TaskFrame::DestroyFromWithin() {
    const std::coroutine_handle<> coroutine = coroutine_;
    // Leave comes first because the current binding points into the frame about to be freed.
    Leave();
    coroutine.destroy();
}

StateRef<TaskStateBase> TaskFrame::Finish() {
    Leave();
    StateRef<TaskStateBase> state = std::move(state_);
    state->SetFrame(nullptr);
    // A routine's failure has nobody to go to: it is reported when it happens.
    if (isRoutineRoot_ && state->IsFaulted() && !state->IsCanceled()) {
        LogTaskFailure(state->Error());
    }
    return state;
}

}  // namespace engine::detail
