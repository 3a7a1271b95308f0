#pragma once

#include <coroutine>
#include <exception>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/async/state_ref.h"
#include "engine/async/task_frame.h"
#include "engine/async/task_state.h"
#include "engine/async/tracked_await.h"
#include "engine/async/wait_node.h"

namespace engine {

// A main-thread task: an eager C++20 coroutine, or the promise side of a TaskCompletionSource.
//
// A coroutine returning Task<T> runs inside the call up to its first real wait; one that waits
// for nothing has finished when the call returns. It continues from the pump its wait belongs
// to (see task_scheduler.h), always on the main thread. `co_await task` gives the value or
// rethrows the task's exception. A finished task's awaiters resume inside the code that
// finished it, in the order they began to wait (queued behind the step of a task that is
// running, see TaskScheduler::Resume).
//
// Handles are cheap to copy and share the task; any number of coroutines may await it, each
// getting a copy of the value (so T is copyable; share a move-only result by pointer). A task
// that failed with an error nobody observed (by co_await, Result or Exception) is logged as an
// Exception line when its last handle and its frame are gone. Cancellation (OperationCanceled)
// is never logged.
//
// A task is dropped with the object it belongs to (see task_frame.h and owner_binding.h); its
// awaiters then get OperationCanceled from the next task-continuation pump, unless they belong
// to the same object and are dropped as well.
template <class T = void>
class Task;

namespace detail {

// Reaches the state of a task for the engine's own adapters.
struct TaskAccess {
    template <class T>
    static const StateRef<TaskState<T>>& StateOf(const Task<T>& task) {
        return task.state_;
    }
    template <class T>
    static Task<T> Make(StateRef<TaskState<T>> state) {
        return Task<T>(std::move(state));
    }
};

template <class T>
class TaskAwaiter {
public:
    explicit TaskAwaiter(StateRef<TaskState<T>> state) : state_(std::move(state)) {}

    bool await_ready() const {
        if (!state_) {
            throw std::logic_error("an empty Task was awaited");
        }
        return state_->IsCompleted();
    }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> self) {
        node_.frame = &self.promise();
        state_->AddAwaiter(node_);
    }
    T await_resume() {
        state_->RethrowIfFaulted();
        state_->MarkObserved();
        if constexpr (!std::is_void_v<T>) {
            return state_->Value();
        }
    }

private:
    StateRef<TaskState<T>> state_;
    WaitNode node_;
};

// The body runs inside the call (an eager start), unless the frame was dropped while it was
// made (it inherited the binding of an owner already gone): then it ends cancelled at once and
// none of its body runs. It never entered, so the current binding is left as it is.
struct StartAwaiter {
    TaskFrame& frame;
    bool await_ready() noexcept { return !frame.DropRequested(); }
    void await_suspend(std::coroutine_handle<> self) noexcept { self.destroy(); }
    void await_resume() noexcept { frame.Enter(); }
};

// Publishes the outcome: the frame is destroyed first, then the awaiters resume.
struct FinishAwaiter {
    bool await_ready() noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> self) noexcept {
        StateRef<TaskStateBase> state = self.promise().Finish();
        self.destroy();
        state->ResumeAwaiters();
    }
    void await_resume() noexcept {}
};

template <class T>
class TaskPromiseCore : public TaskFrame {
public:
    TaskPromiseCore() : TaskFrame(StateRef<TaskStateBase>(new TaskState<T>())) {}

    Task<T> get_return_object() { return TaskAccess::Make(StateRef<TaskState<T>>(&TypedState())); }

    StartAwaiter initial_suspend() noexcept { return StartAwaiter{*this}; }
    FinishAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() { State().Fail(std::current_exception()); }

    template <class Operand>
    auto await_transform(Operand&& operand) {
        return Track(*this, std::forward<Operand>(operand));
    }

protected:
    TaskState<T>& TypedState() const { return static_cast<TaskState<T>&>(State()); }
};

template <class T>
class TaskPromise final : public TaskPromiseCore<T> {
public:
    TaskPromise() { this->SetCoroutine(std::coroutine_handle<TaskPromise>::from_promise(*this)); }

    template <class U = T>
    void return_value(U&& value) {
        this->TypedState().SetValue(std::forward<U>(value));
    }
};

template <>
class TaskPromise<void> final : public TaskPromiseCore<void> {
public:
    TaskPromise() { SetCoroutine(std::coroutine_handle<TaskPromise>::from_promise(*this)); }

    void return_void() { TypedState().SetValue(); }
};

}  // namespace detail

template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using ValueType = T;

    // An empty handle: not a task; awaiting it throws std::logic_error.
    Task() = default;

    static Task FromException(std::exception_ptr error) {
        if (!error) {
            throw std::invalid_argument("Task::FromException needs an exception");
        }
        detail::StateRef<detail::TaskState<T>> state(new detail::TaskState<T>());
        state->Fail(std::move(error));
        return Task(std::move(state));
    }
    template <class U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U value) {
        detail::StateRef<detail::TaskState<T>> state(new detail::TaskState<T>());
        state->SetValue(std::move(value));
        return Task(std::move(state));
    }

    bool IsValid() const { return static_cast<bool>(state_); }
    bool IsCompleted() const { return state_ && state_->IsCompleted(); }
    // Failed, cancellation included.
    bool IsFaulted() const { return state_ && state_->IsFaulted(); }
    bool IsCanceled() const { return state_ && state_->IsCanceled(); }

    // The value of a task that succeeded; rethrows the error of one that failed, and throws
    // std::logic_error for one still pending. Counts as observing the error.
    decltype(auto) Result() const {
        if (!IsCompleted()) {
            throw std::logic_error("the Result of a task that has not completed was asked for");
        }
        state_->RethrowIfFaulted();
        if constexpr (!std::is_void_v<T>) {
            return state_->Value();
        }
    }
    // The error of a failed task, else null. Counts as observing it.
    std::exception_ptr Exception() const { return state_ ? state_->Error() : nullptr; }

    detail::TaskAwaiter<T> operator co_await() const { return detail::TaskAwaiter<T>(state_); }

private:
    friend struct detail::TaskAccess;

    explicit Task(detail::StateRef<detail::TaskState<T>> state) : state_(std::move(state)) {}

    detail::StateRef<detail::TaskState<T>> state_;
};

namespace detail {
template <class T>
inline constexpr bool kIsTask = false;
template <class T>
inline constexpr bool kIsTask<Task<T>> = true;
}  // namespace detail

template <class T>
concept TaskType = detail::kIsTask<std::remove_cvref_t<T>>;

// A task that has already succeeded.
inline Task<> CompletedTask() {
    detail::StateRef<detail::TaskState<void>> state(new detail::TaskState<void>());
    state->SetValue();
    return detail::TaskAccess::Make(std::move(state));
}

}  // namespace engine
