#pragma once

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/ray.h"

namespace engine {

// An endless flat surface: the points p with dot(normal, p) + distance == 0. The normal has unit
// length, or is zero for a plane made from a zero normal, which no ray meets.
struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    // Through `point`, facing along `inNormal`.
    Plane(glm::vec3 inNormal, glm::vec3 point)
        : normal(glm::length(inNormal) > 0.0f ? glm::normalize(inNormal) : glm::vec3(0.0f)),
          distance(-glm::dot(normal, point)) {}

    // How far along the ray it meets the plane. False when the ray runs parallel to it, meets
    // it behind the origin, or the numbers are not finite.
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = glm::dot(ray.direction, normal);
        enter = 0.0f;
        if (std::abs(along) < 1e-6f) {
            return false;
        }
        const float at = -(glm::dot(ray.origin, normal) + distance) / along;
        if (!(at >= 0.0f) || !std::isfinite(at)) {
            return false;
        }
        enter = at;
        return true;
    }
};

}  // namespace engine
