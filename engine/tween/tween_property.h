#pragma once

#include <glm/vec4.hpp>

#include "engine/core/object.h"
#include "engine/tween/tween_record.h"

namespace engine::tween::detail {

// Whether the tween animates a component that must be alive before every write.
inline bool NeedsTarget(const TweenRecord& record) {
    return record.written == Written::Target;
}
// Whether the value is a quaternion.
inline bool IsQuaternion(const TweenRecord& record) {
    return record.access != nullptr && record.access->blend == PropertyAccess::Blend::Rotation;
}
// Whether reading or writing the value runs user code (a getter or setter).
inline bool RunsUserCode(const TweenRecord& record) {
    return record.written == Written::Float;
}

glm::vec4 ReadProperty(const TweenRecord& record, Object* target);
// Writes the value; a tween of some axes only leaves the other axes as they are.
void WriteProperty(const TweenRecord& record, Object* target, glm::vec4 value);

}  // namespace engine::tween::detail
