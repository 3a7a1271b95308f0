#pragma once

#include <cstdint>

namespace Vessmark::Common {

enum class DateTimeKind : std::int32_t { Unspecified = 0, Utc = 1, Local = 2 };

// A date and time as ticks of 100 ns since 0001-01-01 00:00, with the kind of clock it was read
// from. The binary form is the one the preferences keep: the low 62 bits are the ticks and the
// top two bits the kind; a local time is kept as its universal ticks and turned back into the
// device's time zone when read.
struct DateTime {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    // Ticks of 1970-01-01 00:00.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    std::int64_t ToBinary() const;
    static DateTime FromBinary(std::int64_t binary);

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// The device's offset from universal time, in ticks, at the universal instant `utcTicks`.
std::int64_t LocalOffsetTicks(std::int64_t utcTicks);

}  // namespace Vessmark::Common
