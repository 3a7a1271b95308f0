/*
 * Compares vectors one component at a time against an absolute tolerance, and draws a float from a
 * range given as a vector.
 */
#include "common/extensions/vector_extensions.h"

#include <cmath>

#include "common/misc/current_runtime.h"
#include "engine/core/runtime.h"

namespace Vessmark::Common::Extensions {

bool Vector2Extension::ApproxEq(glm::vec2 a, glm::vec2 b, float sigma) {
    // The bound is per axis, not on the distance: with sigma 1, (0, 0) and (1, 1) match.
    return std::abs(a.x - b.x) <= sigma && std::abs(a.y - b.y) <= sigma;
}

float Vector2Extension::RandomInRange(glm::vec2 range) {
    return common::CurrentRuntime().Rand().Range(range.x, range.y);
}

bool Vector3Extension::ApproxEq(glm::vec3 a, glm::vec3 b, float sigma) {
    return std::abs(a.x - b.x) <= sigma && std::abs(a.y - b.y) <= sigma &&
           std::abs(a.z - b.z) <= sigma;
}

}  // namespace Vessmark::Common::Extensions
