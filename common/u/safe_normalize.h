#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace u_detail {

// The unit vector along `v`; a vector of (nearly) no length gives zero rather than NaN.
inline glm::vec3 NormalizedOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

}  // namespace u_detail
