#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace Tarnwick::Common::Misc {

// Plain records of vector components for storing outside the engine; a new record holds zeros.
struct SerializableVector2 {
    float x = 0.0f;
    float y = 0.0f;

    glm::vec2 ToVector2() const { return {x, y}; }
};

struct SerializableVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    glm::vec3 ToVector3() const { return {x, y, z}; }
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SerializableVector2, x, y)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SerializableVector3, x, y, z)

}  // namespace Tarnwick::Common::Misc
