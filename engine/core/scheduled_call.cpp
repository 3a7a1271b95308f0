/*
 * Tracks one timer by its queue and id, cancelling the old timer before queueing another.
 */
#include "engine/core/scheduled_call.h"

namespace engine {

void ScheduledCall::After(TimerQueue& timers, double seconds, std::function<void()> call) {
    Cancel();
    timers_ = &timers;
    id_ = timers.AfterScaled(seconds, std::move(call));
}

void ScheduledCall::Cancel() {
    if (timers_ != nullptr) {
        timers_->Cancel(id_);
    }
    // With the queue forgotten, a second Cancel does nothing.
    timers_ = nullptr;
    id_ = 0;
}

bool ScheduledCall::IsPending() const {
    return timers_ != nullptr && timers_->IsPending(id_);
}

}  // namespace engine
