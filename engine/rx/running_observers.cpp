/*
 * Keeps one process-wide count of running observers, raised and lowered by the two detail
 * functions.
 */
#include "engine/rx/running_observers.h"

#include <atomic>

namespace engine::rx {

namespace {
// Relaxed order is enough because the count guards no other data.
std::atomic<long> running{0};
}

long RunningObserverCount() {
    return running.load(std::memory_order_relaxed);
}

namespace detail {

void ObserverStarted() {
    running.fetch_add(1, std::memory_order_relaxed);
}

void ObserverStopped() {
    running.fetch_sub(1, std::memory_order_relaxed);
}

}  // namespace detail

}  // namespace engine::rx
