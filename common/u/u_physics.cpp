/*
 * Answers spatial questions through the physics world: which layer a collider is on, which
 * colliders lie within a sphere, and whether one transform sees another. Explosions reuse the
 * sphere query to find the bodies to push. The sight test combines a distance and an angle check
 * with a ray cast, and it counts as seen only what the ray actually hits.
 */
#include <fmt/format.h>

#include "common/misc/current_runtime.h"
#include "common/u/u.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace ph = engine::physics;

bool U::IsLayer(const ph::Collider& collider, std::string_view layerName) {
    const int layer = collider.OwningRuntime().LayerNames().NameToLayer(layerName);
    // The first test keeps a negative lookup result from being compared with the object's layer.
    return layer >= 0 && collider.Owner().Layer() == layer;
}

std::vector<ph::Collider*> U::Phys::OverlapSphere(glm::vec3 position, float radius, int layerMask) {
    std::vector<ph::Collider*> found;
    // The mask is cast back to unsigned with its bits unchanged, which lets CreateExplosion pass
    // kAllLayers through an int parameter.
    ph::PhysicsWorld::Of(common::CurrentRuntime())
        .OverlapSphere(position, radius, found, static_cast<std::uint32_t>(layerMask));
    // Caps the result at kMaxColliders; whatever the query listed after that is dropped, so a
    // crowded explosion leaves those colliders untouched.
    if (found.size() > kMaxColliders) {
        found.resize(kMaxColliders);
    }
    return found;
}

void U::Phys::CreateExplosion(glm::vec3 position, float radius, float power, float up) {
    engine::Runtime& runtime = common::CurrentRuntime();
    for (ph::Collider* collider :
         OverlapSphere(position, radius, static_cast<int>(ph::PhysicsWorld::kAllLayers))) {
        runtime.Log().Log(fmt::format("<b><color=#b5f719>[CreateExplosion]</color></b> hit {0}",
                                      collider->Name()));
        ph::RigidBody* body = collider->Owner().GetComponent<ph::RigidBody>();
        // Only a body on the collider's own object is looked for, and kinematic ones are left
        // alone.
        if (body != nullptr && !body->IsKinematic()) {
            body->AddExplosionForce(power, position, radius, up);
        }
    }
}

bool U::Vision::CheckBlocked(const engine::Transform& player, const engine::Transform& target) {
    const glm::vec3 from = player.Position();
    const glm::vec3 apart = target.Position() - from;
    const float distance = glm::length(apart);
    if (distance == 0.0f) {
        return true;  // a line of no length meets nothing
    }
    const std::optional<ph::RaycastHit> hit =
        ph::PhysicsWorld::Of(player.OwningRuntime()).Raycast(from, apart / distance, distance);
    // Clear only if the first hit belongs to the target's own object, compared by address. Hitting
    // nothing also counts as blocked, so a target without a collider on that object is never seen.
    return !hit || !hit->collider || &hit->collider->Owner() != &target.Owner();
}

bool U::Vision::VisionM(const engine::Transform& player, const engine::Transform& target,
                        float ActiveAng, float ActiveDis) {
    // The ray cast comes last, so it is skipped for targets out of range or outside the angle.
    return Distance(player, target, ActiveAng, ActiveDis) && Angle(player, target, ActiveAng) &&
           !CheckBlocked(player, target);
}
