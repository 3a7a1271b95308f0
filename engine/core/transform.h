#pragma once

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
class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& other) = default;
    Transform& operator=(const Transform& other) = default;

    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 position) { localPosition_ = position; }
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 scale) { localScale_ = scale; }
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

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;
    // Directions are rotated only; vectors are rotated and scaled.
    glm::vec3 TransformDirection(glm::vec3 localDirection) const;
    glm::vec3 InverseTransformDirection(glm::vec3 worldDirection) const;
    glm::vec3 TransformVector(glm::vec3 localVector) const;

    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);

    // The rotation that looks along `forward` with `up` as near to up as it can be. A zero
    // forward gives the identity; a forward parallel to up picks another up.
    static glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0, 1, 0));
    static glm::quat FromEulerDegrees(glm::vec3 degrees);
    static glm::vec3 EulerDegrees(glm::quat rotation);

private:
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace engine
