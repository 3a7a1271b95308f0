#include "common/data/date_time.h"

#include <algorithm>
#include <ctime>

namespace Vessmark::Common {

namespace {

constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;

std::int64_t ClampTicks(std::int64_t ticks) {
    return std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks);
}

}  // namespace

std::int64_t LocalOffsetTicks(std::int64_t utcTicks) {
    const std::time_t seconds = static_cast<std::time_t>((utcTicks - DateTime::kUnixEpochTicks) /
                                                         DateTime::kTicksPerSecond);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return 0;
    }
    return static_cast<std::int64_t>(local.tm_gmtoff) * DateTime::kTicksPerSecond;
}

std::int64_t DateTime::ToBinary() const {
    std::int64_t stored = ClampTicks(ticks);
    if (kind == DateTimeKind::Local) {
        // The offset that applies at this local time is, but for the hour a clock change
        // repeats, the offset at the universal instant it names.
        stored = ClampTicks(stored - LocalOffsetTicks(stored - LocalOffsetTicks(stored)));
    }
    const auto kindBits = static_cast<std::uint64_t>(kind) << 62;
    return static_cast<std::int64_t>(kindBits | static_cast<std::uint64_t>(stored));
}

DateTime DateTime::FromBinary(std::int64_t binary) {
    const auto bits = static_cast<std::uint64_t>(binary);
    const auto kindValue = static_cast<std::int32_t>(bits >> 62);
    const std::int64_t ticks = ClampTicks(static_cast<std::int64_t>(bits & kTicksMask));
    switch (kindValue) {
        case 1:
            return {ticks, DateTimeKind::Utc};
        case 0:
            return {ticks, DateTimeKind::Unspecified};
        default:
            // Kind 3 does not occur in stored data; it reads as a local time, as 2 does.
            return {ClampTicks(ticks + LocalOffsetTicks(ticks)), DateTimeKind::Local};
    }
}

}  // namespace Vessmark::Common
