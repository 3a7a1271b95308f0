#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The rules the end screen, the top panel and the lobby show, apart from their scenes.

// The reward of the level at zero-based `level`: its entry of `rewards`, the last entry for a
// level at or past the table's end, the first for a negative one; nothing for an empty table.
std::optional<std::int32_t> LevelReward(std::span<const std::int32_t> rewards, int level);

// "+12": a reward as the end screen shows it.
std::string RewardText(std::int32_t reward);
// "LEVEL 1" for the zero-based level index 0.
std::string LevelText(int level);

// A marker's state in the lobby's level row.
enum class LevelMarkerState { Passed = 0, Current = 1, Ahead = 2 };

struct LevelMarker {
    int number = 0;
    LevelMarkerState state = LevelMarkerState::Ahead;
    bool operator==(const LevelMarker&) const = default;
};

// The row of `markers` consecutive levels that holds the zero-based `level`, numbered as the
// player sees them (index + 1): the block is found with a non-negative remainder, so a negative
// level still gives a row with a current marker. Empty for no markers.
std::vector<LevelMarker> LevelRow(int level, int markers);
