#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "common/misc/utils.h"

namespace Tarnwick::Common::Misc {

class Utils::Math {
public:
    // Distance in the horizontal x-z plane strictly below `dist`.
    static bool IsPlaneDistCloser(glm::vec3 a, glm::vec3 b, float dist);
    // Distance in the horizontal x-z plane at least `dist`.
    static bool IsPlaneDistFarther(glm::vec3 a, glm::vec3 b, float dist);
    static float PlaneDistSquared(glm::vec3 a, glm::vec3 b);
    static float PlaneDistSquared2D(glm::vec2 a, glm::vec2 b);
    // The foot of the perpendicular from `point` onto the line through a and b; a when a == b.
    static glm::vec2 GetProjection(glm::vec2 point, glm::vec2 a, glm::vec2 b);
    // Maps `val` from [from1, to1] onto [from2, to2], extrapolating, then clamps it into the
    // target range whichever way that range runs. An empty source range maps to from2.
    static float Remap(float val, float from1, float to1, float from2, float to2);
    // The float form on each component.
    static glm::vec3 Remap(glm::vec3 val, glm::vec3 from1, glm::vec3 to1, glm::vec3 from2,
                           glm::vec3 to2);
};

}  // namespace Tarnwick::Common::Misc
