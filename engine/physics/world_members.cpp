// How colliders and bodies enter, change inside and leave the Bullet world.
#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace engine::physics {

std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider, glm::vec3 scale);

namespace {

using detail::BodyState;
using detail::ColliderState;

// Keeps the order of the remaining items, which WriteBackPoses relies on for `bodies`. An item
// that is not in the list changes nothing.
template <class T>
void EraseStable(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// The compound itself is unscaled, so the scale goes into the offset: centre (0, 1, 0) at scale
// (2, 3, 2) sits at (0, 3, 0). Rotation belongs to the whole object, hence the identity.
btTransform ChildTransform(const Collider& collider, glm::vec3 scale) {
    return btTransform(btQuaternion::getIdentity(), ToBt(collider.Center() * scale));
}

btTransform ToBtPose(const WorldPose& pose) {
    return btTransform(ToBt(pose.rotation), ToBt(pose.position));
}

// World scales read from rotated matrices wobble in the last bits; a shape is remade only for a
// real change.
bool SameScale(glm::vec3 a, glm::vec3 b) {
    // Relative to `b`, with a floor of 1: a baked scale of 100 allows a difference of 0.001, while
    // 0.5 still allows 0.00001.
    const glm::vec3 tolerance = glm::max(glm::abs(b), glm::vec3(1.0f)) * 1e-5f;
    return glm::all(glm::lessThanEqual(glm::abs(a - b), tolerance));
}

// Exact on purpose: the written pose was read back through PoseOf, so an untouched transform gives
// the same bits, and even a tiny move by other code is noticed.
bool SamePose(const WorldPose& pose, glm::vec3 position, glm::quat rotation) {
    return pose.position == position && pose.rotation == rotation;
}

}  // namespace

// Returns true when the shape was remade. The old shape is freed by the assignment, so a compound
// that held it must drop that child beforehand or replace it straight after, without using it in
// between.
bool PhysicsWorld::Impl::RefreshShape(ColliderState& state, glm::vec3 scale) {
    if (!state.shapeStale && state.shape != nullptr && SameScale(scale, state.bakedScale)) {
        return false;
    }
    state.shape = MakeShape(*state.collider, scale);
    state.shape->setUserPointer(state.collider);
    state.bakedScale = scale;
    state.shapeStale = false;
    return true;
}

void PhysicsWorld::Impl::AddCollider(Collider& collider) {
    auto* state = new ColliderState;
    state->collider = &collider;
    state->layer = collider.Owner().Layer();
    // The slot takes ownership and must be filled before attaching, because RebuildCompound looks
    // up each collider's state through it.
    PhysicsWorldAccess::Slot(collider).Reset(state, [](ColliderState* s) { delete s; });
    ++colliderCount;
    RigidBody* body = collider.Owner().GetComponent<RigidBody>();
    // A body that has not entered the world has no state; the collider then stands alone until
    // AddBody takes it over.
    BodyState* bodyState = body != nullptr ? PhysicsWorldAccess::State(*body) : nullptr;
    if (bodyState != nullptr) {
        AttachToBody(*state, *bodyState);
    } else {
        MakeStandalone(*state);
    }
}

void PhysicsWorld::Impl::RemoveCollider(Collider& collider) {
    ColliderState* state = PhysicsWorldAccess::State(collider);
    if (state == nullptr) {
        // No state means the collider is not in the world, so a repeated removal does nothing.
        return;
    }
    if (state->carrier != nullptr) {
        BodyState& body = *PhysicsWorldAccess::State(*state->carrier);
        // Leaves the list first, so that the rebuild below does not add the departing shape again.
        EraseStable(body.colliders, &collider);
        // The compound must let go of the shape before the shape is freed.
        RebuildCompound(body, SoundPoseOf(state->carrier->GetTransform()).scale);
        ApplyBodySettings(body);
    } else {
        EraseStable(standalone, state);
    }
    PhysicsWorldAccess::Slot(collider).Reset();
    --colliderCount;
}

// Also used for colliders that a leaving body gives back, so it resets the carrier and reuses the
// shape when its baked scale still fits.
void PhysicsWorld::Impl::MakeStandalone(ColliderState& state) {
    state.carrier = nullptr;
    const WorldPose pose = SoundPoseOf(state.collider->GetTransform());
    RefreshShape(state, pose.scale);
    // The wrapper exists to hold the centre offset, which a collision object has no place for.
    // With a single child it needs no bounding tree.
    state.wrapper = std::make_unique<btCompoundShape>(false, 1);
    state.wrapper->addChildShape(ChildTransform(*state.collider, pose.scale), state.shape.get());
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(state.wrapper.get());
    object->setWorldTransform(ToBtPose(pose));
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // Read again because a collider carried by a body does not follow layer changes; SyncBody
    // tracks the layer on the body's state.
    state.layer = state.collider->Owner().Layer();
    state.object = WorldObject(world, std::move(object), GroupOf(state.layer), MaskOf(state.layer));
    standalone.push_back(&state);
}

void PhysicsWorld::Impl::AttachToBody(ColliderState& state, BodyState& body) {
    // A fresh state has no world object yet. For one that stood alone, the object goes before the
    // wrapper it points to.
    if (state.carrier == nullptr && state.object.Get() != nullptr) {
        EraseStable(standalone, &state);
        state.object = WorldObject();
        state.wrapper.reset();
    }
    state.carrier = body.body;
    body.colliders.push_back(state.collider);
    RebuildCompound(body, SoundPoseOf(body.body->GetTransform()).scale);
    ApplyBodySettings(body);
}

// Empties the compound before refreshing, since RefreshShape may free a shape it still points to.
// Taking children from the end avoids reordering the rest. Mass and inertia are not touched, so
// callers whose body stays in the world follow up with ApplyBodySettings.
void PhysicsWorld::Impl::RebuildCompound(BodyState& body, glm::vec3 scale) {
    while (body.compound->getNumChildShapes() > 0) {
        body.compound->removeChildShapeByIndex(body.compound->getNumChildShapes() - 1);
    }
    for (Collider* collider : body.colliders) {
        ColliderState& state = *PhysicsWorldAccess::State(*collider);
        RefreshShape(state, scale);
        body.compound->addChildShape(ChildTransform(*collider, scale), state.shape.get());
    }
    body.shapeStale = false;
}

// Applies a shape change at once instead of at the next step. The single box update lets queries
// made before that step find the new extent.
void PhysicsWorld::Impl::Reshape(ColliderState& state) {
    if (state.carrier != nullptr) {
        BodyState& body = *PhysicsWorldAccess::State(*state.carrier);
        RebuildCompound(body, SoundPoseOf(state.carrier->GetTransform()).scale);
        ApplyBodySettings(body);
    } else {
        SyncStandalone(state);
    }
    world.updateSingleAabb(state.carrier != nullptr
                               ? PhysicsWorldAccess::State(*state.carrier)->object.Get()
                               : state.object.Get());
}

void PhysicsWorld::Impl::AddBody(RigidBody& body) {
    // Read before the body gets a state, while these are still the values kept from outside the
    // world; they are handed to Bullet at the end.
    const glm::vec3 velocity = body.Velocity();
    const glm::vec3 angularVelocity = body.AngularVelocity();
    auto* state = new BodyState;
    state->body = &body;
    state->layer = body.Owner().Layer();
    PhysicsWorldAccess::Slot(body).Reset(state, [](BodyState* s) { delete s; });
    state->compound = std::make_unique<btCompoundShape>();
    const WorldPose pose = SoundPoseOf(body.GetTransform());
    btRigidBody::btRigidBodyConstructionInfo info(body.Mass(), nullptr, state->compound.get());
    auto rigid = std::make_unique<btRigidBody>(info);
    rigid->setWorldTransform(ToBtPose(pose));
    // Bullet derives a kinematic body's speed from the gap between these two poses. Left at the
    // origin, a body entering at (10, 0, 0) would seem to cover 10 units in 0.02 s, a speed of
    // 500.
    rigid->setInterpolationWorldTransform(rigid->getWorldTransform());
    rigid->setUserPointer(state);
    state->writtenPosition = pose.position;
    state->writtenRotation = pose.rotation;
    state->object =
        WorldObject(world, std::move(rigid), GroupOf(state->layer), MaskOf(state->layer));
    bodies.push_back(state);
    // Colliders that entered before the body now become its parts.
    for (Collider* collider : body.Owner().GetComponents<Collider>()) {
        // Disabled colliders have no state and are passed over.
        if (ColliderState* colliderState = PhysicsWorldAccess::State(*collider)) {
            if (colliderState->carrier == nullptr) {
                AttachToBody(*colliderState, *state);
            }
        }
    }
    // Needed even after the attachments above: a body without colliders has had no settings
    // applied yet.
    ApplyBodySettings(*state);
    btRigidBody* created = state->object.Body();
    if (!body.IsKinematic()) {
        created->setLinearVelocity(ToBt(velocity));
        created->setAngularVelocity(ToBt(angularVelocity));
    }
    // Joints may have been waiting for this body to enter.
    ConnectWaitingJoints();
}

// The order matters: joints go while the Bullet body they refer to still exists, velocities are
// saved before the state is freed so that AddBody can restore them, and the compound is emptied
// before MakeStandalone may replace shapes it points to.
void PhysicsWorld::Impl::RemoveBody(RigidBody& body) {
    BodyState* state = PhysicsWorldAccess::State(body);
    if (state == nullptr) {
        return;
    }
    // Joints let go of the body before it leaves.
    DisconnectJointsOf(*state->object.Body());
    PhysicsWorldAccess::StoreVelocities(body, ToGlm(state->object.Body()->getLinearVelocity()),
                                        ToGlm(state->object.Body()->getAngularVelocity()));
    state->object.Remove();
    EraseStable(bodies, state);
    // Colliders still enabled stand alone again.
    std::vector<Collider*> parts;
    parts.swap(state->colliders);
    // `colliders` is empty after the swap, so this just clears the compound and the scale has no
    // effect.
    RebuildCompound(*state, glm::vec3(1.0f));
    for (Collider* collider : parts) {
        MakeStandalone(*PhysicsWorldAccess::State(*collider));
    }
    PhysicsWorldAccess::Slot(body).Reset();
}

// Brings the Bullet body in line with the component's settings and its current shapes. Safe to
// repeat, but it wakes a sleeping dynamic body each time.
void PhysicsWorld::Impl::ApplyBodySettings(BodyState& state) {
    const RigidBody& body = *state.body;
    btRigidBody& rigid = *state.object.Body();
    // Out of the world during the change, because Bullet sorts bodies into moving and static, and
    // hands out gravity, when they are added.
    state.object.Remove();
    if (body.IsKinematic()) {
        rigid.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body must not fall asleep, or moves of its transform would stop reaching
        // what it touches.
        rigid.setActivationState(DISABLE_DEACTIVATION);
        rigid.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    } else {
        // Let go by the code that moved it: the speed the simulation gave the kinematic body
        // from its transform's moves is not the body's own, so it starts at rest.
        if (rigid.isKinematicObject()) {
            rigid.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
            rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
        }
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (state.compound->getNumChildShapes() > 0) {
            state.compound->calculateLocalInertia(body.Mass(), inertia);
        } else {
            // Without shapes there is nothing to compute from, and Bullet takes zero inertia as a
            // body that cannot turn. A mass of 10 gets 1 on each axis.
            inertia = btVector3(1.0f, 1.0f, 1.0f) * (0.1f * body.Mass());
        }
        rigid.setMassProps(body.Mass(), inertia);
        rigid.setCollisionFlags(rigid.getCollisionFlags() &
                                ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Forced because the plain setter does not leave DISABLE_DEACTIVATION, which the kinematic
        // branch sets.
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0.0f);
    }
    const int gravityFlag = BT_DISABLE_WORLD_GRAVITY;
    rigid.setFlags(body.UseGravity() ? rigid.getFlags() & ~gravityFlag
                                     : rigid.getFlags() | gravityFlag);
    rigid.setDamping(body.Drag(), body.AngularDrag());
    // The world-space tensor is derived from the local inertia and does not follow setMassProps by
    // itself.
    rigid.updateInertiaTensor();
    state.object.Reinsert(GroupOf(state.layer), MaskOf(state.layer));
    // Adding a flagged body skips the world's gravity but leaves any earlier value in place, so it
    // is cleared here.
    if (!body.UseGravity()) {
        rigid.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
}

void PhysicsWorld::Impl::SyncStandalone(ColliderState& state) {
    const WorldPose pose = PoseOf(state.collider->GetTransform());
    if (!AcceptPose(pose, *state.collider, state.badPoseReported)) {
        return;
    }
    // The child offset is renewed together with the shape, so a changed centre takes effect when
    // the shape is marked stale or the scale changes.
    if (RefreshShape(state, pose.scale)) {
        state.wrapper->removeChildShapeByIndex(0);
        state.wrapper->addChildShape(ChildTransform(*state.collider, pose.scale),
                                     state.shape.get());
    }
    state.object.Get()->setWorldTransform(ToBtPose(pose));
    const int layer = state.collider->Owner().Layer();
    if (layer != state.layer) {
        state.layer = layer;
        state.object.Reinsert(GroupOf(layer), MaskOf(layer));
    }
}

void PhysicsWorld::Impl::SyncBody(BodyState& state) {
    const WorldPose pose = PoseOf(state.body->GetTransform());
    if (!AcceptPose(pose, *state.body, state.badPoseReported)) {
        return;
    }
    // One changed part is enough to rebuild the whole compound, since all parts share the body's
    // scale and its inertia depends on each of them.
    bool reshaped = state.shapeStale;
    for (Collider* collider : state.colliders) {
        const ColliderState& part = *PhysicsWorldAccess::State(*collider);
        reshaped = reshaped || part.shapeStale || !SameScale(pose.scale, part.bakedScale);
    }
    if (reshaped) {
        RebuildCompound(state, pose.scale);
        ApplyBodySettings(state);
        // The joints' frames hold the anchors at the old scale: they are made again, with the
        // anchors as stored, once every body has its pose for this step.
        DisconnectJointsOf(*state.object.Body());
    }
    btRigidBody& rigid = *state.object.Body();
    if (state.body->IsKinematic()) {
        // The interpolation pose stays at the last step's, so the body moves with the speed of
        // its transform and pushes what it meets.
        rigid.setWorldTransform(ToBtPose(pose));
    } else if (!SamePose(pose, state.writtenPosition, state.writtenRotation)) {
        // A jump, not a motion: moving the interpolation pose along keeps the distance from
        // counting as travel. The body is woken because its surroundings may have changed, and the
        // pose is recorded so that a second sync before the next step does not treat the same move
        // as new.
        rigid.setWorldTransform(ToBtPose(pose));
        rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
        rigid.activate(true);
        state.writtenPosition = pose.position;
        state.writtenRotation = pose.rotation;
    }
    const int layer = state.body->Owner().Layer();
    if (layer != state.layer) {
        state.layer = layer;
        // Groups and masks are given on insertion, so a new layer takes effect by inserting the
        // body again.
        state.object.Reinsert(GroupOf(layer), MaskOf(layer));
    }
}

}  // namespace engine::physics
