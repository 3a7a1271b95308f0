/*
 * Holds a body's settings and passes them to Bullet while the body is in the world. The fields
 * keep the values set by callers; state_ is filled when the component is enabled and emptied when
 * it is disabled, and the methods test it to choose between the live Bullet body and the fields or
 * transform. Changes to mass, kinematic mode or gravity go through ApplyBodySettings, which
 * reinserts the body, while damping and velocity are set on it directly. Setters check their
 * numbers first, and a refused value changes nothing.
 */
#include "engine/physics/rigid_body.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bullet_world.h"

namespace engine::physics {

namespace {

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

RigidBody::~RigidBody() = default;

void RigidBody::OnObjectEnabled() {
    PhysicsWorldAccess::WorldOf(OwningRuntime()).AddBody(*this);
}

void RigidBody::OnObjectDisabled() {
    PhysicsWorldAccess::WorldOf(OwningRuntime()).RemoveBody(*this);
}

void RigidBody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0.0f) {
        OwningRuntime().Log().Error(fmt::format(
            "RigidBody on \"{}\": the mass must be finite and above 0 (got {})", Name(), mass));
        return;
    }
    mass_ = mass;
    // Without state the field is enough, because AddBody reads it when the body enters. A new mass
    // also needs a new inertia, so the full settings are applied.
    if (state_) {
        PhysicsWorldAccess::WorldOf(OwningRuntime()).ApplyBodySettings(*state_.Get());
    }
}

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) {
        return;
    }
    kinematic_ = kinematic;
    // Switching modes changes mass, collision flags and activation together, which only
    // ApplyBodySettings does in the right order.
    if (state_) {
        PhysicsWorldAccess::WorldOf(OwningRuntime()).ApplyBodySettings(*state_.Get());
    }
}

void RigidBody::SetUseGravity(bool useGravity) {
    if (useGravity_ == useGravity) {
        return;
    }
    useGravity_ = useGravity;
    if (state_) {
        PhysicsWorldAccess::WorldOf(OwningRuntime()).ApplyBodySettings(*state_.Get());
    }
}

void RigidBody::SetDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0.0f || drag > 1.0f) {
        OwningRuntime().Log().Error(
            fmt::format("RigidBody on \"{}\": the drag must lie in [0, 1] (got {})", Name(), drag));
        return;
    }
    drag_ = drag;
    if (state_) {
        // Bullet sets both dampings in one call, so the angular value is passed along unchanged. A
        // drag of 0.5 leaves half of the speed after one second.
        state_.Get()->object.Body()->setDamping(drag_, angularDrag_);
    }
}

void RigidBody::SetAngularDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0.0f || drag > 1.0f) {
        OwningRuntime().Log().Error(fmt::format(
            "RigidBody on \"{}\": the angular drag must lie in [0, 1] (got {})", Name(), drag));
        return;
    }
    angularDrag_ = drag;
    if (state_) {
        state_.Get()->object.Body()->setDamping(drag_, angularDrag_);
    }
}

glm::vec3 RigidBody::Velocity() const {
    // In the world the simulation changes the velocity, so velocity_ is only what was last set or
    // stored; the Bullet body has the current value.
    return state_ ? ToGlm(state_.Get()->object.Body()->getLinearVelocity()) : velocity_;
}

void RigidBody::SetVelocity(glm::vec3 velocity) {
    if (!Finite(velocity)) {
        OwningRuntime().Log().Error(
            fmt::format("RigidBody on \"{}\": the velocity must be finite", Name()));
        return;
    }
    velocity_ = velocity;
    // On a kinematic body the value is only stored, since its motion comes from its transform.
    if (state_ && !kinematic_) {
        btRigidBody& rigid = *state_.Get()->object.Body();
        rigid.setLinearVelocity(ToBt(velocity));
        // Bullet does not integrate a sleeping body, so without waking it the new velocity would
        // have no effect.
        rigid.activate(true);
    }
}

