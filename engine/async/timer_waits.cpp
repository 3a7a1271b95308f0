/*
 * Maps timer callbacks to waiting nodes through reusable slots. Start fills a slot and queues a
 * callback carrying its index and generation; Fire and Stop both free the slot, which makes older
 * tickets and callbacks stale.
 */
#include "engine/async/timer_waits.h"

namespace engine::detail {

TimerWaits::Ticket TimerWaits::Start(bool realTime, double seconds, WaitNode& node) {
    std::uint32_t index;
    if (free_.empty()) {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    Slot& slot = slots_[index];
    slot.node = &node;
    const std::uint32_t generation = slot.generation;
    auto fire = [this, index, generation] { Fire(index, generation); };
    const TimerId timer =
        realTime ? timers_.AfterReal(seconds, fire) : timers_.AfterScaled(seconds, fire);
    return {index, generation, timer};
}

bool TimerWaits::IsPending(const Ticket& ticket) const {
    // Slots start at generation 1, so a default ticket with generation 0 does not match a fresh
    // slot.
    return ticket.index < slots_.size() && slots_[ticket.index].generation == ticket.generation &&
           slots_[ticket.index].node != nullptr;
}

void TimerWaits::Stop(const Ticket& ticket) {
    if (!IsPending(ticket)) {
        return;
    }
    timers_.Cancel(ticket.timer);
    Free(ticket.index);
}

void TimerWaits::Fire(std::uint32_t index, std::uint32_t generation) {
    if (slots_[index].generation != generation || slots_[index].node == nullptr) {
        return;
    }
    WaitNode& node = *slots_[index].node;
    // Freed before resuming, because the resumed step may start another wait and reuse this slot
    // or grow slots_.
    Free(index);
    ResumeWaiter(node);
}

void TimerWaits::Free(std::uint32_t index) {
    Slot& slot = slots_[index];
    slot.node = nullptr;
    // If slot 0 is freed at generation 1 it moves to 2, so a late callback holding 1 returns
    // without touching the new waiter.
    ++slot.generation;
    free_.push_back(index);
}

}  // namespace engine::detail
