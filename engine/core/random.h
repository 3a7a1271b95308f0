#pragma once

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The Runtime's random numbers. Seeded from the system at start; tests may seed it.
class Random {
public:
    Random();

    void Seed(std::uint32_t seed) { engine_.seed(seed); }

    // An integer in [min, max); min when max <= min.
    int Range(int min, int max);
    // A float in [min, max], both ends included; the ends may come in either order.
    float Range(float min, float max);
    // A float in [0, 1].
    float Value();
    // A point of the disc of radius 1 around the origin, every part of it equally likely.
    glm::vec2 InsideUnitCircle();
    glm::vec3 InsideUnitSphere();

private:
    std::mt19937 engine_;
};

}  // namespace engine
