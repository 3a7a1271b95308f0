/*
 * Builds Bullet constraints from joint components and ties each one's life to a WorldConstraint.
 * An enabled joint has a state in the world's list, but its constraint stays empty while a body it
 * needs is missing. DisconnectJointsOf empties the constraints of a body, and ConnectWaitingJoints
 * tries the empty ones again. A changed setting drops the constraint and connects anew, so Connect
 * is the single place where settings reach Bullet.
 */
#include "engine/physics/joint.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/number_check.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bullet_world.h"

namespace engine::physics {

namespace {

float Radians(float degrees) {
    return degrees * SIMD_PI / 180.0f;
}

}  // namespace

// Completes the axis to a right-handed basis, for which the axis must have unit length. An axis
// column other than 2 is treated as 0. setValue takes its numbers row by row, so the three vectors
// are interleaved to become columns.
btMatrix3x3 BasisAlong(const btVector3& axis, int axisColumn) {
    btVector3 p;
    btVector3 q;
    btPlaneSpace1(axis, p, q);
    const btVector3 third = axis.cross(p);
    btMatrix3x3 basis;
    if (axisColumn == 2) {
        basis.setValue(p.x(), third.x(), axis.x(), p.y(), third.y(), axis.y(), p.z(), third.z(),
                       axis.z());
    } else {
        basis.setValue(axis.x(), p.x(), third.x(), axis.y(), p.y(), third.y(), axis.z(), p.z(),
                       third.z());
    }
    return basis;
}

WorldConstraint::WorldConstraint(btDiscreteDynamicsWorld& world,
                                 std::unique_ptr<btTypedConstraint> constraint, bool bodiesCollide)
    : world_(&world), constraint_(std::move(constraint)) {
    // Bullet's flag disables collisions between the linked bodies, hence the negation. The world
    // keeps a plain pointer; ownership stays here.
    world_->addConstraint(constraint_.get(), !bodiesCollide);
}

WorldConstraint& WorldConstraint::operator=(WorldConstraint&& other) noexcept {
    if (this != &other) {
        // The old constraint must leave the world before the next lines replace it, or the world
        // would keep a pointer to freed memory.
        Release();
        world_ = other.world_;
        constraint_ = std::move(other.constraint_);
        other.world_ = nullptr;
    }
    return *this;
}

bool WorldConstraint::Involves(const btRigidBody* body) const {
    return constraint_ != nullptr &&
           (&constraint_->getRigidBodyA() == body || &constraint_->getRigidBodyB() == body);
}

// Removal comes before the reset for the world's sake. Both members end up null, so a second call
// does nothing.
void WorldConstraint::Release() {
    if (constraint_ != nullptr && world_ != nullptr) {
        world_->removeConstraint(constraint_.get());
    }
    constraint_.reset();
    world_ = nullptr;
}

void PhysicsWorld::Impl::AddJoint(Joint& joint) {
    auto* state = new detail::JointState;
    state->joint = &joint;
    // The joint's slot owns the state and frees it through this deleter; the list below only
    // points to it.
    PhysicsWorldAccess::Slot(joint).Reset(state, [](detail::JointState* s) { delete s; });
    joints.push_back(state);
    Connect(*state);
}

void PhysicsWorld::Impl::RemoveJoint(Joint& joint) {
    detail::JointState* state = PhysicsWorldAccess::State(joint);
    if (state == nullptr) {
        return;
    }
    // Leaves the list before the slot frees the state, so the list holds no dangling pointer. The
    // state's WorldConstraint takes the constraint out of the world as it is destroyed.
    joints.erase(std::remove(joints.begin(), joints.end(), state), joints.end());
    PhysicsWorldAccess::Slot(joint).Reset();
}

// A Bullet constraint refers to its bodies, so it has to go before a body does. Joints on other
// objects that connect to this body are caught too. The states stay listed, ready for
// ConnectWaitingJoints.
void PhysicsWorld::Impl::DisconnectJointsOf(const btRigidBody& body) {
    for (detail::JointState* state : joints) {
        if (state->constraint.Involves(&body)) {
            state->constraint = WorldConstraint();
        }
    }
}

void PhysicsWorld::Impl::ConnectWaitingJoints() {
    for (detail::JointState* state : joints) {
        if (state->constraint.Get() == nullptr) {
            Connect(*state);
        }
    }
}

// Returns without a constraint when a body is not ready, leaving the joint waiting. An early
// return does not touch state.constraint, so callers pass a state whose constraint is empty.
void PhysicsWorld::Impl::Connect(detail::JointState& state) {
    const Joint& joint = *state.joint;
    const RigidBody* own = joint.Owner().GetComponent<RigidBody>();
    const detail::BodyState* ownState = own != nullptr ? PhysicsWorldAccess::State(*own) : nullptr;
    if (ownState == nullptr) {
        return;
    }
    const RigidBody* other = joint.ConnectedBody();
    // A connected body that has gone reads as null, just like none at all. Without this test the
    // joint would be pinned to the world instead.
    if (PhysicsWorldAccess::LostConnectedBody(joint)) {
        return;
    }
    const detail::BodyState* otherState =
        other != nullptr ? PhysicsWorldAccess::State(*other) : nullptr;
    if (other != nullptr && otherState == nullptr) {
        return;
    }
    btRigidBody& bodyA = *ownState->object.Body();
    // With no connected body, Bullet's shared fixed body stands in. Its pose is taken as the
    // identity and its scale as 1, so the connected anchor is then a point in world space.
    btRigidBody& bodyB =
        otherState != nullptr ? *otherState->object.Body() : btTypedConstraint::getFixedBody();
    const btTransform worldA = bodyA.getWorldTransform();
    const btTransform worldB =
        otherState != nullptr ? bodyB.getWorldTransform() : btTransform::getIdentity();
    // Bullet's body transforms carry no scale, so anchors are scaled by hand: an anchor of (0, 1,
    // 0) on an object scaled by 2 lies at (0, 2, 0) in the body's frame.
    const glm::vec3 scaleA = SoundPoseOf(own->GetTransform()).scale;
    const glm::vec3 scaleB =
        other != nullptr ? SoundPoseOf(other->GetTransform()).scale : glm::vec3(1);

    const bool hinge = dynamic_cast<const HingeJoint*>(&joint) != nullptr;
    btTransform frameA(BasisAlong(ToBt(glm::normalize(joint.Axis())), hinge ? 2 : 0),
                       ToBt(joint.Anchor() * scaleA));
    // The second frame faces the way the first does in the world now; its origin is the
    // connected anchor.
    btTransform frameB(worldB.getBasis().transpose() * worldA.getBasis() * frameA.getBasis(),
                       ToBt(joint.ConnectedAnchor() * scaleB));

    // Both frames point the same way at this moment, so angles are measured from the bodies'
    // relative pose at connection. Making the constraint again later, after a setting change for
    // instance, moves that zero to the pose of that time.
    std::unique_ptr<btTypedConstraint> constraint;
    if (const auto* hingeJoint = dynamic_cast<const HingeJoint*>(&joint)) {
        auto made = std::make_unique<btHingeConstraint>(bodyA, bodyB, frameA, frameB);
        // Without setLimit the hinge turns freely. Limits of -45 and 90 degrees become about
        // -0.785 and 1.571 radians.
        if (hingeJoint->UseLimits()) {
            made->setLimit(Radians(hingeJoint->MinAngle()), Radians(hingeJoint->MaxAngle()));
        }
        constraint = std::move(made);
    } else {
        // Any joint that is not a hinge is taken to be a cone twist joint; the cast is unchecked,
        // so a new kind of joint needs its own branch before this one.
        const auto& cone = static_cast<const ConeTwistJoint&>(joint);
        auto made = std::make_unique<btConeTwistConstraint>(bodyA, bodyB, frameA, frameB);
        made->setLimit(Radians(cone.SwingSpan1()), Radians(cone.SwingSpan2()),
                       Radians(cone.TwistSpan()));
        constraint = std::move(made);
    }
    state.constraint = WorldConstraint(world, std::move(constraint), joint.EnableCollision());
}

Joint::~Joint() = default;

void Joint::OnObjectEnabled() {
    PhysicsWorldAccess::WorldOf(OwningRuntime()).AddJoint(*this);
}

void Joint::OnObjectDisabled() {
    PhysicsWorldAccess::WorldOf(OwningRuntime()).RemoveJoint(*this);
}

// False for an enabled joint that is still waiting for a body.
bool Joint::IsActing() const {
    const detail::JointState* state = state_.Get();
    return state != nullptr && state->constraint.Get() != nullptr;
}

void Joint::SettingsChanged() {
    if (detail::JointState* state = state_.Get()) {
        // Emptied first, so that a joint which can no longer connect does not keep acting with its
        // old settings.
        state->constraint = WorldConstraint();
        PhysicsWorldAccess::WorldOf(OwningRuntime()).Connect(*state);
    }
}

RigidBody* Joint::ConnectedBody() const {
    return connectedBody_.Get();
}

bool Joint::LostConnectedBody() const {
    // The flag remembers that a body was set, which tells a reference that has since become null
    // from a joint meant for the world.
    return hasConnectedBody_ && connectedBody_.Get() == nullptr;
}

void Joint::SetConnectedBody(RigidBody* body) {
    connectedBody_ = body;
    hasConnectedBody_ = body != nullptr;
    SettingsChanged();
}

void Joint::SetAnchor(glm::vec3 anchor) {
    if (AcceptNumber(*this, "anchor", anchor)) {
        anchor_ = anchor;
        SettingsChanged();
    }
}

void Joint::SetConnectedAnchor(glm::vec3 anchor) {
    if (AcceptNumber(*this, "connected anchor", anchor)) {
        connectedAnchor_ = anchor;
        SettingsChanged();
    }
}

void Joint::SetAxis(glm::vec3 axis) {
    if (!AcceptNumber(*this, "axis", axis)) {
        return;
    }
    // Compares the squared length, so axes shorter than about 0.000001 are refused; Connect
    // normalizes the axis and would divide by zero. Longer ones are stored at the length given.
    if (glm::dot(axis, axis) < 1e-12f) {
        OwningRuntime().Log().Error(
            fmt::format("{} on \"{}\": the axis must not be zero", ShortTypeName(), Name()));
        return;
    }
    axis_ = axis;
    SettingsChanged();
}

void Joint::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    SettingsChanged();
}

