#pragma once

#include <memory>

#include "engine/async/intrusive_list.h"
#include "engine/core/timer_queue.h"

namespace engine {

class Runtime;

namespace detail {

// A wait's entry in a token's list; the callback runs once, when the token is cancelled.
struct CancellationRegistration : ListHook {
    void (*callback)(void* context) = nullptr;
    void* context = nullptr;
};

// What a source and its tokens share.
struct CancellationState {
    void Cancel();
    void StopTimer();

    IntrusiveList<CancellationRegistration> registrations;
    // The Runtime whose timer queue holds `timer` (0: none).
    Runtime* runtime = nullptr;
    TimerId timer = 0;
    double deadline = 0.0;
    bool canceled = false;
};

}  // namespace detail

// What a wait checks to know whether it should end early. A default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const { return state_ && state_->canceled; }
    bool CanBeCanceled() const { return state_ != nullptr; }
    // Throws OperationCanceled when cancellation was requested.
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) {
            ThrowCanceled();
        }
    }

    // For awaiters: calls the registration's callback when the token is cancelled later. An
    // already cancelled token does not call it; awaiters check first.
    void Register(detail::CancellationRegistration& registration) const {
        if (state_ && !state_->canceled) {
            state_->registrations.PushBack(registration);
        }
    }

private:
    friend class CancellationSource;

    [[noreturn]] static void ThrowCanceled();

    std::shared_ptr<detail::CancellationState> state_;
};

// Cancels the waits that use its tokens. Cancel resumes each of them with OperationCanceled
// inside the call, in the order they began to wait (queued behind the step of a task that is
// running, see TaskScheduler::Resume).
class CancellationSource {
public:
    CancellationSource();
    CancellationSource(CancellationSource&&) noexcept = default;
    CancellationSource& operator=(CancellationSource&&) noexcept;
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;
    // Stops a pending CancelAfter; tokens already handed out are then never cancelled.
    ~CancellationSource();

    CancellationToken Token() const;
    bool IsCancellationRequested() const { return state_ && state_->canceled; }

    void Cancel();
    // Cancels after `seconds` of real time, whatever the time scale and whether or not frames
    // run: the deadline is delivered on the main thread by the Runtime's real-time timer pump.
    // A later call replaces the deadline; once cancelled, nothing changes.
    void CancelAfter(double seconds);

private:
    std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace engine
