#pragma once

#include <cstdint>
#include <stdexcept>

#include "engine/core/random.h"

namespace common_test {

// A seed after which the engine generator's first Range(min, max) gives `wanted`.
inline std::uint32_t SeedGiving(engine::Random& random, int min, int max, int wanted) {
    for (std::uint32_t seed = 1; seed < 100000; ++seed) {
        random.Seed(seed);
        if (random.Range(min, max) == wanted) {
            random.Seed(seed);
            return seed;
        }
    }
    throw std::logic_error("no seed gives the wanted draw");
}

// Whether `operation` left the engine generator where `reference` leaves it from the same seed,
// that is, made the same draws.
template <class Operation, class Reference>
bool DrawsLike(engine::Random& random, Operation&& operation, Reference&& reference) {
    constexpr std::uint32_t kSeed = 20240611;
    random.Seed(kSeed);
    operation();
    const int afterOperation = random.Range(0, 1 << 30);
    random.Seed(kSeed);
    reference();
    return random.Range(0, 1 << 30) == afterOperation;
}

}  // namespace common_test
