/*
 * Calculations over plain arguments; the only outside state they touch is the random generator
 * passed in and the caller's running total of paid money.
 */
#include "gameplay/battle/battle_rules.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/geometric.hpp>

#include "common/u/u.h"
#include "engine/core/random.h"

namespace battle_rules {

std::size_t ChooseTarget(const std::vector<Candidate>& candidates, glm::vec3 from,
                         engine::Random& random) {
    std::vector<std::size_t> byDistance(candidates.size());
    std::iota(byDistance.begin(), byDistance.end(), std::size_t{0});
    // Indices are sorted instead of candidates, because the caller needs a position in its own
    // list.
    std::stable_sort(byDistance.begin(), byDistance.end(), [&](std::size_t a, std::size_t b) {
        return glm::distance(candidates[a].position, from) <
               glm::distance(candidates[b].position, from);
    });
    for (std::size_t index : byDistance) {
        if (!candidates[index].isFighting) {
            return index;
        }
    }
    return byDistance[static_cast<std::size_t>(
        random.Range(0, static_cast<int>(byDistance.size())))];
}

float HitMoneyShare(float damage, float health, float moneyForKill, float& paidSoFar) {
    // With health 100 and moneyForKill 50, a hit of 30 is worth 15. If 45 is already paid, only 5
    // is left to pay and the total stops at 50.
    float share = U::Remap(0.0f, health, 0.0f, moneyForKill, damage);
    if (paidSoFar + share > moneyForKill) {
        share = std::max(0.0f, moneyForKill - paidSoFar);
        // The reward is paid out: later hits find nothing left.
        paidSoFar = moneyForKill;
    } else {
        paidSoFar += share;
    }
    return share;
}

std::string HitMoneyText(float money) {
    // A NaN or infinite amount becomes 0 first, since casting it to int would be undefined; it
    // then shows as 1.
    const float rounded = std::nearbyint(std::isfinite(money) ? money : 0.0f);
    return std::to_string(static_cast<int>(std::clamp(rounded, 1.0f, 9999.0f)));
}

}  // namespace battle_rules
