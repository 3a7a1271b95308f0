#pragma once

#include <coroutine>
#include <utility>

#include "engine/async/cancellation.h"
#include "engine/async/operation_canceled.h"
#include "engine/async/task_frame.h"
#include "engine/async/wait_node.h"

namespace engine {
class TaskScheduler;
}

namespace engine::detail {

// The shape of the engine's waits: an optional cancellation token, and a WaitNode that the
// wait's pump resumes. The derived wait provides
//   bool IsReady()                   true when no wait is needed;
//   bool Begin(TaskScheduler&)       starts waiting on node_; false when it ended already;
//   void End()                       stops waiting without resuming;
// and calls ThrowIfCanceled() first in its await_resume. A cancelled token ends the wait with
// OperationCanceled: at once if it was cancelled before, else from inside Cancel().
template <class Derived>
class CancellableWait {
public:
    bool await_ready() { return token_.IsCancellationRequested() || Self().IsReady(); }

    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> self) {
        node_.frame = &self.promise();
        if (!Self().Begin(self.promise().Scheduler())) {
            return false;
        }
        // Beginning may run code (a subscription) that cancels the token.
        if (token_.IsCancellationRequested()) {
            Self().End();
            return false;
        }
        token_.Register(registration_);
        return true;
    }

protected:
    explicit CancellableWait(CancellationToken token) : token_(std::move(token)) { Connect(); }
    CancellableWait(const CancellableWait& other) : token_(other.token_) { Connect(); }
    CancellableWait& operator=(const CancellableWait&) = delete;

    void ThrowIfCanceled() {
        registration_.Unlink();
        token_.ThrowIfCancellationRequested();
    }

    WaitNode node_;

private:
    void Connect() {
        registration_.callback = &OnCanceled;
        registration_.context = this;
    }

    static void OnCanceled(void* context) {
        auto& self = *static_cast<CancellableWait*>(context);
        static_cast<Derived&>(self).End();
        ResumeWaiter(self.node_);
    }

    Derived& Self() { return static_cast<Derived&>(*this); }

    CancellationToken token_;
    CancellationRegistration registration_;
};

}  // namespace engine::detail
