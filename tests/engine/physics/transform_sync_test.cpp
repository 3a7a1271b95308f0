// How bodies and transforms keep in step: moves made by code reach the simulation before the
// next step, kinematic bodies follow their parents, a body made dynamic starts afresh, scale
// reaches shapes and joints, and deactivation takes bodies out of the world and back.
#include <gtest/gtest.h>

#include <functional>

#include <glm/geometric.hpp>

#include "engine/physics/joint.h"
#include "engine/tween/tweens.h"
#include "tests/engine/physics/physics_test_support.h"

namespace {

using engine::physics::BoxCollider;
using engine::physics::ForceMode;
using engine::physics::HingeJoint;
using engine::physics::RigidBody;
using engine::physics::SphereCollider;

// Ball turns gravity off, so a body moves just by what the test does to it. TopAt looks at the
// collision shape from outside, which shows whether the shape moved along with the body's reported
// position.
class TransformSyncTest : public physics_testing::PhysicsFixture {
protected:
    RigidBody& Ball(engine::SceneObject& object, bool kinematic) {
        object.AddComponent<SphereCollider>();
        RigidBody& body = object.AddComponent<RigidBody>();
        body.SetKinematic(kinematic);
        body.SetUseGravity(false);
        return body;
    }
    // Where a ray straight down from high above `x, z` first meets a collider, or NaN.
    float TopAt(float x, float z) {
        const auto hit = World().Raycast({x, 50.0f, z}, {0, -1, 0});
        // A miss gives NaN, which fails any EXPECT_NEAR, so a shape that stayed behind cannot pass
        // unnoticed.
        return hit ? hit->point.y : std::nanf("");
    }
};

TEST_F(TransformSyncTest, ATransformWrittenByCodeReachesItsBodyBeforeTheNextStep) {
    struct Case {
        const char* name;
        bool kinematic;
        bool parented;
        // A tween moves in the frame's tween phase, after that frame's step.
        int steps;
        std::function<void(engine::Transform& own, engine::Transform& parent)> move;
    };
    // The same target for all cases. Parents start at the origin unscaled, so a local position of
    // `to` is also the world position.
    const glm::vec3 to{4.0f, 2.0f, -3.0f};
    const Case cases[] = {
        {"a pose copy onto a kinematic body", true, false, 1,
         [to](engine::Transform& own, engine::Transform&) {
             // glm takes w first, so this quaternion is no rotation.
             own.SetPositionAndRotation(to, glm::quat(1, 0, 0, 0));
         }},
        {"a pose copy onto a dynamic body", false, false, 1,
         [to](engine::Transform& own, engine::Transform&) { own.SetPosition(to); }},
        {"a reset of the local position", true, true, 1,
         [to](engine::Transform& own, engine::Transform&) { own.SetLocalPosition(to); }},
        {"a parent moved by a tween", true, true, 2,
         [to](engine::Transform&, engine::Transform& parent) {
             // With a duration of 0 the parent arrives in the first tween phase, and the second
             // step then carries the child's body along.
             engine::tween::MoveTo(parent, to, 0.0f);
         }},
    };
    for (const Case& c : cases) {
        engine::SceneObject& parent = Place("Parent", {0, 0, 0});
        engine::SceneObject& own =
            c.parented ? parent.CreateChild("Ball") : Place("Ball", {0, 0, 0});
        RigidBody& body = Ball(own, c.kinematic);
        StepPhysics();
        c.move(own.GetTransform(), parent.GetTransform());
        StepPhysics(c.steps);
        EXPECT_LT(glm::distance(body.Position(), to), 1e-4f) << c.name;
        // The sphere's radius is 0.5, so its top stands at 2 + 0.5 = 2.5.
        EXPECT_NEAR(TopAt(to.x, to.z), to.y + 0.5f, 1e-3f) << c.name;
        // Cleared in each round, or the ray of the next case could hit this ball at the same
        // target. A child goes with its parent, while an unparented ball has to be destroyed on
        // its own.
        Rt().DestroyImmediate(parent);
        if (!c.parented) {
            Rt().DestroyImmediate(own);
        }
    }
}

TEST_F(TransformSyncTest, AKinematicBodyIsCarriedByItsParentAndTurnsWithIt) {
    engine::SceneObject& parent = Place("Root", {0, 0, 0});
    engine::SceneObject& arm = parent.CreateChild("Arm");
    arm.GetTransform().SetLocalPosition({1, 0, 0});
    RigidBody& body = Ball(arm, true);
    StepPhysics();
    parent.GetTransform().SetPositionAndRotation({0, 0, 5},
                                                 engine::Transform::FromEulerDegrees({0, 90, 0}));
    StepPhysics();
    // The quarter turn about y takes the arm's offset (1, 0, 0) to (0, 0, -1). Added to the parent
    // at z = 5, this gives z = 4.
    EXPECT_LT(glm::distance(body.Position(), glm::vec3(0, 0, 4)), 1e-4f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_GT(std::abs(glm::dot(body.Rotation(), parent.GetTransform().Rotation())), 0.9999f);
}

TEST_F(TransformSyncTest, ABodyMadeDynamicStartsFromItsTransformWithoutStaleVelocity) {
    engine::SceneObject& object = Place("Ball", {0, 0, 0});
    RigidBody& body = Ball(object, false);
    body.AddForce({10, 0, 0}, ForceMode::VelocityChange);
    StepPhysics(5);
    // Makes sure there is a velocity to lose, or the zero checked below would prove nothing.
    ASSERT_GT(body.Velocity().x, 9.0f);
    // Frozen, carried away by code for a few steps, then let go.
    body.SetKinematic(true);
    for (int i = 1; i <= 5; ++i) {
        // One unit per step is 50 units a second. Neither this speed nor the earlier 10 may be
        // left once the body is dynamic.
        object.GetTransform().SetPosition({0, 0, static_cast<float>(i)});
        StepPhysics();
    }
    body.SetKinematic(false);
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
    // Checked again after a step, as a leftover could stay hidden until the simulation runs: at 50
    // a second it would carry the body a full unit.
    StepPhysics();
    EXPECT_LT(glm::distance(body.Position(), glm::vec3(0, 0, 5)), 1e-4f);
    EXPECT_LT(glm::length(body.Velocity()), 1e-4f);
}

TEST_F(TransformSyncTest, ScaleAboveBodiesReachesShapesAndJointFramesButNotTheStoredAnchors) {
    engine::SceneObject& root = Place("Root", {0, 0, 0});
    engine::SceneObject& upper = root.CreateChild("Upper");
    RigidBody& upperBody = Ball(upper, true);
    engine::SceneObject& lower = upper.CreateChild("Lower");
    lower.GetTransform().SetLocalPosition({0, -1, 0});
    RigidBody& lowerBody = Ball(lower, false);
    auto& hinge = lower.AddComponent<HingeJoint>();
    hinge.SetConnectedBody(&upperBody);
    hinge.SetAnchor({0, 0.5f, 0});
    hinge.SetConnectedAnchor({0, -0.5f, 0});
    // Scaled after the joint was set up, so the shapes and the joint's frames have to be brought
    // up to date by the next step.
    root.GetTransform().SetLocalScale(glm::vec3(2.0f));
    StepPhysics();
    EXPECT_NEAR(TopAt(0, 0), 1.0f, 1e-3f) << "the ball's radius doubled";
    // The anchors stay in the unscaled space of their objects. Writing scaled values back would
    // scale them again at the next update.
    EXPECT_EQ(hinge.Anchor(), glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(hinge.ConnectedAnchor(), glm::vec3(0, -0.5f, 0));
    // Gravity loads the joint for a second; a ball that was not held would fall far away from its
    // anchor.
    lowerBody.SetUseGravity(true);
    StepPhysics(50);
    // The joint's two ends meet where the scaled anchors put them.
    const glm::vec3 own = lower.GetTransform().TransformPoint(hinge.Anchor());
    const glm::vec3 other = upper.GetTransform().TransformPoint(hinge.ConnectedAnchor());
    EXPECT_LT(glm::distance(own, other), 0.02f);
    // The lower ball now hangs at y = -2 and its anchor is 0.5 * 2 = 1 above that. The upper
    // anchor is 1 below the origin, so both meet at -1.
    EXPECT_LT(glm::distance(own, glm::vec3(0, -1, 0)), 0.02f);
}

TEST_F(TransformSyncTest, ADeactivatedObjectLeavesTheWorldAndComesBackWhereItsTransformSays) {
    engine::SceneObject& object = Place("Ball", {0, 0, 0});
    RigidBody& body = Ball(object, false);
    StepPhysics();
    // Counted beforehand, so the test depends on the change and not on what else the world holds.
    const std::size_t bodies = World().BodyCount();
    const std::size_t colliders = World().ColliderCount();
    object.SetActive(false);
    EXPECT_EQ(World().BodyCount(), bodies - 1);
    EXPECT_EQ(World().ColliderCount(), colliders - 1);
    StepPhysics();
    EXPECT_TRUE(std::isnan(TopAt(0, 0)));
    // Moved while out of the world. No body follows at this point, so the position has to be read
    // from the transform on the way back in.
    object.GetTransform().SetPosition({3, 1, 3});
    object.SetActive(true);
    StepPhysics();
    EXPECT_EQ(World().BodyCount(), bodies);
    EXPECT_LT(glm::distance(body.Position(), glm::vec3(3, 1, 3)), 1e-4f);
    EXPECT_NEAR(TopAt(3, 3), 1.5f, 1e-3f);
}

TEST_F(TransformSyncTest, AnExplosionPushesInsideItsRadiusAndNothingAtOrBeyondIt) {
    // The share is 1 - distance / radius with a radius of 3: 1.5 gives a half, and 3 gives exactly
    // 0, so the radius itself is already outside.
    const struct {
        const char* name;
        float distance;
        float share;  // of the force that reaches the body
    } cases[] = {{"inside", 1.5f, 0.5f}, {"at the radius", 3.0f, 0.0f}, {"beyond", 4.0f, 0.0f}};
    for (const auto& c : cases) {
        engine::SceneObject& object = Place("Ball", {c.distance, 0, 0});
        RigidBody& body = Ball(object, false);
        body.AddExplosionForce(100.0f, {0, 0, 0}, 3.0f, 0.0f, ForceMode::Force);
        StepPhysics();
        // A force needs the step to act. With a mass of 1, "inside" gives 100 * 0.5 * 0.02 = 1.
        EXPECT_NEAR(body.Velocity().x, 100.0f * c.share * kStep, 1e-3f) << c.name;
        EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-5f) << c.name;
        Rt().DestroyImmediate(object);
    }
}

}  // namespace
