#include "gameplay/presentation/hit_money_text.h"

#include <algorithm>
#include <cmath>

#include "common/misc/invariant_number.h"

namespace {

constexpr double kLowest = 1.0;
constexpr double kHighest = 9999.0;

}  // namespace

std::string HitMoneyText(float money) {
    // Held within the range as a double before it is rounded: the bounds are whole numbers, so
    // this is the same as rounding first, and nothing huge ever reaches an integer.
    const double held = std::isnan(money) ? kLowest : std::clamp<double>(money, kLowest, kHighest);
    return common::FormatRoundedHalfEven(held);
}