void HingeJoint::SetLimits(bool use, float minDegrees, float maxDegrees) {
    if (!AcceptNumber(*this, "lower limit", minDegrees) ||
        !AcceptNumber(*this, "upper limit", maxDegrees)) {
        return;
    }
    // Equal limits pass. The order is checked even when limits are being switched off, and a
    // refusal leaves all three settings as they were.
    if (minDegrees > maxDegrees) {
        OwningRuntime().Log().Error(
            fmt::format("HingeJoint on \"{}\": the lower limit {} lies above the upper limit {}",
                        Name(), minDegrees, maxDegrees));
        return;
    }
    useLimits_ = use;
    minAngle_ = minDegrees;
    maxAngle_ = maxDegrees;
    SettingsChanged();
}

void ConeTwistJoint::SetSpans(float swing1Degrees, float swing2Degrees, float twistDegrees) {
    if (!AcceptNumber(*this, "first swing span", swing1Degrees) ||
        !AcceptNumber(*this, "second swing span", swing2Degrees) ||
        !AcceptNumber(*this, "twist span", twistDegrees)) {
        return;
    }
    // Spans are half-widths around the rest pose, so the sign is dropped: -30 is stored as 30.
    swingSpan1_ = std::abs(swing1Degrees);
    swingSpan2_ = std::abs(swing2Degrees);
    twistSpan_ = std::abs(twistDegrees);
    SettingsChanged();
}

}  // namespace engine::physics
