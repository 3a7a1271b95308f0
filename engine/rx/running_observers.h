#pragma once

namespace engine::rx {

// How many observers have started and not yet stopped (delivered their ending, been disposed
// or released), over the whole process: every subscription holds at least one, one more per
// operator in its chain. A cheap count for long runs that look for subscriptions left behind.
long RunningObserverCount();

namespace detail {
void ObserverStarted();
void ObserverStopped();
}  // namespace detail

}  // namespace engine::rx
