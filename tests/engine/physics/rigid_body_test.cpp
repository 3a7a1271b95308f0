// Rigid bodies: gravity and rest, kinematic bodies, pushes, layers' collision matrix.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "tests/engine/physics/physics_test_support.h"

namespace {

using engine::physics::BoxCollider;
using engine::physics::ForceMode;
using engine::physics::RigidBody;
using engine::physics::SphereCollider;

// Tests work with unit boxes and spheres. The expected numbers assume a mass of 1 unless a test
// sets another, and a step of 0.02 s, so 50 steps are one second.
class RigidBodyTest : public physics_testing::PhysicsFixture {
protected:
    // Creates a dynamic body that is in the world at once. Tests that need it to float turn
    // gravity off before the first step.
    RigidBody& DropBox(glm::vec3 position, int layer = 0) {
        engine::SceneObject& object = Place("Crate", position, layer);
        object.AddComponent<BoxCollider>();
        return object.AddComponent<RigidBody>();
    }
};

TEST_F(RigidBodyTest, ABodyFallsOntoTheGroundAndRestsOnItWithItsTransform) {
    PlaceGround();
    RigidBody& crate = DropBox({0, 3, 0});
    // The ground has a collider but no rigid body, so the crate is the one body counted.
    EXPECT_EQ(World().BodyCount(), 1u);

    StepPhysics(10);
    const float falling = crate.GetTransform().Position().y;
    EXPECT_LT(falling, 3.0f);
    EXPECT_LT(crate.Velocity().y, -1.0f);
    StepPhysics(150);
    // The box is 1 high, so its centre rests 0.5 above a ground whose top is at 0.
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(crate.Velocity().y, 0.0f, 0.05f);
    // Compared exactly: the transform has to hold the simulated position itself, not one close to
    // it.
    EXPECT_EQ(crate.GetTransform().Position(), crate.Position());
}

TEST_F(RigidBodyTest, TheCollisionMatrixLetsIgnoredLayersPassThrough) {
    PlaceGround(kEnemy);
    RigidBody& ghost = DropBox({0, 3, 0}, kPlayer);
    World().SetLayerCollision(kPlayer, kEnemy, false);
    // Set as player and enemy but read as enemy and player: the matrix has to be symmetric.
    EXPECT_FALSE(World().CollisionMatrix().Collide(kEnemy, kPlayer));
    StepPhysics(100);
    EXPECT_LT(ghost.GetTransform().Position().y, -1.0f);

    World().SetLayerCollision(kPlayer, kEnemy, true);
    // Dropped 3 units to the side, clear of the first crate, to show that the ground stops this
    // layer again.
    RigidBody& solid = DropBox({3, 3, 0}, kPlayer);
    StepPhysics(150);
    EXPECT_NEAR(solid.GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(RigidBodyTest, KinematicBodiesFollowTheirTransformAndIgnoreGravityAndPushes) {
    RigidBody& body = DropBox({0, 3, 0});
    body.SetKinematic(true);
    body.AddForce({0, 1000, 0}, ForceMode::Impulse);
    StepPhysics(20);
    // Exact, as neither gravity nor the impulse may move a kinematic body at all.
    EXPECT_EQ(body.GetTransform().Position(), glm::vec3(0, 3, 0));

    body.GetTransform().SetPosition({2, 3, 0});
    StepPhysics();
    EXPECT_NEAR(body.Position().x, 2.0f, 1e-5f);

    body.SetKinematic(false);
    StepPhysics(10);
    // Falling from 3 also shows that the impulse given while kinematic was not saved up, as it
    // would have thrown the body upwards.
    EXPECT_LT(body.GetTransform().Position().y, 3.0f);
}

TEST_F(RigidBodyTest, AKinematicBodyMovedByItsTransformPushesADynamicOne) {
    RigidBody& pusher = DropBox({-2, 0, 0});
    pusher.SetKinematic(true);
    RigidBody& crate = DropBox({0, 0, 0});
    crate.SetUseGravity(false);
    for (int step = 0; step < 50; ++step) {
        // Moves 0.05 a step, from -2 to 0.45. The boxes are 1 wide, so they touch once the pusher
        // reaches -1.
        pusher.GetTransform().SetPosition({-2.0f + 0.05f * static_cast<float>(step), 0, 0});
        StepPhysics();
    }
    EXPECT_GT(crate.GetTransform().Position().x, 0.3f);
    // Touching boxes have their centres 1 apart. The bound of 0.9 leaves room for a little overlap
    // but not for the pusher sliding through.
    EXPECT_GT(crate.GetTransform().Position().x, pusher.GetTransform().Position().x + 0.9f);
}

TEST_F(RigidBodyTest, PushesChangeTheVelocityByTheirModeAndMass) {
    RigidBody& body = DropBox({0, 10, 0});
    body.SetUseGravity(false);
    body.SetMass(2.0f);
    body.AddForce({4, 0, 0}, ForceMode::Impulse);
    // An impulse is divided by the mass, 4 / 2 = 2, and shows at once without a step.
    EXPECT_NEAR(body.Velocity().x, 2.0f, 1e-5f);
    body.AddForce({0, 0, 3}, ForceMode::VelocityChange);
    // A velocity change ignores the mass: 3 stays 3 on a body of mass 2.
    EXPECT_NEAR(body.Velocity().z, 3.0f, 1e-5f);
    body.AddForce({100, 0, 0}, ForceMode::Force);
    EXPECT_NEAR(body.Velocity().x, 2.0f, 1e-5f) << "a force acts over the next step";
    StepPhysics();
    // The force adds 100 / 2 * 0.02 = 1, which makes 3. The step after that must leave it there.
    EXPECT_NEAR(body.Velocity().x, 2.0f + 100.0f / 2.0f * kStep, 1e-3f);
    StepPhysics();
    EXPECT_NEAR(body.Velocity().x, 3.0f, 1e-3f) << "and only once";
    EXPECT_NEAR(body.GetTransform().Position().y, 10.0f, 1e-5f);
}

TEST_F(RigidBodyTest, AnExplosionPushesAwayFromItsCentreAndFadesWithDistance) {
    RigidBody& near = DropBox({1, 0, 0});
    RigidBody& far = DropBox({0, 0, 2});
    RigidBody& outside = DropBox({0, 0, -5});
    for (RigidBody* body : {&near, &far, &outside}) {
        body->SetUseGravity(false);
        body->AddExplosionForce(10.0f, {0, 0, 0}, 4.0f, 0.0f, ForceMode::Impulse);
    }
    // The push fades linearly to nothing at the radius. At distance 1 of 4 a share of 1 - 1/4 =
    // 0.75 arrives, at 2 a half, and at 5 nothing. With a mass of 1 the impulse equals the
    // velocity.
    EXPECT_NEAR(near.Velocity().x, 10.0f * 0.75f, 1e-4f);
    EXPECT_NEAR(far.Velocity().z, 10.0f * 0.5f, 1e-4f);
    EXPECT_EQ(outside.Velocity(), glm::vec3(0.0f));

    RigidBody& lifted = DropBox({1, 0, 0});
    lifted.SetUseGravity(false);
    // The upward argument tilts the direction of the push without adding strength, so the speed is
    // still 10 although part of it now points up.
    lifted.AddExplosionForce(10.0f, {0, 0, 0}, 0.0f, 1.0f, ForceMode::Impulse);
    EXPECT_GT(lifted.Velocity().y, 0.0f);
    EXPECT_NEAR(glm::length(lifted.Velocity()), 10.0f, 1e-4f) << "radius 0 has no fall-off";
}

TEST_F(RigidBodyTest, MovingTheTransformOfADynamicBodyTeleportsIt) {
    PlaceGround();
    RigidBody& crate = DropBox({0, 0.5f, 0});
    StepPhysics(20);
    crate.GetTransform().SetPosition({5, 4, 0});
    StepPhysics();
    EXPECT_NEAR(crate.Position().x, 5.0f, 1e-4f);
    // One step of falling is allowed for, so the body must be just below 4: it was moved there and
    // goes on falling at once.
    EXPECT_LT(crate.Position().y, 4.0f);
    EXPECT_GT(crate.Position().y, 3.9f);
}

TEST_F(RigidBodyTest, CollidersAddedLaterJoinTheBodyAndLeaveItWhenItIsDisabled) {
    engine::SceneObject& object = Place("Body", {0, 0, 5});
    RigidBody& body = object.AddComponent<RigidBody>();
    body.SetKinematic(true);
    SphereCollider& sphere = object.AddComponent<SphereCollider>();
    // Attached without a step in between: a new collider finds the body already on its object.
    EXPECT_EQ(sphere.AttachedRigidBody(), &body);
    auto hit = World().Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.Get(), &sphere);

    body.SetEnabled(false);
    // Disabling the body takes it out of the world but leaves its collider, which the ray still
    // hits as a plain obstacle.
    EXPECT_EQ(sphere.AttachedRigidBody(), nullptr);
    EXPECT_EQ(World().BodyCount(), 0u);
    EXPECT_TRUE(World().Raycast({0, 0, 0}, {0, 0, 1}).has_value()) << "it stands alone";
    body.SetEnabled(true);
    EXPECT_EQ(sphere.AttachedRigidBody(), &body);
    sphere.SetEnabled(false);
    EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 0, 1}).has_value());
}

