/*
 * Maps a level number that may outgrow the level list onto an index inside it. Numbers within the
 * list pass straight through; the settings for later levels are checked and used only beyond its
 * end. Bad input goes through Fail, which logs and throws the same text.
 */
#include "app/levels/level_index.h"

#include <fmt/format.h>

#include "app/levels/levels_config.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace {

[[noreturn]] void Fail(engine::Logger& log, const std::string& message) {
    log.Error(message);
    throw std::out_of_range(message);
}

}  // namespace

std::size_t ResolveLevelIndex(const LevelsConfig& config, std::int32_t levelIndex,
                              engine::Random& random, engine::Logger& log) {
    using Choose = LevelsConfig::OnAllCompletedChoose;
    if (levelIndex < 0) {
        Fail(log, "[MWorld] Level index is less than 0!");
    }
    // Signed and 64 bits wide, so the comparisons and differences below neither wrap nor overflow.
    const auto count = static_cast<std::int64_t>(config.Levels.size());
    if (levelIndex < count) {
        return static_cast<std::size_t>(levelIndex);
    }
    // Must precede the modulo by count, which would divide by zero.
    if (count == 0) {
        Fail(log, "[MWorld] The level list is empty");
    }
    const std::int64_t first = config.interval.x;
    const std::int64_t last = config.interval.y;
    const bool intervalRule = config.whenAllLevelsCompletedChoose == Choose::RandomFromInterval ||
                              config.whenAllLevelsCompletedChoose == Choose::LoopInterval;
    // Both ends are inclusive, so last may be at most count - 1.
    if (intervalRule && (first < 0 || last >= count || first > last)) {
        Fail(log, fmt::format("[MWorld] Level interval ({}, {}) does not fit a list of {}", first,
                              last, count));
    }
    std::int64_t chosen = 0;
    switch (config.whenAllLevelsCompletedChoose) {
        case Choose::RandomFromAll:
            chosen = random.Range(0, static_cast<int>(count));
            break;
        case Choose::LoopAll:
            // With 10 levels, index 10 gives 0 and 23 gives 3.
            chosen = levelIndex % count;
            break;
        case Choose::RandomFromInterval:
            // The + 1 makes last itself a possible pick.
            chosen = random.Range(static_cast<int>(first), static_cast<int>(last) + 1);
            break;
        case Choose::LoopInterval:
            // With 10 levels and the interval (4, 9), index 10 gives 4, 15 gives 9 and 16 starts
            // again at 4.
            chosen = first + (levelIndex - count) % (last - first + 1);
            break;
        default:
            Fail(log, fmt::format("[MWorld] Unknown rule {} for the levels after the last",
                                  static_cast<std::int32_t>(config.whenAllLevelsCompletedChoose)));
    }
    return static_cast<std::size_t>(chosen);
}
