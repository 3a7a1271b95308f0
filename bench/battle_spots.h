#pragma once

#include <glm/vec3.hpp>

namespace bench {

// Spot `index` of a side's block of ten rows, the blocks facing each other across x = 0 with
// their outer rows at x = -outerX and +outerX.
inline glm::vec3 BattleSpot(int side, int index, float outerX) {
    const float x = outerX - 1.5f * static_cast<float>(index / 10);
    const float z = -7.0f + 1.5f * static_cast<float>(index % 10);
    return {side == 0 ? -x : x, 0.0f, z};
}

}  // namespace bench
