#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// The price after `purchases` purchases: base + purchases * delta, computed wide and held within
// the range of int, so that no stored counter or configured step makes a price wrap negative.
constexpr int SaturatedPrice(int base, int purchases, int delta) {
    const std::int64_t price = std::int64_t{base} + std::int64_t{purchases} * std::int64_t{delta};
    return static_cast<int>(std::clamp<std::int64_t>(price, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}
