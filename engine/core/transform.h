#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {

// Position, rotation and scale of a scene object, relative to its parent. Every object has one.
//
// Axes: +X right, +Y up, +Z forward. Euler angles are in degrees and apply roll about Z first,
// then pitch about X, then yaw about Y (the rotation is Y * X * Z); read back, each angle lies in
// [0, 360).
//
// The world pose is cached: a change of the local pose, or a new parent, marks the transform and
// its subtree stale, and the next read rebuilds what is stale, from the root down.
class Transform : public Component {
public:
    Transform() = default;
    // A copy takes the local pose only; its world pose is worked out under its own parent.
    Transform(const Transform& other);
    Transform& operator=(const Transform& other);

    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 position);
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 scale);
    glm::vec3 LocalEulerAngles() const { return EulerDegrees(localRotation_); }
    void SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(FromEulerDegrees(degrees)); }

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 EulerAngles() const { return EulerDegrees(Rotation()); }
    void SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEulerDegrees(degrees)); }
    // The world scale, ignoring any shear a rotated parent with non-uniform scale would add.
    glm::vec3 LossyScale() const;
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    void SetForward(glm::vec3 forward) { SetRotation(LookRotation(forward)); }
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = glm::vec3(0, 1, 0));

    const glm::mat4& LocalToWorldMatrix() const { return World().matrix; }
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;
    // Directions are rotated only; vectors are rotated and scaled.
    glm::vec3 TransformDirection(glm::vec3 localDirection) const;
    glm::vec3 InverseTransformDirection(glm::vec3 worldDirection) const;
    glm::vec3 TransformVector(glm::vec3 localVector) const;

    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);

    // Differs from an earlier value of the same transform whenever the world pose may have
    // changed since then (its own local pose, an ancestor's, or its parent), so layout and
    // rendering redo their work only when it moved.
    std::uint64_t WorldVersion() const;

    // The rotation that looks along `forward` with `up` as near to up as it can be. A zero
    // forward gives the identity; a forward parallel to up picks another up.
    static glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0, 1, 0));
    static glm::quat FromEulerDegrees(glm::vec3 degrees);
    static glm::vec3 EulerDegrees(glm::quat rotation);
    // Turns `from` towards `to` by at most `maxDegrees` (all the way when it is nearer).
    static glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees);

private:
    friend class SceneObject;

    struct WorldPose {
        glm::mat4 matrix{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 lossyScale{1.0f};
    };

    // The cached world pose, rebuilt first if stale.
    const WorldPose& World() const;
    // Marks this transform and its subtree stale. A stale transform's descendants are all stale
    // (reading one rebuilds its ancestors too), so the walk stops at one it finds stale.
    void WorldChanged();

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable WorldPose world_;
    mutable bool worldStale_ = true;
    std::uint64_t worldVersion_ = 0;
};

}  // namespace engine