TEST_F(RigidBodyTest, VelocitiesSetOutsideTheWorldApplyWhenTheBodyEnters) {
    engine::SceneObject& object = Place("Body", {0, 0, 0});
    object.SetActive(false);
    object.AddComponent<SphereCollider>();
    RigidBody& body = object.AddComponent<RigidBody>();
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    body.AddForce({0, 100, 0}, ForceMode::Impulse);
    object.SetActive(true);
    // The velocity set outside the world is kept, but the impulse is dropped: had it been stored,
    // y would be 100 here.
    EXPECT_EQ(body.Velocity(), glm::vec3(1, 0, 0));
    StepPhysics(50);
    // 50 steps of 0.02 s at speed 1 make 1 unit.
    EXPECT_NEAR(body.GetTransform().Position().x, 1.0f, 1e-3f);
}

TEST_F(RigidBodyTest, BadNumbersAreRefusedWithAnErrorLine) {
    RigidBody& body = DropBox({0, 0, 0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    body.SetMass(0.0f);
    body.SetMass(nan);
    body.SetDrag(-1.0f);
    body.SetVelocity({nan, 0, 0});
    body.AddForce({std::numeric_limits<float>::infinity(), 0, 0});
    body.AddExplosionForce(1.0f, {0, 0, 0}, -2.0f);
    EXPECT_EQ(body.Mass(), 1.0f);
    EXPECT_EQ(body.Drag(), 0.0f);
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
    // One line for each refused call above: two masses, a drag, a velocity, a force and an
    // explosion radius.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "RigidBody on \"Crate\""), 6);

    auto& sphere = body.Owner().AddComponent<SphereCollider>();
    sphere.SetRadius(-1.0f);
    sphere.SetCenter({0, nan, 0});
    EXPECT_EQ(sphere.Radius(), 0.5f);
    EXPECT_EQ(sphere.Center(), glm::vec3(0.0f));
    EXPECT_EQ(CountLogged(engine::LogType::Error, "SphereCollider on \"Crate\""), 2);
}

TEST_F(RigidBodyTest, ATransformThatIsNotFiniteIsReportedOnceAndTheLastPoseKept) {
    PlaceGround();
    RigidBody& crate = DropBox({0, 0.5f, 0});
    StepPhysics(5);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    crate.GetTransform().SetPosition({nan, 0, 0});
    StepPhysics(5);
    // The bad transform is there for all five steps, so a report in each step would give 5.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "refused world"), 1);
    EXPECT_TRUE(std::isfinite(crate.Position().x));
    EXPECT_TRUE(World().Raycast({0, 5, 0}, {0, -1, 0}).has_value());

    crate.GetTransform().SetPosition({0, 2, 0});
    StepPhysics();
    // A finite position is accepted again after the bad one. The tolerance covers the one step of
    // falling.
    EXPECT_NEAR(crate.Position().y, 2.0f, 0.05f);

    engine::SceneObject& flat = Place("Flat", {5, 0, 0});
    flat.GetTransform().SetLocalScale({1, 0, 1});
    flat.AddComponent<SphereCollider>();
    StepPhysics();
    EXPECT_EQ(CountLogged(engine::LogType::Error, "refused world"), 1) << "a zero scale is sound";
}

}  // namespace
