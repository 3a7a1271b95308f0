/*
 * Drives the Bullet simulation once per physics phase and carries poses both ways between it and
 * the scene's transforms. Step() first pulls poses in through SyncAll, then connects waiting
 * joints, steps Bullet and writes the results back. The shared state sits in Impl: the
 * `standalone` list of colliders without a body and the `bodies` list, whose order is also the
 * write-back order. The pose helpers split a matrix into position, rotation and scale, and keep
 * non-finite numbers away from Bullet.
 */
#include "engine/physics/physics_world.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/number_check.h"
#include "engine/core/runtime.h"
#include "engine/physics/bullet_world.h"

namespace engine::physics {

// Each basis column's length is that axis's scale, and dividing by it leaves pure rotation.
// Columns of length 2, 0 and 1 give scale (2, 0, 1) and set `flattened`, as the second cannot be
// normalized. A NaN length also fails the comparison, but stays in `scale`, where IsFinite finds
// it.
WorldPose PoseOf(const Transform& transform) {
    const glm::mat4 matrix = transform.LocalToWorldMatrix();
    WorldPose pose;
    pose.position = glm::vec3(matrix[3]);
    glm::mat3 basis(matrix);
    bool flattened = false;
    for (int axis = 0; axis < 3; ++axis) {
        pose.scale[axis] = glm::length(basis[axis]);
        if (pose.scale[axis] > 1e-12f) {
            basis[axis] /= pose.scale[axis];
        } else {
            flattened = true;
        }
    }
    // A scale of zero on some axis leaves no rotation in the matrix; the hierarchy still has it.
    pose.rotation = flattened ? transform.Rotation() : glm::normalize(glm::quat_cast(basis));
    return pose;
}

// Bullet asks this callback in place of its own group and mask test, so that test is done here
// too, in both directions.
bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
        return false;
    }
    const auto* first = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* second = static_cast<const btCollisionObject*>(b->m_clientObject);
    return !(first->isStaticOrKinematicObject() && second->isStaticOrKinematicObject());
}

bool IsFinite(const WorldPose& pose) {
    const auto finite = [](glm::vec3 v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    return finite(pose.position) && finite(pose.scale) && std::isfinite(pose.rotation.w) &&
           finite(glm::vec3(pose.rotation.x, pose.rotation.y, pose.rotation.z));
}

// For code that must build something now and has no earlier pose to keep. One bad number replaces
// the whole pose, not just the bad part; the per-step syncs use AcceptPose instead.
WorldPose SoundPoseOf(const Transform& transform) {
    const WorldPose pose = PoseOf(transform);
    return IsFinite(pose) ? pose : WorldPose{};
}

bool PhysicsWorld::Impl::AcceptPose(const WorldPose& pose, const Component& component,
                                    bool& reported) {
    if (IsFinite(pose)) {
        reported = false;
        return true;
    }
    // Reported once until the pose is finite again; the physics world keeps the last pose.
    if (!reported) {
        reported = true;
        (void)(AcceptNumber(component, "world position", pose.position) &&
               AcceptNumber(component, "world rotation", pose.rotation) &&
               AcceptNumber(component, "world scale", pose.scale));
    }
    return false;
}

PhysicsWorld::Impl::Impl(PhysicsWorld& owner) : owner(owner) {
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    world.getPairCache()->setOverlapFilterCallback(&pairFilter);
}

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime), impl_(std::make_unique<Impl>(*this)) {
    // `phaseConnection_` is the last member, so it is destroyed before `impl_`, which the callback
    // uses.
    phaseConnection_ = runtime_.Phases().Add(FramePhase::PhysicsSimulation, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Runtime& runtime) {
    return runtime.Service<PhysicsWorld>();
}

glm::vec3 PhysicsWorld::Gravity() const {
    return ToGlm(impl_->world.getGravity());
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        runtime_.Log().Error("PhysicsWorld.SetGravity: the gravity must be finite");
        return;
    }
    impl_->world.setGravity(ToBt(gravity));
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    // Checked before the comparison below: Collide() is false for layer 40, so a call with
    // `collide` false would otherwise return with no error line.
    if (a < 0 || a >= LayerCollisionMatrix::kLayerCount || b < 0 ||
        b >= LayerCollisionMatrix::kLayerCount) {
        runtime_.Log().Error(
            fmt::format("PhysicsWorld.SetLayerCollision: no layer {} or {} (0 to 31)", a, b));
        return;
    }
    if (matrix_.Collide(a, b) == collide) {
        return;
    }
    matrix_.SetCollide(a, b, collide);
    impl_->ReinsertAll();
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncAll();
    // Setting a world transform leaves the broadphase box where it was, and Bullet's queries start
    // from those boxes.
    impl_->world.updateAabbs();
}

std::size_t PhysicsWorld::ColliderCount() const {
    return impl_->colliderCount;
}

std::size_t PhysicsWorld::BodyCount() const {
    return impl_->bodies.size();
}

void PhysicsWorld::Step() {
    impl_->SyncAll();
    // Comes after SyncAll, which may have dropped joints of reshaped bodies and has now given the
    // bodies their poses.
    impl_->ConnectWaitingJoints();
    // With zero substeps Bullet advances by exactly the given time in one step and carries no
    // remainder over.
    impl_->world.stepSimulation(Time::kFixedDeltaTime, 0, Time::kFixedDeltaTime);
    impl_->WriteBackPoses();
}

void PhysicsWorld::Impl::ReinsertAll() {
    for (detail::ColliderState* state : standalone) {
        state->object.Reinsert(GroupOf(state->layer), MaskOf(state->layer));
    }
    for (detail::BodyState* body : bodies) {
        body->object.Reinsert(GroupOf(body->layer), MaskOf(body->layer));
        ApplyBodySettings(*body);
    }
}

void PhysicsWorld::Impl::SyncAll() {
    for (detail::ColliderState* state : standalone) {
        SyncStandalone(*state);
    }
    for (detail::BodyState* body : bodies) {
        SyncBody(*body);
    }
}

void PhysicsWorld::Impl::WriteBackPoses() {
    for (detail::BodyState* body : bodies) {
        btRigidBody* rigid = body->object.Body();
        // A kinematic body follows its transform, so nothing is written back; a sleeping one has
        // not moved.
        if (body->body->IsKinematic() || !rigid->isActive()) {
            continue;
        }
        const btTransform& pose = rigid->getWorldTransform();
        Transform& transform = body->body->GetTransform();
        transform.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        // Read back, so that the next step tells the simulation's own writes from moves made by
        // others exactly.
        const WorldPose written = PoseOf(transform);
        body->writtenPosition = written.position;
        body->writtenRotation = written.rotation;
    }
}

}  // namespace engine::physics
