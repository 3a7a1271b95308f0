#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Vessmark::Common::Extensions {

class Vector2Extension {
public:
    // Every component differs by at most `sigma`.
    static bool ApproxEq(glm::vec2 a, glm::vec2 b, float sigma);
    // A float between range.x and range.y, both included, from the Runtime's generator.
    static float RandomInRange(glm::vec2 range);
};

class Vector3Extension {
public:
    static glm::vec2 GetXZ(glm::vec3 v) { return {v.x, v.z}; }
    static glm::vec3 GetX0Z(glm::vec3 v) { return {v.x, 0.0f, v.z}; }
    static glm::vec3 GetXY0(glm::vec3 v) { return {v.x, v.y, 0.0f}; }
    // Every component differs by at most `sigma`.
    static bool ApproxEq(glm::vec3 a, glm::vec3 b, float sigma);
};

}  // namespace Vessmark::Common::Extensions
