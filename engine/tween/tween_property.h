#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include "engine/core/object.h"
#include "engine/tween/tween_record.h"

namespace engine::tween::detail {

inline glm::vec4 PackQuat(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat UnpackQuat(glm::vec4 v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

// Whether the tween animates a component that must be alive before every write.
bool NeedsTarget(Property property);
// Whether the value is a quaternion.
bool IsQuaternion(Property property);
// Whether writing the value runs user code (a setter).
bool RunsUserCode(Property property);

glm::vec4 ReadProperty(const TweenRecord& record, Object* target);
// Writes the value; a position tween on one axis leaves the other axes as they are.
void WriteProperty(const TweenRecord& record, Object* target, glm::vec4 value);

}  // namespace engine::tween::detail
