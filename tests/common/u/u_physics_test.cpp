// Layer tests, sphere overlaps, explosions and lines of sight through the physics world.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/u/u.h"
#include "tests/engine/physics/physics_test_support.h"

namespace {

using engine::physics::BoxCollider;
using engine::physics::Collider;
using engine::physics::RigidBody;
using engine::physics::SphereCollider;
using ::testing::UnorderedElementsAre;

class UPhysicsTest : public physics_testing::PhysicsFixture {
protected:
    SphereCollider& Ball(const std::string& name, glm::vec3 position, int layer = 0) {
        return Place(name, position, layer).AddComponent<SphereCollider>();
    }
    // Gravity is off so that any velocity measured later comes from the explosion alone. The body
    // goes on the ball's own object, next to its collider.
    RigidBody& FloatingBody(SphereCollider& ball) {
        auto& body = ball.Owner().AddComponent<RigidBody>();
        body.SetUseGravity(false);
        return body;
    }
};

TEST_F(UPhysicsTest, IsLayerComparesTheObjectsLayerWithTheNamedOne) {
    SphereCollider& enemy = Ball("Enemy", {0, 0, 0}, kEnemy);
    SphereCollider& plain = Ball("Plain", {3, 0, 0});
    EXPECT_TRUE(U::IsLayer(enemy, "enemy"));
    EXPECT_FALSE(U::IsLayer(enemy, "player"));
    EXPECT_TRUE(U::IsLayer(plain, "Default"));
    // The object is on layer 0, so an unknown name that fell back to 0 would wrongly match here.
    EXPECT_FALSE(U::IsLayer(plain, "nowhere")) << "an unknown name is no layer, not layer 0";
}

TEST_F(UPhysicsTest, OverlapSphereKeepsToTheMaskAndToTenColliders) {
    SphereCollider& enemy = Ball("Enemy", {0, 0, 0}, kEnemy);
    SphereCollider& player = Ball("Player", {0.5f, 0, 0}, kPlayer);
    Ball("Far", {9, 0, 0}, kEnemy);
    // The mask has one bit for each named layer. The cast is needed because OverlapSphere is given
    // an int.
    const auto mask = static_cast<int>(Rt().LayerNames().GetMask("enemy", "player"));
    // The far ball shares the enemy layer but is 9 units away, so distance alone excludes it.
    // Order is not promised, hence the unordered match.
    EXPECT_THAT(U::Phys::OverlapSphere({0, 0, 0}, 1.0f, mask),
                UnorderedElementsAre(&enemy, &player));
    EXPECT_THAT(U::Phys::OverlapSphere({0, 0, 0}, 1.0f,
                                       static_cast<int>(Rt().LayerNames().GetMask("player"))),
                UnorderedElementsAre(&player));

    // Twelve more balls, the last at z = 1.1, bring the colliders within radius 2 to at least 14,
    // more than the result can hold.
    for (int i = 0; i < 12; ++i) {
        Ball("Crowd" + std::to_string(i), {0, 0, 0.1f * static_cast<float>(i)});
    }
    EXPECT_EQ(Rt().LayerNames().NameToLayer("Default"), 0);
    // A mask of -1 has all bits set and accepts every layer. The surplus is dropped, and which
    // colliders remain is left open.
    EXPECT_EQ(U::Phys::OverlapSphere({0, 0, 0}, 2.0f, -1).size(), U::Phys::kMaxColliders);
}

TEST_F(UPhysicsTest, AnExplosionLogsEveryColliderAndPushesOnlyDynamicBodies) {
    RigidBody& pushed = FloatingBody(Ball("Crate", {2, 0, 0}, kEnemy));
    RigidBody& kinematic = FloatingBody(Ball("Door", {-2, 0, 0}));
    // A kinematic body is still found and logged by the explosion, but forces must not move it.
    kinematic.SetKinematic(true);
    // The wall has a collider and no body, so the explosion has to cope with a hit that it cannot
    // push.
    Ball("Wall", {0, 0, 2});
    RigidBody& outside = FloatingBody(Ball("Outside", {0, 0, 9}));

    // With radius 4, the crate, door and wall at distance 2 are reached and the ball at distance 9
    // is not. That gives the three log lines expected below.
    U::Phys::CreateExplosion({0, 0, 0}, 4.0f, 100.0f, 0.0f);
    EXPECT_EQ(
        CountLogged(engine::LogType::Log, "<b><color=#b5f719>[CreateExplosion]</color></b> hit"),
        3);
    EXPECT_EQ(CountLogged(engine::LogType::Log, "hit Crate"), 1);
    EXPECT_EQ(CountLogged(engine::LogType::Log, "hit Outside"), 0);

    // Velocities are read after a physics step, so that the push has been worked into the body's
    // motion.
    StepPhysics();
    EXPECT_GT(pushed.Velocity().x, 0.0f) << "away from the centre";
    EXPECT_EQ(kinematic.Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(outside.Velocity(), glm::vec3(0.0f));
}

struct SightCase {
    const char* name;
    bool wallBetween;
    bool targetHasCollider;
    bool colliderOnTargetsChild;
    bool blocked;
};

// CheckBlocked returns true unless the first collider on the line belongs to the target object
// itself. Meeting nothing therefore counts as blocked, and so does a collider on a child of the
// target.
TEST_F(UPhysicsTest, ALineIsClearOnlyWhenItsFirstColliderIsTheTargets) {
    const SightCase cases[] = {
        {"open line to a solid target", false, true, false, false},
        {"a wall in between", true, true, false, true},
        {"a target with no collider", false, false, false, true},
        {"the collider on a part of the target", false, false, true, true},
    };
    for (const SightCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::SceneObject*> made;
        // The line starts inside the player's own ball, which it does not meet.
        engine::SceneObject& player =
            *made.emplace_back(&Ball("Player", {0, 0, 0}, kPlayer).Owner());
        // emplace_back returns the stored pointer, so the reference is to the scene object and not
        // to a slot in the vector. It stays valid when the vector grows.
        engine::SceneObject& target = *made.emplace_back(&Place("Target", {0, 0, 10}, kEnemy));
        if (c.targetHasCollider) {
            target.AddComponent<SphereCollider>();
        }
        if (c.colliderOnTargetsChild) {
            engine::SceneObject& part = Place("Part", {0, 0, 10}, kEnemy);
            part.SetParent(&target);
            part.AddComponent<SphereCollider>();
        }
        if (c.wallBetween) {
            made.push_back(&Place("Wall", {0, 0, 5}));
            // The box is centred at z = 5, halfway along the line, and 4 units wide, so the line
            // cannot pass beside it.
            made.back()->AddComponent<BoxCollider>().SetSize({4, 4, 0.5f});
        }
        EXPECT_EQ(U::Vision::CheckBlocked(player.GetTransform(), target.GetTransform()), c.blocked);
        // Objects are removed at once and not at the end of a frame. A target or wall left from
        // one case would otherwise stand in the line of the next and decide its result.
        for (engine::SceneObject* object : made) {
            Rt().DestroyImmediate(*object);
        }
    }
}

TEST_F(UPhysicsTest, ALineOfNoLengthMeetsNothingAndSaysSoQuietly) {
    engine::SceneObject& player = Ball("Player", {1, 0, 1}).Owner();
    engine::SceneObject& target = Ball("Target", {1, 0, 1}).Owner();
    // Both objects share one position, so the line has no direction to cast along. The answer is
    // the same as for a line that meets nothing, and the zero direction must not reach the log as
    // an error.
    EXPECT_TRUE(U::Vision::CheckBlocked(player.GetTransform(), target.GetTransform()));
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
}

struct VisionCase {
    const char* name;
    glm::vec3 targetAt;
    bool wallBetween;
    bool sees;
};

// Each failing case breaks one condition and keeps the others, so a failure points to the check at
// fault. The side target at (6, 0, 1) is about 6.1 units away, within reach, but about 80 degrees
// off the forward axis.
TEST_F(UPhysicsTest, VisionNeedsDistanceAngleAndAClearLine) {
    // The player looks along +z; the limits are 45 degrees and 10 units.
    const VisionCase cases[] = {
        {"ahead, near, clear", {0, 0, 6}, false, true},
        {"ahead, but too far", {0, 0, 12}, false, false},
        {"near, but behind", {0, 0, -6}, false, false},
        {"near, but off to the side", {6, 0, 1}, false, false},
        {"ahead and near, behind a wall", {0, 0, 6}, true, false},
    };
    for (const VisionCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::SceneObject*> made;
        engine::SceneObject& player =
            *made.emplace_back(&Ball("Player", {0, 0, 0}, kPlayer).Owner());
        engine::SceneObject& target =
            *made.emplace_back(&Ball("Target", c.targetAt, kEnemy).Owner());
        if (c.wallBetween) {
            // The wall stands at z = 3, halfway to the target at z = 6, so distance and angle
            // still pass and only the line of sight fails.
            made.push_back(&Place("Wall", {0, 0, 3}));
            made.back()->AddComponent<BoxCollider>().SetSize({4, 4, 0.5f});
        }
        EXPECT_EQ(U::Vision::VisionM(player.GetTransform(), target.GetTransform(), 45.0f, 10.0f),
                  c.sees);
        for (engine::SceneObject* object : made) {
            Rt().DestroyImmediate(*object);
        }
    }
}

}  // namespace
