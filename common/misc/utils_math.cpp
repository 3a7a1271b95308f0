/*
 * Stateless helpers for distances, projection onto a line and range mapping. Distances are
 * compared squared, which avoids a square root.
 */
#include "common/misc/utils_math.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace Tarnwick::Common::Misc {

// Height is ignored: (0, 5, 0) and (3, 9, 4) give 9 + 16 = 25, which is not closer than 5 but
// counts as farther.
bool Utils::Math::IsPlaneDistCloser(glm::vec3 a, glm::vec3 b, float dist) {
    return PlaneDistSquared(a, b) < dist * dist;
}

bool Utils::Math::IsPlaneDistFarther(glm::vec3 a, glm::vec3 b, float dist) {
    return !IsPlaneDistCloser(a, b, dist);
}

float Utils::Math::PlaneDistSquared(glm::vec3 a, glm::vec3 b) {
    const float dx = b.x - a.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

float Utils::Math::PlaneDistSquared2D(glm::vec2 a, glm::vec2 b) {
    const float dx = b.x - a.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

glm::vec2 Utils::Math::GetProjection(glm::vec2 point, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 direction = b - a;
    const float lengthSquared = glm::dot(direction, direction);
    // Equal end points would otherwise divide zero by zero.
    if (lengthSquared == 0.0f) {
        return a;
    }
    // The factor is not limited to 0 to 1, so the foot may lie beyond a or b.
    return a + direction * (glm::dot(point - a, direction) / lengthSquared);
}

float Utils::Math::Remap(float val, float from1, float to1, float from2, float to2) {
    if (from1 == to1) {
        return from2;
    }
    const float mapped = (val - from1) / (to1 - from1) * (to2 - from2) + from2;
    // std::clamp needs its bounds in order, hence min and max: 15 from [0, 10] onto [100, 0] maps
    // to -50 and is clamped to 0.
    return std::clamp(mapped, std::min(from2, to2), std::max(from2, to2));
}

glm::vec3 Utils::Math::Remap(glm::vec3 val, glm::vec3 from1, glm::vec3 to1, glm::vec3 from2,
                             glm::vec3 to2) {
    return {Remap(val.x, from1.x, to1.x, from2.x, to2.x),
            Remap(val.y, from1.y, to1.y, from2.y, to2.y),
            Remap(val.z, from1.z, to1.z, from2.z, to2.z)};
}

}  // namespace Tarnwick::Common::Misc
