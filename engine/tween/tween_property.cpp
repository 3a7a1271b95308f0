/*
 * Moves a value between its vec4 form and the place it is animated, which is either a pair of user
 * functions or a property of the target object.
 */
#include "engine/tween/tween_property.h"

namespace engine::tween::detail {

glm::vec4 ReadProperty(const TweenRecord& record, Object* target) {
    switch (record.written) {
        case Written::Nothing:
            return glm::vec4(0.0f);
        case Written::Float:
            // Without a getter the start already in the record is kept.
            return glm::vec4(
                record.extras && record.extras->getter ? record.extras->getter() : record.from.x,
                0.0f, 0.0f, 0.0f);
        case Written::Target:
            return record.access->read(*target);
    }
    return glm::vec4(0.0f);
}

void WriteProperty(const TweenRecord& record, Object* target, glm::vec4 value) {
    switch (record.written) {
        case Written::Nothing:
            return;
        case Written::Float:
            if (record.extras && record.extras->setter) {
                record.extras->setter(value.x);
            }
            return;
        case Written::Target:
            // The other axes are read afresh at every write, so changes made to them meanwhile
            // survive: mask 0b001, value (9, 0, 0) and current (4, 5, 6) write (9, 5, 6).
            if (record.axisMask != 0b111) {
                const glm::vec4 current = record.access->read(*target);
                for (int axis = 0; axis < 3; ++axis) {
                    if (!(record.axisMask & (1u << axis))) {
                        value[axis] = current[axis];
                    }
                }
            }
            record.access->write(*target, value);
            return;
    }
}

}  // namespace engine::tween::detail
