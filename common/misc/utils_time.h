#pragma once

#include <chrono>
#include <string_view>

#include "common/misc/utils.h"

namespace Tarnwick::Common::Misc {

class Utils::Time {
public:
    // Milliseconds reach every date of years 1 to 9999.
    using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

    // Seconds from the start of year 1 to the current local date and time, from the Runtime's
    // wall clock.
    static double SecondsNow();
    // The text as a number of milliseconds after 1970-01-01 00:00:00 UTC, rounded to a whole
    // millisecond. Throws std::invalid_argument for text that is not a number and
    // std::out_of_range for a date outside years 1 to 9999.
    static DateTime UnixTimestampToDateTime(std::string_view timestamp);
    // Whole milliseconds after 1970-01-01 00:00:00 UTC, rounded down.
    template <class Duration>
    static double ConvertDateTimeToUnixTimestamp(std::chrono::sys_time<Duration> dateTime) {
        return static_cast<double>(
            std::chrono::floor<std::chrono::milliseconds>(dateTime).time_since_epoch().count());
    }
};

}  // namespace Tarnwick::Common::Misc
