#pragma once

#include <coroutine>
#include <exception>
#include <type_traits>

#include "engine/async/operation_canceled.h"
#include "engine/async/task.h"
#include "engine/async/task_scheduler.h"
#include "engine/core/object.h"

namespace engine {

// Tasks that belong to an object stop when it is destroyed: the coroutine frame is destroyed
// where it waits (its locals are destructed, the code after the wait never runs), and its task
// ends cancelled. No continuation of such a task runs once the object is being destroyed.
//
// Two ways to tie a task to an object:
//   StartFor(object, [&] { return Load(); })  every task frame the call starts belongs to
//                                             `object`; for an object already destroyed
//                                             nothing runs and the task is cancelled;
//   co_await BindTo(object);                  inside a task: from here on it belongs to
//                                             `object` (in place of an earlier owner).
// Task frames started while a bound task runs belong to the same object, so its helper tasks
// stop with it. A task meant to outlive the object is started with StartFor on its own owner.
//
// Awaiters of a dropped task get OperationCanceled from the next task-continuation pump; those
// that belong to the same object are dropped with it and never resume.
template <class Start>
requires TaskType<std::invoke_result_t<Start&>>
auto StartFor(Object& owner, Start&& start) -> std::invoke_result_t<Start&> {
    using Result = std::invoke_result_t<Start&>;
    if (!owner.IsAlive()) {
        return Result::FromException(std::make_exception_ptr(
            OperationCanceled("The task was not started because its object was destroyed")));
    }
    TaskScheduler::OwnerScope scope(TaskScheduler::Current(), owner);
    return start();
}

class BindTo {
public:
    explicit BindTo(Object& owner) : owner_(owner) {}

    bool await_ready() const { return false; }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> self) {
        self.promise().BindOwner(owner_);
        return false;
    }
    void await_resume() const {}

private:
    Object& owner_;
};

}  // namespace engine
