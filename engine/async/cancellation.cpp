#include "engine/async/cancellation.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/async/operation_canceled.h"
#include "engine/core/runtime.h"

namespace engine {

namespace detail {

void CancellationState::Cancel() {
    if (canceled) {
        return;
    }
    canceled = true;
    StopTimer();
    while (CancellationRegistration* registration = registrations.PopFront()) {
        registration->callback(registration->context);
    }
}

void CancellationState::StopTimer() {
    // The timer belongs to the Runtime that was current when it was set; a later Runtime has
    // its own queue.
    if (timer != 0 && Runtime::Current() == runtime) {
        runtime->Timers().Cancel(timer);
    }
    timer = 0;
}

}  // namespace detail

void CancellationToken::ThrowCanceled() {
    throw OperationCanceled();
}

CancellationSource::CancellationSource() : state_(std::make_shared<detail::CancellationState>()) {}

CancellationSource& CancellationSource::operator=(CancellationSource&& other) noexcept {
    if (this != &other) {
        if (state_) {
            state_->StopTimer();
        }
        state_ = std::move(other.state_);
    }
    return *this;
}

CancellationSource::~CancellationSource() {
    if (state_) {
        state_->StopTimer();
    }
}

CancellationToken CancellationSource::Token() const {
    CancellationToken token;
    token.state_ = state_;
    return token;
}

void CancellationSource::Cancel() {
    if (!state_) {
        return;
    }
    // Held here: a resumed wait may destroy this source.
    auto state = state_;
    state->Cancel();
}

void CancellationSource::CancelAfter(double seconds) {
    if (!state_ || state_->canceled) {
        return;
    }
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        throw std::logic_error("CancelAfter needs a current Runtime");
    }
    seconds = std::max(0.0, seconds);
    state_->StopTimer();
    state_->runtime = runtime;
    state_->deadline = runtime->Clock().RealtimeSinceStartup() + seconds;
    state_->timer = runtime->Timers().AfterReal(
        seconds, [weak = std::weak_ptr<detail::CancellationState>(state_)] {
            auto state = weak.lock();
            // A replaced deadline's timer can still fire when it fell due in the same pump.
            if (state && state->runtime->Clock().RealtimeSinceStartup() >= state->deadline) {
                state->timer = 0;
                state->Cancel();
            }
        });
}

}  // namespace engine
