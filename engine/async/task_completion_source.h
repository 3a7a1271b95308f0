#pragma once

#include <exception>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/async/operation_canceled.h"
#include "engine/async/task.h"

namespace engine {

// The producing side of a Task that other code completes ("until a manager registers").
// Copies share the task. Completing it resumes the task's awaiters inside the completing call,
// in the order they began to wait, so what they wait for is usable the moment it is announced;
// a call made from a running task step queues them to run as soon as that step suspends or
// ends (TaskScheduler::Resume), which keeps long chains on a flat stack.
// When the last copy goes while the task is still pending, the task is cancelled and its
// awaiters get OperationCanceled from the next task-continuation pump.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(new detail::TaskState<T>()) { state_->AddSource(); }
    TaskCompletionSource(const TaskCompletionSource& other) : state_(other.state_) {
        state_->AddSource();
    }
    TaskCompletionSource& operator=(const TaskCompletionSource& other) {
        TaskCompletionSource copy(other);
        std::swap(state_, copy.state_);
        return *this;
    }
    ~TaskCompletionSource() { state_->ReleaseSource(); }

    Task<T> GetTask() const { return detail::TaskAccess::Make(state_); }
    bool IsCompleted() const { return state_->IsCompleted(); }

    // Each returns false, and changes nothing, when the task already has an outcome.
    template <class U = T>
    requires(!std::is_void_v<U>) bool SetResult(U&& value) {
        auto state = state_;
        if (!state->SetValue(std::forward<U>(value))) {
            return false;
        }
        state->ResumeAwaiters();
        return true;
    }
    template <class U = T>
    requires std::is_void_v<U>
    bool SetResult() {
        auto state = state_;
        if (!state->SetValue()) {
            return false;
        }
        state->ResumeAwaiters();
        return true;
    }
    bool SetException(std::exception_ptr error) {
        if (!error) {
            throw std::invalid_argument("TaskCompletionSource::SetException needs an exception");
        }
        auto state = state_;
        if (!state->Fail(std::move(error))) {
            return false;
        }
        state->ResumeAwaiters();
        return true;
    }
    bool SetCanceled() { return SetException(std::make_exception_ptr(OperationCanceled())); }

private:
    detail::StateRef<detail::TaskState<T>> state_;
};

}  // namespace engine
