#pragma once

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/private_state.h"
#include "engine/core/ref.h"

namespace engine::physics {

class RigidBody;
struct PhysicsWorldAccess;

namespace detail {
struct JointState;
}

// Holds the rigid body on its own object to another body (or to a point of the world). The
// joint acts while it is enabled and both bodies are in the world; it is made again whenever one
// of its settings changes. Anchors are kept exactly as set: nothing recomputes them when a body's
// scale changes, so a body scaled after its anchors were authored keeps the authored anchors (set
// them again to take the new scale).
class Joint : public Behaviour {
public:
    ~Joint() override;

    // Null holds the body to the world. A joint whose connected body was destroyed stops acting
    // (it does not pin its body to the world instead).
    RigidBody* ConnectedBody() const;
    void SetConnectedBody(RigidBody* body);
    // In the object's local space (its world scale applies).
    glm::vec3 Anchor() const { return anchor_; }
    void SetAnchor(glm::vec3 anchor);
    // In the connected body's local space, or world space without a connected body.
    glm::vec3 ConnectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(glm::vec3 anchor);
    // The hinge axis, or the cone's twist axis, in the object's local space; not zero.
    glm::vec3 Axis() const { return axis_; }
    void SetAxis(glm::vec3 axis);
    // Whether the two bodies still collide with each other.
    bool EnableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);
    // True while the joint acts in the simulation.
    bool IsActing() const;

protected:
    Joint() = default;
    Joint(const Joint&) = default;
    Joint& operator=(const Joint&) = default;

    void SettingsChanged();

private:
    friend struct PhysicsWorldAccess;

    void OnObjectEnabled() final;
    void OnObjectDisabled() final;
    // True when a connected body was set and is gone.
    bool LostConnectedBody() const;

    Ref<RigidBody> connectedBody_;
    bool hasConnectedBody_ = false;
    glm::vec3 anchor_{0.0f};
    glm::vec3 connectedAnchor_{0.0f};
    glm::vec3 axis_{1.0f, 0.0f, 0.0f};
    bool enableCollision_ = false;
    PrivateState<detail::JointState> state_;
};

// Turns about one axis, within limits (degrees) when they are used.
class HingeJoint final : public Joint {
public:
    bool UseLimits() const { return useLimits_; }
    float MinAngle() const { return minAngle_; }
    float MaxAngle() const { return maxAngle_; }
    // Refused unless both are finite and min <= max.
    void SetLimits(bool use, float minDegrees, float maxDegrees);

private:
    bool useLimits_ = false;
    float minAngle_ = 0.0f;
    float maxAngle_ = 0.0f;
};

// Swings within a cone around the axis and twists about it, each within its span (degrees).
class ConeTwistJoint final : public Joint {
public:
    float SwingSpan1() const { return swingSpan1_; }
    float SwingSpan2() const { return swingSpan2_; }
    float TwistSpan() const { return twistSpan_; }
    void SetSpans(float swing1Degrees, float swing2Degrees, float twistDegrees);

private:
    float swingSpan1_ = 45.0f;
    float swingSpan2_ = 45.0f;
    float twistSpan_ = 20.0f;
};

}  // namespace engine::physics
