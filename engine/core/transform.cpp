/*
 * Treats the local pose as the source and derives the world pose from it on demand. Local setters
 * store a value and call WorldChanged, which flags the subtree; world getters go through World,
 * which rebuilds a stale pose after its parent's. World-space setters convert their argument
 * through the parent and end in the local setters, so a pose change takes one path. The static
 * helpers work on plain rotations and touch no transform.
 */
#include "engine/core/transform.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"

namespace engine {

namespace {

// Brings an angle into [0, 360): 725 gives 5, and -90, whose fmod stays negative, gives 270.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a value a hair below 0 can land exactly on 360 after the addition.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

// The cache and version keep their initial values, so the copy starts stale and its first read
// builds the pose.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform& Transform::operator=(const Transform& other) {
    Component::operator=(other);
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    WorldChanged();
    return *this;
}

void Transform::SetLocalPosition(glm::vec3 position) {
    localPosition_ = position;
    WorldChanged();
}

void Transform::SetLocalRotation(glm::quat rotation) {
    // World turns this into a matrix and multiplies it down the tree, where a length other than 1
    // would distort the result.
    localRotation_ = glm::normalize(rotation);
    WorldChanged();
}

void Transform::SetLocalScale(glm::vec3 scale) {
    localScale_ = scale;
    WorldChanged();
}

// The version rises with the flag, not with each call: three setters in a row without a read
// between them raise it by at most 1.
void Transform::WorldChanged() {
    Owner().VisitSubtree([](SceneObject& object) {
        Transform& transform = object.GetTransform();
        if (transform.worldStale_) {
            return TreeWalk::SkipChildren;
        }
        transform.worldStale_ = true;
        ++transform.worldVersion_;
        return TreeWalk::Continue;
    });
}

const Transform::WorldPose& Transform::World() const {
    if (!worldStale_) {
        return world_;
    }
    // Translation * rotation * scale, written out: the rotation's columns scaled, then the
    // position as the last column.
    const glm::mat3 rotation = glm::mat3_cast(localRotation_);
    const glm::mat4 local(
        glm::vec4(rotation[0] * localScale_.x, 0.0f), glm::vec4(rotation[1] * localScale_.y, 0.0f),
        glm::vec4(rotation[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
    if (const Transform* parent = Parent()) {
        // Reading the parent first also clears its flag, so no fresh transform sits under a stale
        // one; WorldChanged needs this to stop early.
        const WorldPose& above = parent->World();
        world_.matrix = above.matrix * local;
        world_.rotation = above.rotation * localRotation_;
        world_.lossyScale = above.lossyScale * localScale_;
    } else {
        world_.matrix = local;
        world_.rotation = localRotation_;
        world_.lossyScale = localScale_;
    }
    worldStale_ = false;
    return world_;
}

std::uint64_t Transform::WorldVersion() const {
    // Brought up to date first: a change reaches only transforms that are not already stale.
    World();
    return worldVersion_;
}

Transform* Transform::Parent() const {
    SceneObject* parent = Owner().Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    Owner().SetParent(parent ? &parent->Owner() : nullptr, worldPositionStays);
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const {
    return glm::vec3(World().matrix[3]);
}

// With an unrotated parent at (10, 0, 0) of scale 2, world (14, 0, 0) is stored as local (2, 0,
// 0). The parent's matrix is inverted for this, so its world scale must not be 0 on any axis.
void Transform::SetPosition(glm::vec3 position) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
    return World().rotation;
}

void Transform::SetRotation(glm::quat rotation) {
    const Transform* parent = Parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::LossyScale() const {
    return World().lossyScale;
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    SetRotation(LookRotation(worldTarget - Position(), worldUp));
}

glm::vec3 Transform::TransformPoint(glm::vec3 localPoint) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 localDirection) const {
    return Rotation() * localDirection;
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 worldDirection) const {
    return glm::inverse(Rotation()) * worldDirection;
}

glm::vec3 Transform::TransformVector(glm::vec3 localVector) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(localVector, 0.0f));
}

glm::quat Transform::LookRotation(glm::vec3 forward, glm::vec3 up) {
    if (glm::dot(forward, forward) < 1e-12f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 f = glm::normalize(forward);
    // The order of the operands sets the sign: up +Y cross forward +Z gives right +X.
    glm::vec3 right = glm::cross(up, f);
    if (glm::dot(right, right) < 1e-12f) {
        // Looking straight along up: any right-angled up will do; keep it stable.
        right = glm::cross(std::abs(f.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1), f);
    }
    right = glm::normalize(right);
    const glm::vec3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

glm::quat Transform::RotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
    // A quaternion and its negative are the same rotation, so the sign is dropped; the cap at 1
    // keeps rounding from making acos return NaN.
    const float cosine = std::min(std::abs(glm::dot(from, to)), 1.0f);
    // The dot product is the cosine of half the angle: 0.7071 gives 45, doubled to 90 degrees.
    // With maxDegrees 30, slerp then goes a third of the way.
    const float angle = glm::degrees(2.0f * std::acos(cosine));
    if (angle <= maxDegrees || angle < 1e-4f) {
        return to;
    }
    return glm::slerp(from, to, maxDegrees / angle);
}

glm::quat Transform::FromEulerDegrees(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

glm::vec3 Transform::EulerDegrees(glm::quat rotation) {
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
    // The angles come out as yaw, pitch, roll but are returned as x = pitch, y = yaw, z = roll.
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), yaw, pitch, roll);
    return {WrapDegrees(glm::degrees(pitch)), WrapDegrees(glm::degrees(yaw)),
            WrapDegrees(glm::degrees(roll))};
}

}  // namespace engine
