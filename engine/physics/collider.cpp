/*
 * Turns collider components into Bullet shapes and answers two questions about them: whether a
 * point lies inside, and which collider a hit belongs to. The setters check a value, store it and
 * call ShapeChanged, which marks the collider's state stale and hands it to the physics world to
 * be reshaped. Without a state the value is only stored. Shapes sit as children of a compound,
 * either the carrying body's or the collider's own wrapper, so lookups go through the compound's
 * children.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/number_check.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bullet_world.h"

namespace engine::physics {

namespace {

float MaxAbs(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

// The shape's frame in the world: its object's pose times its place in the compound.
btTransform ShapeWorldTransform(const detail::ColliderState& state) {
    // A carried collider's own object does not place it, so the carrier's object is used. Either
    // object must exist and hold a compound shape, because the cast below is unchecked.
    const btCollisionObject* object = state.carrier != nullptr
                                          ? PhysicsWorldAccess::State(*state.carrier)->object.Get()
                                          : state.object.Get();
    const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        // Children are matched by address, which ties the transform to this collider even when
        // several shapes of the same size share the body.
        if (compound->getChildShape(i) == state.shape.get()) {
            return object->getWorldTransform() * compound->getChildTransform(i);
        }
    }
    return object->getWorldTransform();
}

}  // namespace

// Only dimensions and scale go into the shape. The collider's centre and the user pointer that
// ColliderOfHit reads are not set here. Scale is taken without its sign, since a mirrored
// transform has negative components and Bullet's extents must not be negative.
std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider, glm::vec3 scale) {
    const glm::vec3 absScale = glm::abs(scale);
    std::unique_ptr<btCollisionShape> shape;
    switch (collider.ShapeKind()) {
        case Collider::Kind::Box: {
            const glm::vec3 half =
                static_cast<const BoxCollider&>(collider).Size() * absScale * 0.5f;
            shape = std::make_unique<btBoxShape>(ToBt(half));
            // The margin lies inside a box's extents; keep it within small boxes.
            const float smallest = std::min({half.x, half.y, half.z});
            // Half extents of (0.5, 0.05, 0.5) give a margin of 0.025; a cube with half extents of
            // 0.5 would give 0.25 and is held to 0.04.
            shape->setMargin(std::clamp(smallest * 0.5f, 0.0f, 0.04f));
            break;
        }
        case Collider::Kind::Sphere: {
            const float factor = std::max({absScale.x, absScale.y, absScale.z});
            shape = std::make_unique<btSphereShape>(
                static_cast<const SphereCollider&>(collider).Radius() * factor);
            break;
        }
        case Collider::Kind::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const int axis = static_cast<int>(capsule.Direction());
            const float along = absScale[axis];
            // The radius follows the larger of the two scales across the axis, so the
            // cross-section stays round.
            const float across = MaxAbs(absScale[(axis + 1) % 3], absScale[(axis + 2) % 3]);
            const float radius = capsule.Radius() * across;
            // Bullet's capsule height leaves out the round ends, so both radii are subtracted.
            // Radius 0.5 and height 2 along Y under scale (2, 3, 1) give radius 1 and cylinder 6 -
            // 2 = 4. A height below twice the radius gives 0, a ball.
            const float cylinder = std::max(capsule.Height() * along - 2.0f * radius, 0.0f);
            if (axis == 0) {
                shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            } else if (axis == 1) {
                shape = std::make_unique<btCapsuleShape>(radius, cylinder);
            } else {
                shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            }
            break;
        }
    }
    return shape;
}

// Moves the point into the shape's own frame and tests it there against the scaled dimensions; a
// point exactly on the surface counts as inside. The casts rely on MakeShape having picked the
// shape type from the same ShapeKind.
bool ColliderContains(const detail::ColliderState& state, const btVector3& point) {
    const btVector3 local = ShapeWorldTransform(state).invXform(point);
    const btCollisionShape& shape = *state.shape;
    switch (state.collider->ShapeKind()) {
        case Collider::Kind::Box: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return std::abs(local.x()) <= half.x() && std::abs(local.y()) <= half.y() &&
                   std::abs(local.z()) <= half.z();
        }
        case Collider::Kind::Sphere:
            return local.length2() <=
                   btScalar(std::pow(static_cast<const btSphereShape&>(shape).getRadius(), 2));
        case Collider::Kind::Capsule: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int axis = capsule.getUpAxis();
            // The nearest point on the capsule's core segment: zero across the axis, clamped along
            // it. With radius 0.5 and half height 0.5, a point 0.9 up the axis clamps to 0.5, lies
            // 0.4 away and is inside.
            btVector3 nearest = local;
            for (int i = 0; i < 3; ++i) {
                if (i != axis) {
                    nearest[i] = 0.0f;
                }
            }
            nearest[axis] =
                std::clamp(local[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
            return (local - nearest).length2() <= capsule.getRadius() * capsule.getRadius();
        }
    }
    return false;
}

Collider* ColliderOfHit(const btCollisionObject& object, int childIndex) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        // A compound hit without a valid child index cannot be traced to one collider, so the
        // result is null.
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) {
            return nullptr;
        }
        shape = compound->getChildShape(childIndex);
    }
    return static_cast<Collider*>(shape->getUserPointer());
}

Collider::~Collider() = default;

RigidBody* Collider::AttachedRigidBody() const {
    const detail::ColliderState* state = state_.Get();
    return state != nullptr ? state->carrier : nullptr;
}

void Collider::SetCenter(glm::vec3 center) {
    if (AcceptNumber(*this, "centre", center)) {
        center_ = center;
        ShapeChanged();
    }
}

void Collider::ShapeChanged() {
    if (detail::ColliderState* state = state_.Get()) {
        // Set before Reshape because the baked scale alone cannot reveal a new radius or size at
        // an unchanged scale.
        state->shapeStale = true;
        PhysicsWorldAccess::WorldOf(OwningRuntime()).Reshape(*state);
    }
}

void Collider::OnObjectEnabled() {
    PhysicsWorldAccess::WorldOf(OwningRuntime()).AddCollider(*this);
}

void Collider::OnObjectDisabled() {
    PhysicsWorldAccess::WorldOf(OwningRuntime()).RemoveCollider(*this);
}

void BoxCollider::SetSize(glm::vec3 size) {
    // All three edges are checked before the store, so a refused one leaves the whole old size in
    // place.
    if (AcceptNumber(*this, "size", size.x, NumberRange::AtLeast(0.0f)) &&
        AcceptNumber(*this, "size", size.y, NumberRange::AtLeast(0.0f)) &&
        AcceptNumber(*this, "size", size.z, NumberRange::AtLeast(0.0f))) {
        size_ = size;
        ShapeChanged();
    }
}

void SphereCollider::SetRadius(float radius) {
    if (AcceptNumber(*this, "radius", radius, NumberRange::AtLeast(0.0f))) {
        radius_ = radius;
        ShapeChanged();
    }
}

void CapsuleCollider::SetRadius(float radius) {
    if (AcceptNumber(*this, "radius", radius, NumberRange::AtLeast(0.0f))) {
        radius_ = radius;
        ShapeChanged();
    }
}

void CapsuleCollider::SetHeight(float height) {
    // The height is not compared with the radius here, so the two can be set in any order;
    // MakeShape handles a height that is too short.
    if (AcceptNumber(*this, "height", height, NumberRange::AtLeast(0.0f))) {
        height_ = height;
        ShapeChanged();
    }
}

void CapsuleCollider::SetDirection(Axis axis) {
    // The enum's value doubles as the index into the scale vector in MakeShape, so it must stay
    // within 0 to 2.
    direction_ = axis;
    ShapeChanged();
}

}  // namespace engine::physics
