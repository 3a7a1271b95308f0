#pragma once

#include <cstdint>
#include <vector>

#include "engine/async/wait_node.h"
#include "engine/core/timer_queue.h"

namespace engine::detail {

// Timed waits on the Runtime's TimerQueue. Each pending wait takes a slot with a generation, and
// the queued callback names the slot, not the waiter: a wait that ended meanwhile (its frame
// dropped inside the same timer pump, say) is never reached through a stale pointer.
class TimerWaits {
public:
    struct Ticket {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
        TimerId timer = 0;
    };

    explicit TimerWaits(TimerQueue& timers) : timers_(timers) {}
    TimerWaits(const TimerWaits&) = delete;
    TimerWaits& operator=(const TimerWaits&) = delete;

    // Resumes `node`'s frame after `seconds` of real or of scaled time.
    Ticket Start(bool realTime, double seconds, WaitNode& node);
    // Ends the wait without resuming; harmless after it fired or was stopped.
    void Stop(const Ticket& ticket);
    bool IsPending(const Ticket& ticket) const;

private:
    struct Slot {
        WaitNode* node = nullptr;
        std::uint32_t generation = 1;
    };

    void Fire(std::uint32_t index, std::uint32_t generation);
    void Free(std::uint32_t index);

    TimerQueue& timers_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace engine::detail
