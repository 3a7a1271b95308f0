/*
 * Draws all its numbers from one generator, so the same seed and the same calls give the same
 * sequence; the float methods build on Value.
 */
#include "engine/core/random.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

Random::Random() : engine_(std::random_device{}()) {}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // The distribution includes both its ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

float Random::Value() {
    // Twenty-four bits over [0, 2^24], so both 0 and 1 can come out.
    const auto bits = std::uniform_int_distribution<std::uint32_t>(0, 1u << 24)(engine_);
    // A float holds every integer up to 2^24 exactly, so neither conversion rounds.
    return static_cast<float>(bits) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

// Draws from the square and retries outside the disc, which keeps the spread even; about 79% of
// the points pass.
glm::vec2 Random::InsideUnitCircle() {
    while (true) {
        const glm::vec2 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1.0f) {
            return point;
        }
    }
}

glm::vec3 Random::InsideUnitSphere() {
    while (true) {
        const glm::vec3 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1.0f) {
            return point;
        }
    }
}

}  // namespace engine
