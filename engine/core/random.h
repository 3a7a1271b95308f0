#pragma once

#include <cstdint>
#include <random>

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
    glm::vec3 InsideUnitSphere();

private:
    std::mt19937 engine_;
};

}  // namespace engine
