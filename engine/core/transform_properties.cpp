/*
 * Adapts a Transform's typed getters and setters to one shape: a reader that returns a glm::vec4
 * and a writer that takes one, both handed a plain Object. Callers can thus move positions, scales
 * and rotations without knowing their types. Vectors travel in xyz, while quaternions go through
 * PackQuaternion and UnpackQuaternion.
 */
#include "engine/core/transform_properties.h"

#include "engine/core/transform.h"

namespace engine::transform_properties {

namespace {

// The cast is unchecked, so the target must really be a Transform; another kind of Object here is
// undefined behaviour.
const Transform& Of(const Object& target) {
    return static_cast<const Transform&>(target);
}
Transform& Of(Object& target) {
    return static_cast<Transform&>(target);
}

// The zero in w is padding that the setters drop with glm::vec3(value): (1, 2, 3) travels as (1,
// 2, 3, 0).
glm::vec4 Pack(glm::vec3 v) {
    return glm::vec4(v, 0.0f);
}
glm::vec4 Pack(glm::quat q) {
    return PackQuaternion(q);
}

}  // namespace

const PropertyAccess kPosition{
    [](const Object& target) { return Pack(Of(target).Position()); },
    [](Object& target, glm::vec4 value) { Of(target).SetPosition(glm::vec3(value)); }};

const PropertyAccess kLocalPosition{
    [](const Object& target) { return Pack(Of(target).LocalPosition()); },
    [](Object& target, glm::vec4 value) { Of(target).SetLocalPosition(glm::vec3(value)); }};

const PropertyAccess kLocalScale{
    [](const Object& target) { return Pack(Of(target).LocalScale()); },
    [](Object& target, glm::vec4 value) { Of(target).SetLocalScale(glm::vec3(value)); }};

// The four numbers of a quaternion depend on each other, so the two quaternion entries name their
// own blend mode.
const PropertyAccess kRotation{
    [](const Object& target) { return Pack(Of(target).Rotation()); },
    [](Object& target, glm::vec4 value) { Of(target).SetRotation(UnpackQuaternion(value)); },
    PropertyAccess::Blend::Rotation};

const PropertyAccess kLocalRotation{
    [](const Object& target) { return Pack(Of(target).LocalRotation()); },
    [](Object& target, glm::vec4 value) { Of(target).SetLocalRotation(UnpackQuaternion(value)); },
    PropertyAccess::Blend::Rotation};

const PropertyAccess kEulerAngles{
    [](const Object& target) { return Pack(Of(target).EulerAngles()); },
    [](Object& target, glm::vec4 value) { Of(target).SetEulerAngles(glm::vec3(value)); }};

const PropertyAccess kLocalEulerAngles{
    [](const Object& target) { return Pack(Of(target).LocalEulerAngles()); },
    [](Object& target, glm::vec4 value) { Of(target).SetLocalEulerAngles(glm::vec3(value)); }};

}  // namespace engine::transform_properties
