/*
 * Returns the manual value if one is set, else reads CLOCK_BOOTTIME, which on Linux also counts
 * time spent suspended.
 */
#include "app/services/boot_clock.h"

#include <time.h>

std::int64_t BootClock::ElapsedMilliseconds() const {
    if (manual_) {
        return *manual_;
    }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    // Part milliseconds are cut off: 12 s and 345,678,901 ns give 12345.
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}
