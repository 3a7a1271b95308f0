#pragma once

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/private_state.h"

namespace engine::physics {

class RigidBody;

struct PhysicsWorldAccess;

namespace detail {
struct ColliderState;
}

// A solid shape of a scene object for the physics world. It follows its object's transform
// (position, rotation and world scale) and lies on its object's layer; see PhysicsWorld for when
// it takes its pose. On an object with an enabled rigid body it is part of that body; otherwise
// it stands still wherever its transform puts it. Disabling it takes it out of the world.
class Collider : public Behaviour {
public:
    enum class Kind { Box, Sphere, Capsule };

    ~Collider() override;

    Kind ShapeKind() const { return kind_; }
    // The shape's centre in the object's local space.
    glm::vec3 Center() const { return center_; }
    void SetCenter(glm::vec3 center);
    // The enabled rigid body on the same object that carries this collider, or null.
    RigidBody* AttachedRigidBody() const;

protected:
    explicit Collider(Kind kind) : kind_(kind) {}
    Collider(const Collider&) = default;
    Collider& operator=(const Collider&) = default;

    // Subclasses call this after a dimension changed; the shape is remade.
    void ShapeChanged();

private:
    friend struct PhysicsWorldAccess;

    void OnObjectEnabled() final;
    void OnObjectDisabled() final;

    Kind kind_;
    glm::vec3 center_{0.0f};
    PrivateState<detail::ColliderState> state_;
};

// A box of `Size` (edge lengths in local space) around the centre.
class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(Kind::Box) {}
    glm::vec3 Size() const { return size_; }
    void SetSize(glm::vec3 size);

private:
    glm::vec3 size_{1.0f};
};

// A ball; a non-uniform world scale scales the radius by its largest component.
class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(Kind::Sphere) {}
    float Radius() const { return radius_; }
    void SetRadius(float radius);

private:
    float radius_ = 0.5f;
};

// A cylinder with round ends along a local axis; `Height` counts the ends (at least twice the
// radius, or it is a ball).
class CapsuleCollider final : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() : Collider(Kind::Capsule) {}
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    Axis Direction() const { return direction_; }
    void SetDirection(Axis axis);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

}  // namespace engine::physics