glm::vec3 RigidBody::AngularVelocity() const {
    return state_ ? ToGlm(state_.Get()->object.Body()->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(glm::vec3 velocity) {
    if (!Finite(velocity)) {
        OwningRuntime().Log().Error(
            fmt::format("RigidBody on \"{}\": the angular velocity must be finite", Name()));
        return;
    }
    angularVelocity_ = velocity;
    if (state_ && !kinematic_) {
        btRigidBody& rigid = *state_.Get()->object.Body();
        rigid.setAngularVelocity(ToBt(velocity));
        rigid.activate(true);
    }
}

glm::vec3 RigidBody::Position() const {
    return state_ ? ToGlm(state_.Get()->object.Body()->getWorldTransform().getOrigin())
                  : GetTransform().Position();
}

glm::quat RigidBody::Rotation() const {
    return state_ ? ToGlm(state_.Get()->object.Body()->getWorldTransform().getRotation())
                  : GetTransform().Rotation();
}

void RigidBody::SetPosition(glm::vec3 position) {
    if (!Finite(position)) {
        OwningRuntime().Log().Error(
            fmt::format("RigidBody on \"{}\": the position must be finite", Name()));
        return;
    }
    // The transform must be set first: SyncBody reads the pose from it, sees that it differs from
    // the last written one and moves the Bullet body.
    GetTransform().SetPosition(position);
    if (state_) {
        PhysicsWorldAccess::WorldOf(OwningRuntime()).SyncBody(*state_.Get());
    }
}

void RigidBody::SetRotation(glm::quat rotation) {
    // The dot product is the squared length, so the limit refuses quaternions shorter than about
    // 1e-6, which hold no usable direction.
    if (!std::isfinite(rotation.w) || !Finite(glm::vec3(rotation.x, rotation.y, rotation.z)) ||
        glm::dot(rotation, rotation) < 1e-12f) {
        OwningRuntime().Log().Error(
            fmt::format("RigidBody on \"{}\": the rotation must be finite and not zero", Name()));
        return;
    }
    GetTransform().SetRotation(rotation);
    if (state_) {
        PhysicsWorldAccess::WorldOf(OwningRuntime()).SyncBody(*state_.Get());
    }
}

void RigidBody::AddForce(glm::vec3 force, ForceMode mode) {
    if (!Finite(force)) {
        OwningRuntime().Log().Error(
            fmt::format("RigidBody on \"{}\": the force must be finite", Name()));
        return;
    }
    if (!state_ || kinematic_) {
        return;
    }
    btRigidBody& rigid = *state_.Get()->object.Body();
    // Woken first, because forces on a sleeping body would not move it.
    rigid.activate(true);
    switch (mode) {
        case ForceMode::Force:
            rigid.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass, so multiplying by it here cancels out. With mass 2 and a
            // push of 10, Force accelerates by 5, while Acceleration applies 20 and accelerates by
            // 10.
            rigid.applyCentralForce(ToBt(force * mass_));
            break;
        case ForceMode::Impulse:
            rigid.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            // The same cancelling for impulses: mass 2 and a change of 10 give an impulse of 20,
            // which adds exactly 10 to the speed.
            rigid.applyCentralImpulse(ToBt(force * mass_));
            break;
    }
}

void RigidBody::AddExplosionForce(float force, glm::vec3 position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(force) || !Finite(position) || !std::isfinite(radius) || radius < 0.0f ||
        !std::isfinite(upwardsModifier)) {
        OwningRuntime().Log().Error(fmt::format(
            "RigidBody on \"{}\": the explosion's force, position, radius and lift must be "
            "finite and the radius not negative",
            Name()));
        return;
    }
    if (!state_ || kinematic_) {
        return;
    }
    // Distance and fading are measured from this lowered centre, not from the given position. With
    // a modifier of 1, an explosion right at the body has offset (0, 1, 0) and pushes it straight
    // up.
    const glm::vec3 centre = position - glm::vec3(0.0f, upwardsModifier, 0.0f);
    const glm::vec3 offset = Position() - centre;
    const float distance = glm::length(offset);
    // Beyond the radius the fading below would turn negative and pull the body in.
    if (radius > 0.0f && distance >= radius) {
        return;
    }
    // Force 100 and radius 10 at distance 4 give 100 * (1 - 0.4) = 60. A radius of 0 skips the
    // fading, which also avoids dividing by zero.
    const float strength = radius > 0.0f ? force * (1.0f - distance / radius) : force;
    // At the centre itself there is no direction to normalise, so the push goes up.
    const glm::vec3 direction = distance > 1e-6f ? offset / distance : glm::vec3(0, 1, 0);
    AddForce(direction * strength, mode);
}

bool RigidBody::IsSleeping() const {
    // Bodies outside the world and kinematic bodies are reported as awake.
    return state_ && !kinematic_ && !state_.Get()->object.Body()->isActive();
}

void RigidBody::WakeUp() {
    if (state_) {
        // A kinematic body keeps its DISABLE_DEACTIVATION state here, since Bullet's activate does
        // not replace that state.
        state_.Get()->object.Body()->activate(true);
    }
}

}  // namespace engine::physics
