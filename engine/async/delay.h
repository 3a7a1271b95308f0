#pragma once

#include "engine/async/cancellable_wait.h"
#include "engine/async/timer_waits.h"

namespace engine {

namespace detail {

class DelayWait : public CancellableWait<DelayWait> {
public:
    DelayWait(double seconds, bool realTime, CancellationToken token)
        : CancellableWait(std::move(token)), seconds_(seconds), realTime_(realTime) {}
    DelayWait(const DelayWait& other) = default;
    ~DelayWait() { End(); }

    void await_resume() { ThrowIfCanceled(); }

private:
    friend class CancellableWait<DelayWait>;

    bool IsReady() const { return seconds_ <= 0.0; }
    bool Begin(TaskScheduler& scheduler);
    void End() {
        if (timers_ != nullptr) {
            timers_->Stop(ticket_);
        }
    }

    double seconds_;
    bool realTime_;
    TimerWaits* timers_ = nullptr;
    TimerWaits::Ticket ticket_;
};

}  // namespace detail

// Waits `seconds` of scaled time (frozen while the time scale is 0); resumed from the frame's
// timer pump. Zero or less does not wait.
inline detail::DelayWait Delay(double seconds, CancellationToken token = {}) {
    return detail::DelayWait(seconds, false, std::move(token));
}

// Waits `seconds` of real time; resumed from the timer pump of the frame or of the manual real
// clock when it is advanced. Zero or less does not wait.
inline detail::DelayWait DelayReal(double seconds, CancellationToken token = {}) {
    return detail::DelayWait(seconds, true, std::move(token));
}

}  // namespace engine
