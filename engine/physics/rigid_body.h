#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/private_state.h"

namespace engine::physics {

struct PhysicsWorldAccess;

namespace detail {
struct BodyState;
}

// How a push is applied: a force or acceleration acts over the next step (and adds up with
// others until then), an impulse or velocity change acts at once. The acceleration and velocity
// change forms ignore the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A body moved by the simulation, made of the enabled colliders on its own object. A kinematic
// body is moved by its transform and pushes dynamic bodies without being pushed. Settings made
// while the body is out of the world are kept and apply when it enters; pushes are dropped.
class RigidBody : public Behaviour {
public:
    RigidBody() = default;
    RigidBody(const RigidBody&) = default;
    RigidBody& operator=(const RigidBody&) = default;
    ~RigidBody() override;

    float Mass() const { return mass_; }
    // Refused (error line) unless finite and above 0.
    void SetMass(float mass);
    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    // Linear and angular damping, each a fraction of the velocity taken away per second, 0 to 1.
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    // Radians per second about each world axis.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 velocity);

    // The pose in the simulation (the transform's pose outside it).
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // Moves the body and its transform at once.
    void SetPosition(glm::vec3 position);
    void SetRotation(glm::quat rotation);

    // Pushes at the centre of mass; a kinematic body ignores them. Bad numbers are refused.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    // A push away from `position` on the line to the centre of mass, whose strength fades
    // linearly from `force` at the position to 0 at `radius` from it (0 means no limit). A
    // positive `upwardsModifier` moves the explosion's centre that far down, lifting the bodies.
    void AddExplosionForce(float force, glm::vec3 position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // True while the simulation has put the body to rest.
    bool IsSleeping() const;
    void WakeUp();

private:
    friend struct PhysicsWorldAccess;

    void OnObjectEnabled() final;
    void OnObjectDisabled() final;

    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    PrivateState<detail::BodyState> state_;
};

}  // namespace engine::physics
