/*
 * Reads elapsed time from the steady clock, or moves a manual clock forward.
 */
#include "engine/core/clock.h"

namespace engine {

double SteadyRealClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void ManualRealClock::Advance(double seconds) {
    if (seconds > 0.0) {
        now_ += seconds;
    }
    // Emitted even when a zero or negative step left the time unchanged.
    Advanced.Emit();
}

}  // namespace engine
