/*
 * Records a task's outcome once and passes its awaiters on. Succeed and Fail change only a pending
 * state and resume nobody, so ResumeAwaiters has to follow them, while Abandon also hands the
 * awaiters to the scheduler. A failure that was never observed is logged when the state is
 * destroyed.
 */
#include "engine/async/task_state.h"

#include "engine/async/operation_canceled.h"
#include "engine/async/task_scheduler.h"
#include "engine/core/runtime.h"

namespace engine::detail {

void LogTaskFailure(std::exception_ptr error) {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr || !error) {
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        runtime->Log().Exception(exception);
    } catch (...) {
        runtime->Log().Write(LogType::Exception,
                             "A task failed with a value that is not an exception");
    }
}

TaskStateBase::~TaskStateBase() {
    if (status_ == Status::Faulted && !observed_ && !canceled_) {
        try {
            LogTaskFailure(error_);
        } catch (...) {
            // A log handler that throws must not take the program down from a destructor.
        }
    }
}

bool TaskStateBase::Succeed() {
    if (IsCompleted()) {
        return false;
    }
    status_ = Status::Succeeded;
    return true;
}

bool TaskStateBase::Fail(std::exception_ptr error) {
    if (IsCompleted()) {
        return false;
    }
    status_ = Status::Faulted;
    error_ = error;
    try {
        // Rethrowing is how the error's type is found. A cancelled task stays Faulted with
        // canceled_ set as well, so awaiting it still throws but the destructor logs nothing.
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        canceled_ = true;
    } catch (...) {
    }
    return true;
}

void TaskStateBase::ResumeAwaiters() {
    // Each node is unlinked before its frame can run and wait elsewhere.
    while (WaitNode* node = awaiters_.PopFront()) {
        ResumeWaiter(*node);
    }
}

void TaskStateBase::Abandon(const char* reason, TaskScheduler* scheduler) {
    // A task that already has an outcome keeps it.
    if (!Fail(std::make_exception_ptr(OperationCanceled(reason)))) {
        return;
    }
    if (scheduler != nullptr) {
        scheduler->ResumeSoon(awaiters_);
    } else {
        awaiters_.Clear();
    }
}

void TaskStateBase::ReleaseSource() {
    // With two sources, the first release leaves one and returns; the second reaches zero and
    // abandons a task still pending.
    if (--sources_ > 0 || IsCompleted()) {
        return;
    }
    Runtime* runtime = Runtime::Current();
    Abandon("The completion source of the task was destroyed before it completed the task",
            runtime != nullptr ? runtime->FindService<TaskScheduler>() : nullptr);
}

}  // namespace engine::detail
