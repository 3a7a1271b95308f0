#pragma once

#include <functional>

#include "engine/core/timer_queue.h"

namespace engine {

// One pending call on scaled time (it waits while the time scale is 0), held by its owner. Arming
// it again replaces the pending call; Cancel and the handle's destruction drop it, so an owner
// that cancels in its disable and holds the handle as a member never hears a call after its
// disable or destruction. A copy starts empty: a copied component has nothing scheduled.
class ScheduledCall {
public:
    ScheduledCall() = default;
    ScheduledCall(const ScheduledCall&) {}
    ScheduledCall& operator=(const ScheduledCall& other) {
        if (this != &other) {
            Cancel();
        }
        return *this;
    }
    ~ScheduledCall() { Cancel(); }

    void After(TimerQueue& timers, double seconds, std::function<void()> call);
    void Cancel();
    bool IsPending() const;

private:
    TimerQueue* timers_ = nullptr;
    TimerId id_ = 0;
};

}  // namespace engine
