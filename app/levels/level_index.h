#pragma once

#include <cstdint>
#include <stdexcept>

class LevelsConfig;

namespace engine {
class Logger;
class Random;
}  // namespace engine

// The index in `config.Levels` of the level to play for the zero-based `levelIndex`: itself
// while it is inside the list, afterwards the one that the after-last-level rule picks (anew on
// each call for the random rules). Throws std::out_of_range after an error line for a negative
// index, an empty list, or an interval that is reversed or leaves the list.
std::size_t ResolveLevelIndex(const LevelsConfig& config, std::int32_t levelIndex,
                              engine::Random& random, engine::Logger& log);
