/*
 * Pure functions that turn a zero-based level into a reward, a caption or a row of markers,
 * keeping no state.
 */
#include "gameplay/screens/screen_rules.h"

#include <algorithm>

#include <fmt/format.h>

std::optional<std::int32_t> LevelReward(std::span<const std::int32_t> rewards, int level) {
    if (rewards.empty()) {
        return std::nullopt;
    }
    const std::size_t last = rewards.size() - 1;
    // Negative levels are caught before the cast, which would turn them into huge indexes and pick
    // the last entry instead of the first.
    const std::size_t index = level <= 0 ? 0 : std::min(static_cast<std::size_t>(level), last);
    return rewards[index];
}

std::string RewardText(std::int32_t reward) {
    return fmt::format("+{0}", reward);
}

std::string LevelText(int level) {
    return fmt::format("LEVEL {0}", static_cast<long long>(level) + 1);
}

std::vector<LevelMarker> LevelRow(int level, int markers) {
    std::vector<LevelMarker> row;
    if (markers <= 0) {
        return row;
    }
    // For level 12 and 5 markers the remainder is 2, so the numbers run from 11 to 15 and 13 is
    // current.
    const int remainder = ((level % markers) + markers) % markers;
    row.reserve(static_cast<std::size_t>(markers));
    for (int i = 0; i < markers; ++i) {
        const LevelMarkerState state = i < remainder    ? LevelMarkerState::Passed
                                       : i == remainder ? LevelMarkerState::Current
                                                        : LevelMarkerState::Ahead;
        row.push_back({static_cast<int>(static_cast<long long>(level) + 1 - remainder + i), state});
    }
    return row;
}
