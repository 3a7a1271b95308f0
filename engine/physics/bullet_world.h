#pragma once

// The Bullet side of the physics world. Only the physics sources include this header.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {
class Transform;
}

namespace engine::physics {

// A world pose read from a transform's matrix.
struct WorldPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};
WorldPose PoseOf(const Transform& transform);
bool IsFinite(const WorldPose& pose);
// The pose, or the identity pose when the transform holds a NaN or an infinity.
WorldPose SoundPoseOf(const Transform& transform);

inline btVector3 ToBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// An orthonormal basis whose column `axisColumn` is `axis`: a joint's frame, whose hinge axis is
// its third column and whose cone's twist axis is its first.
btMatrix3x3 BasisAlong(const btVector3& axis, int axisColumn);

// A collision object registered in a world for as long as this skin lives: removed from the
// world before it is freed, whichever way the owner goes.
class WorldObject {
public:
    WorldObject() = default;
    WorldObject(btDiscreteDynamicsWorld& world, std::unique_ptr<btCollisionObject> object,
                int group, int mask);
    WorldObject(WorldObject&& other) noexcept { *this = std::move(other); }
    WorldObject& operator=(WorldObject&& other) noexcept;
    ~WorldObject() { Release(); }

    btCollisionObject* Get() const { return object_.get(); }
    btRigidBody* Body() const { return btRigidBody::upcast(object_.get()); }
    // Takes the object out of the world and back in, with a new filter (the world keeps the
    // filter of an object only from its insertion).
    void Reinsert(int group, int mask);
    void Remove();

private:
    void Insert(int group, int mask);
    void Release();

    btDiscreteDynamicsWorld* world_ = nullptr;
    std::unique_ptr<btCollisionObject> object_;
    bool inWorld_ = false;
};

// A constraint added to a world for as long as this skin lives.
class WorldConstraint {
public:
    WorldConstraint() = default;
    WorldConstraint(btDiscreteDynamicsWorld& world, std::unique_ptr<btTypedConstraint> constraint,
                    bool bodiesCollide);
    WorldConstraint(WorldConstraint&& other) noexcept { *this = std::move(other); }
    WorldConstraint& operator=(WorldConstraint&& other) noexcept;
    ~WorldConstraint() { Release(); }

    btTypedConstraint* Get() const { return constraint_.get(); }
    bool Involves(const btRigidBody* body) const;

private:
    void Release();

    btDiscreteDynamicsWorld* world_ = nullptr;
    std::unique_ptr<btTypedConstraint> constraint_;
};

namespace detail {

struct JointState {
    Joint* joint = nullptr;
    WorldConstraint constraint;
};

struct ColliderState {
    Collider* collider = nullptr;
    // The shape at the dimensions the collider had, scaled by `bakedScale`; its user pointer is
    // the collider, which is how a hit finds its collider.
    std::unique_ptr<btCollisionShape> shape;
    glm::vec3 bakedScale{0.0f};
    bool shapeStale = true;
    // The body that carries it; otherwise `object` holds it alone, inside `wrapper`.
    RigidBody* carrier = nullptr;
    std::unique_ptr<btCompoundShape> wrapper;
    WorldObject object;
    int layer = 0;
    bool badPoseReported = false;
};

struct BodyState {
    RigidBody* body = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    WorldObject object;
    std::vector<Collider*> colliders;
    int layer = 0;
    bool shapeStale = true;
    bool badPoseReported = false;
    // The pose the simulation last wrote to the transform.
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace detail

// Pairs form between colliders whose layers collide, and never between two that the simulation
// does not move (static colliders and kinematic bodies), which have nothing to resolve.
class LayerPairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);

    PhysicsWorld& owner;
    LayerPairFilter pairFilter;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    // In the order they entered; dynamic bodies write their poses in this order.
    std::vector<detail::ColliderState*> standalone;
    std::vector<detail::BodyState*> bodies;
    std::vector<detail::JointState*> joints;
    std::size_t colliderCount = 0;

    int GroupOf(int layer) const { return static_cast<int>(1u << layer); }
    int MaskOf(int layer) const { return static_cast<int>(owner.matrix_.MaskOf(layer)); }

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);

    void AttachToBody(detail::ColliderState& state, detail::BodyState& body);
    void MakeStandalone(detail::ColliderState& state);
    // Remakes the collider's shape for the scale; true when it changed.
    bool RefreshShape(detail::ColliderState& state, glm::vec3 scale);
    void RebuildCompound(detail::BodyState& body, glm::vec3 scale);
    // Puts a collider whose dimensions changed into the world at its new shape.
    void Reshape(detail::ColliderState& state);
    void ApplyBodySettings(detail::BodyState& body);

    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    // Makes the joint's constraint when both its bodies are in the world and it has none.
    void Connect(detail::JointState& state);
    void DisconnectJointsOf(const btRigidBody& body);
    void ConnectWaitingJoints();

    // False (with one error line per object until its pose is sound again) for a pose the
    // simulation must not take.
    bool AcceptPose(const WorldPose& pose, const Component& component, bool& reported);
    void SyncStandalone(detail::ColliderState& state);
    void SyncBody(detail::BodyState& body);
    void SyncAll();
    void WriteBackPoses();
    void ReinsertAll();
};

// The one door from the components to their states.
struct PhysicsWorldAccess {
    static detail::ColliderState* State(const Collider& collider) { return collider.state_.Get(); }
    static PrivateState<detail::ColliderState>& Slot(Collider& collider) { return collider.state_; }
    static detail::BodyState* State(const RigidBody& body) { return body.state_.Get(); }
    static detail::JointState* State(const Joint& joint) { return joint.state_.Get(); }
    static PrivateState<detail::JointState>& Slot(Joint& joint) { return joint.state_; }
    static bool LostConnectedBody(const Joint& joint) { return joint.LostConnectedBody(); }
    static PrivateState<detail::BodyState>& Slot(RigidBody& body) { return body.state_; }
    // Keeps a body's velocities while it is out of the world.
    static void StoreVelocities(RigidBody& body, glm::vec3 linear, glm::vec3 angular) {
        body.velocity_ = linear;
        body.angularVelocity_ = angular;
    }
    static PhysicsWorld::Impl& WorldOf(Runtime& runtime) {
        return *PhysicsWorld::Of(runtime).impl_;
    }
};

// Whether `point` lies inside the collider's shape as it stands in the simulation.
bool ColliderContains(const detail::ColliderState& state, const btVector3& point);
// The collider a hit on `object` belongs to; `childIndex` is the compound child, or -1.
Collider* ColliderOfHit(const btCollisionObject& object, int childIndex);

}  // namespace engine::physics
