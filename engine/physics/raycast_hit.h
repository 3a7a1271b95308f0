#pragma once

#include <glm/vec3.hpp>

#include "engine/core/ref.h"

namespace engine::physics {

class Collider;

// Where a ray met a collider.
struct RaycastHit {
    glm::vec3 point{0.0f};
    // The surface normal at the point, in world space.
    glm::vec3 normal{0.0f};
    // From the ray's origin to the point.
    float distance = 0.0f;
    Ref<Collider> collider;
};

}  // namespace engine::physics
