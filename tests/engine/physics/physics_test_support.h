/*
 * Shared setup for the physics tests: it names two layers, places objects with colliders in the
 * fixture's runtime and advances the physics in whole steps. Tests create their scene through the
 * helpers, call StepPhysics and then query the world or read transforms.
 */
#pragma once

#include <string>

#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "tests/support/runtime_fixture.h"

namespace physics_testing {

// A runtime with the layers "player" (8) and "enemy" (9), frames of exactly one fixed step, and
// helpers that place colliders.
class PhysicsFixture : public testing_support::RuntimeFixture {
protected:
    static constexpr float kStep = 0.02f;
    static constexpr int kPlayer = 8;
    static constexpr int kEnemy = 9;

    // Named before a test body runs, so that masks built from the names resolve to these layers.
    PhysicsFixture() {
        Rt().LayerNames().SetName(kPlayer, "player");
        Rt().LayerNames().SetName(kEnemy, "enemy");
    }

    engine::physics::PhysicsWorld& World() { return engine::physics::PhysicsWorld::Of(Rt()); }

    engine::SceneObject& Place(const std::string& name, glm::vec3 position, int layer = 0) {
        engine::SceneObject& object = Rt().CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        return object;
    }

    // A unit's body: a capsule 2 high and 1 across, standing on `feet`.
    engine::physics::CapsuleCollider& PlaceUnit(const std::string& name, glm::vec3 feet,
                                                int layer) {
        auto& capsule = Place(name, feet, layer).AddComponent<engine::physics::CapsuleCollider>();
        // Raised by half the height, so the object's origin is at the feet and the capsule spans 0
        // to 2 above it.
        capsule.SetCenter({0.0f, 1.0f, 0.0f});
        return capsule;
    }

    engine::physics::BoxCollider& PlaceGround(int layer = 0) {
        // Half the thickness of 1 below zero, which puts the top face at y = 0.
        auto& box = Place("Ground", {0.0f, -0.5f, 0.0f}, layer)
                        .AddComponent<engine::physics::BoxCollider>();
        box.SetSize({40.0f, 1.0f, 40.0f});
        return box;
    }

    // Steps convert to time at 0.02 each: 50 steps are one second.
    void StepPhysics(int steps = 1) { RunFrames(steps, kStep); }
};

}  // namespace physics_testing
