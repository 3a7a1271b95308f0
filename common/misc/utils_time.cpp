/*
 * Turns the current local time into seconds since year 1, and timestamp text into a millisecond
 * time point. Both rest on the same first day.
 */
#include "common/misc/utils_time.h"

#include <cmath>
#include <cstdint>
#include <ratio>
#include <stdexcept>

#include <fmt/format.h>

#include "common/misc/current_runtime.h"
#include "common/misc/invariant_number.h"
#include "engine/core/runtime.h"

namespace Tarnwick::Common::Misc {

namespace {

using namespace std::chrono;
using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;

constexpr sys_days kFirstDay = sys_days(year(1) / January / 1);
// Exclusive upper bound, so the whole last day of year 9999 is included.
constexpr sys_days kDayAfterLast = sys_days(year(10000) / January / 1);

}  // namespace

double Utils::Time::SecondsNow() {
    const auto localNow = common::CurrentRuntime().Clock().LocalNow();
    // The first day lies before 1970 and has a negative count, so subtracting it moves the origin
    // back to year 1. The subtraction is done in whole 100-nanosecond ticks, before any conversion
    // to double.
    const Ticks sinceFirstDay = floor<Ticks>(localNow.time_since_epoch()) -
                                duration_cast<Ticks>(kFirstDay.time_since_epoch());
    return static_cast<double>(sinceFirstDay.count()) / static_cast<double>(Ticks::period::den);
}

Utils::Time::DateTime Utils::Time::UnixTimestampToDateTime(std::string_view timestamp) {
    const double milliseconds = common::ParseDouble(timestamp);
    const double first = static_cast<double>(
        duration_cast<std::chrono::milliseconds>(kFirstDay.time_since_epoch()).count());
    const double last = static_cast<double>(
        duration_cast<std::chrono::milliseconds>(kDayAfterLast.time_since_epoch()).count());
    const double rounded = std::round(milliseconds);
    // Testing the rounded value rejects one that rounds up into year 10000, and the negated form
    // rejects NaN too. The test must precede the cast, since converting a double beyond the int64
    // range is undefined.
    if (!(rounded >= first && rounded < last)) {
        throw std::out_of_range(
            fmt::format("Unix timestamp \"{}\" is outside years 1 to 9999", timestamp));
    }
    return DateTime(std::chrono::milliseconds(static_cast<std::int64_t>(rounded)));
}

}  // namespace Tarnwick::Common::Misc
