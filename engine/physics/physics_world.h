#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/signal.h"
#include "engine/physics/layer_collision_matrix.h"
#include "engine/physics/raycast_hit.h"

namespace engine {
class Runtime;
}

namespace engine::physics {

class Collider;
class RigidBody;
struct PhysicsWorldAccess;

// The Runtime's physics simulation (Runtime::Service<PhysicsWorld>(), or PhysicsWorld::Of).
//
// Colliders, rigid bodies and joints take part while they are enabled on an active object. The
// world advances once per fixed step (0.02 s of scaled time) in FramePhase::PhysicsSimulation:
//   1. each collider and kinematic body takes its pose from its object's transform (a dynamic
//      body too when something moved the transform since the simulation last wrote it), a
//      collider whose world scale or layer changed is remade, and joints whose bodies have both
//      entered start acting;
//   2. the simulation steps by the fixed step;
//   3. each dynamic body writes its pose to its object's transform, in the order the bodies
//      were enabled (parents are enabled before children, so a child's pose is written last).
// Queries (ray casts, overlaps) see the colliders as they stood at the last step, or at the
// last SyncTransforms(); a collider enabled since then is seen at the pose it was enabled at.
//
// No contact is computed between two colliders that the simulation does not move (static
// colliders and kinematic bodies).
//
// Layers: an object's layer (SceneObject::Layer) is its colliders' layer; two colliders touch
// only when the collision matrix lets their layers collide. Queries take a mask of layers
// (Layers::GetMask) and ignore the matrix.
class PhysicsWorld {
public:
    static constexpr std::uint32_t kAllLayers = ~0u;
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Of(Runtime& runtime);

    glm::vec3 Gravity() const;
    void SetGravity(glm::vec3 gravity);

    const LayerCollisionMatrix& CollisionMatrix() const { return matrix_; }
    // Lets layers a and b collide, or not; out-of-range layers are refused with an error line.
    void SetLayerCollision(int a, int b, bool collide);

    // The nearest collider on the layers of `layerMask` that the ray from `origin` along
    // `direction` meets within `maxDistance`. A collider that contains the origin is never hit,
    // so a ray cast from inside a unit's own collider finds what lies beyond it. Bad numbers
    // (NaN or infinite origin or direction, a zero direction, a negative or NaN distance) are
    // refused with an error line and hit nothing; an infinite distance is allowed.
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance = kUnlimited,
                                      std::uint32_t layerMask = kAllLayers);

    // Fills `results` (cleared first) with every collider on the layers of `layerMask` that the
    // sphere touches or holds, each once; returns how many. Bad numbers are refused with an
    // error line.
    int OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& results,
                      std::uint32_t layerMask = kAllLayers);

    // Brings every collider and body to its transform's pose now, for queries that must see
    // moves made since the last step.
    void SyncTransforms();

    std::size_t ColliderCount() const;
    std::size_t BodyCount() const;

    struct Impl;

private:
    friend struct PhysicsWorldAccess;

    void Step();

    Runtime& runtime_;
    LayerCollisionMatrix matrix_;
    std::unique_ptr<Impl> impl_;
    ScopedConnection phaseConnection_;
};

}  // namespace engine::physics
