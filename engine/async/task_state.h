#pragma once

#include <exception>
#include <optional>
#include <utility>

#include "engine/async/intrusive_list.h"
#include "engine/async/state_ref.h"
#include "engine/async/wait_node.h"

namespace engine {
class TaskScheduler;
}

namespace engine::detail {

class TaskFrame;

// What a Task handle points at: the outcome (pending, a value or an error) and the awaiters
// waiting for it. It outlives the coroutine frame that produces it, so the frame can be
// destroyed (finished or dropped) while handles remain. When the last reference goes and the
// task failed with an error nobody observed (awaited, Result or Exception), the error is logged
// as an Exception line; cancellation is never reported.
class TaskStateBase {
public:
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;

    void AddRef() { ++references_; }
    void Release() {
        if (--references_ == 0) {
            delete this;
        }
    }

    bool IsCompleted() const { return status_ != Status::Pending; }
    bool IsFaulted() const { return status_ == Status::Faulted; }
    bool IsCanceled() const { return canceled_; }

    // The error of a faulted task (null otherwise); counts as observing it.
    std::exception_ptr Error() {
        observed_ = true;
        return error_;
    }
    void RethrowIfFaulted() {
        if (status_ == Status::Faulted) {
            observed_ = true;
            std::rethrow_exception(error_);
        }
    }
    void MarkObserved() { observed_ = true; }

    void AddAwaiter(WaitNode& node) { awaiters_.PushBack(node); }

    // Records the outcome; false when there already is one. Awaiters are resumed separately.
    bool Fail(std::exception_ptr error);

    // Resumes the awaiters in the order they began to wait (see TaskScheduler::Resume).
    void ResumeAwaiters();

    // Ends a task whose producer went away (a dropped frame, an abandoned completion source):
    // it becomes cancelled with `reason`. Its awaiters are resumed with OperationCanceled from
    // the next task-continuation pump of `scheduler`, never from inside the code that dropped
    // it; without a scheduler (teardown) they are only let go.
    void Abandon(const char* reason, TaskScheduler* scheduler);

    // The coroutine frame producing this task while it runs.
    TaskFrame* Frame() const { return frame_; }
    void SetFrame(TaskFrame* frame) { frame_ = frame; }

    // Completion sources sharing this state; the last one to go abandons a pending task.
    void AddSource() { ++sources_; }
    void ReleaseSource();

protected:
    TaskStateBase() = default;
    virtual ~TaskStateBase();

    bool Succeed();

private:
    enum class Status : unsigned char { Pending, Succeeded, Faulted };

    IntrusiveList<WaitNode> awaiters_;
    std::exception_ptr error_;
    TaskFrame* frame_ = nullptr;
    int references_ = 0;
    int sources_ = 0;
    Status status_ = Status::Pending;
    bool observed_ = false;
    bool canceled_ = false;
};

// Logs a task's error as an Exception line on the current Runtime's log.
void LogTaskFailure(std::exception_ptr error);

template <class T>
class TaskState final : public TaskStateBase {
public:
    template <class U>
    bool SetValue(U&& value) {
        if (IsCompleted()) {
            return false;
        }
        value_.emplace(std::forward<U>(value));
        return Succeed();
    }
    const T& Value() const { return *value_; }

private:
    std::optional<T> value_;
};

template <>
class TaskState<void> final : public TaskStateBase {
public:
    bool SetValue() { return Succeed(); }
};

}  // namespace engine::detail
