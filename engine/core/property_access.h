#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Object;

// How an animation reads and writes one property of one class of object. The module that owns
// the class provides the table (engine/core/transform_properties.h for transforms); the
// animation knows nothing of the class. The functions are called only with an object of that
// class. Values travel in a vec4: a float in x, vectors in x, y, z, colours as r, g, b, a,
// quaternions as x, y, z, w.
struct PropertyAccess {
    enum class Blend : std::uint8_t {
        Linear,
        // A quaternion, interpolated the shortest way.
        Rotation,
    };

    glm::vec4 (*read)(const Object& target);
    void (*write)(Object& target, glm::vec4 value);
    Blend blend = Blend::Linear;
};

inline glm::vec4 PackQuaternion(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat UnpackQuaternion(glm::vec4 v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

}  // namespace engine
