// Ray casts and sphere overlaps: layers by name, distance limits, colliders that hold the origin.
#include <gmock/gmock.h>

#include <limits>

#include "tests/engine/physics/physics_test_support.h"

namespace {

using engine::physics::BoxCollider;
using engine::physics::CapsuleCollider;
using engine::physics::Collider;
using engine::physics::SphereCollider;
using ::testing::UnorderedElementsAre;

class RaycastTest : public physics_testing::PhysicsFixture {};

TEST_F(RaycastTest, ARayFromInsideTheAttackersColliderHitsTheTargetBeyondIt) {
    CapsuleCollider& attacker = PlaceUnit("Attacker", {0, 0, 0}, kPlayer);
    CapsuleCollider& target = PlaceUnit("Target", {0, 0, 5}, kEnemy);
    // The attacker's own layer is in the mask on purpose. Only the rule that a collider holding
    // the origin is not reported keeps it out of the result.
    const unsigned mask = Rt().LayerNames().GetMask("player", "enemy");

    // From the attacker's chest (inside its own capsule) towards the target's chest.
    const glm::vec3 from = glm::vec3(0, 0, 0) + glm::vec3(0, 0.5f, 0);
    const glm::vec3 to = glm::vec3(0, 0, 5) + glm::vec3(0, 0.5f, 0);
    auto hit = World().Raycast(from, to - from, 1000.0f, mask);

    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.Get(), &target);
    EXPECT_NE(hit->collider.Get(), &attacker);
    // The target stands at z = 5 with radius 0.5, so its near side is at 4.5. The direction passed
    // in is 5 long, yet the distance comes back in world units and not as a fraction of it.
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

TEST_F(RaycastTest, TheMaskByNamesTheDistanceAndTheDirectionDecideWhatIsHit) {
    PlaceUnit("Friend", {0, 0, 3}, kPlayer);
    CapsuleCollider& enemy = PlaceUnit("Enemy", {0, 0, 6}, kEnemy);
    const glm::vec3 from(0, 1, 0);
    const glm::vec3 forward(0, 0, 1);
    const auto& layers = Rt().LayerNames();

    auto both = World().Raycast(from, forward, 100.0f, layers.GetMask("player", "enemy"));
    ASSERT_TRUE(both.has_value());
    // Both capsules lie on the ray and in the mask; the nearer one wins.
    EXPECT_EQ(both->collider->Name(), "Friend");

    // The factor 7 checks that the direction is normalised: the distance must still be 6 - 0.5 =
    // 5.5.
    auto enemies = World().Raycast(from, forward * 7.0f, 100.0f, layers.GetMask("enemy"));
    ASSERT_TRUE(enemies.has_value());
    EXPECT_EQ(enemies->collider.Get(), &enemy);
    EXPECT_NEAR(enemies->distance, 5.5f, 1e-3f);

    // The enemy's surface is at 5.5, so a limit of 5.0 falls short and 5.6 reaches it.
    EXPECT_FALSE(World().Raycast(from, forward, 5.0f, layers.GetMask("enemy")).has_value());
    EXPECT_TRUE(World().Raycast(from, forward, 5.6f, layers.GetMask("enemy")).has_value());
    EXPECT_FALSE(World().Raycast(from, -forward, 100.0f).has_value());
    EXPECT_FALSE(World().Raycast(from, forward, 100.0f, layers.GetMask("Default")).has_value());
    // Infinity is a valid distance and means no limit, unlike NaN, which is refused.
    EXPECT_TRUE(
        World()
            .Raycast(from, forward, std::numeric_limits<float>::infinity(), layers.GetMask("enemy"))
            .has_value());
}

TEST_F(RaycastTest, CollidersFollowTheirTransformsAndLeaveWhenDisabledOrDestroyed) {
    CapsuleCollider& enemy = PlaceUnit("Enemy", {0, 0, 6}, kEnemy);
    const glm::vec3 from(0, 1, 0);
    const glm::vec3 right(1, 0, 0);

    enemy.GetTransform().SetPosition({4, 0, 0});
    // The world still has the capsule at z = 6, away from this ray along x. Queries see the pose
    // last synchronised, not the current transform.
    EXPECT_FALSE(World().Raycast(from, right).has_value()) << "moved only at the next step";
    StepPhysics();
    auto hit = World().Raycast(from, right);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.x, 3.5f, 1e-3f);

    enemy.GetTransform().SetPosition({8, 0, 0});
    // Brings the moved transform into the world without running a step, for code that has to query
    // straight after a move. The hit is then at 8 - 0.5 = 7.5.
    World().SyncTransforms();
    hit = World().Raycast(from, right);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.x, 7.5f, 1e-3f);

    enemy.SetEnabled(false);
    // Unlike moves, enabling and disabling reach queries at once, for the component and for its
    // whole object.
    EXPECT_FALSE(World().Raycast(from, right).has_value());
    enemy.SetEnabled(true);
    EXPECT_TRUE(World().Raycast(from, right).has_value());
    enemy.Owner().SetActive(false);
    EXPECT_FALSE(World().Raycast(from, right).has_value());
    enemy.Owner().SetActive(true);
    ASSERT_TRUE(World().Raycast(from, right).has_value());

    Rt().Destroy(enemy.Owner());
    StepPhysics();
    EXPECT_FALSE(World().Raycast(from, right).has_value());
    EXPECT_EQ(World().ColliderCount(), 0u);
}

TEST_F(RaycastTest, AHitKeepsAHandleThatReadsNullOnceTheColliderIsGone) {
    CapsuleCollider& enemy = PlaceUnit("Enemy", {0, 0, 6}, kEnemy);
    auto hit = World().Raycast({0, 1, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    Rt().Destroy(enemy.Owner());
    StepPhysics();
    // The hit outlives the collider, so it must be read through the handle; the reference enemy is
    // no longer valid here.
    EXPECT_EQ(hit->collider.Get(), nullptr);
}

TEST_F(RaycastTest, ShapesFollowScaleAndCentre) {
    SphereCollider& ball = Place("Ball", {0, 0, 10}).AddComponent<SphereCollider>();
    ball.GetTransform().SetLocalScale({1, 3, 1});
    StepPhysics();
    auto hit = World().Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    // The default radius 0.5 times the y scale 3 is 1.5. The ray runs along z, where the scale is
    // 1, and still meets the larger sphere, because a sphere cannot be stretched along one axis.
    EXPECT_NEAR(hit->point.z, 10.0f - 1.5f, 1e-3f) << "the radius takes the largest scale";

    BoxCollider& box = Place("Box", {10, 0, 0}).AddComponent<BoxCollider>();
    box.SetSize({2, 2, 2});
    box.SetCenter({0, 0, 1});
    box.GetTransform().SetLocalScale({2, 1, 1});
    StepPhysics();
    hit = World().Raycast({0, 0, 1}, {1, 0, 0});
    ASSERT_TRUE(hit.has_value());
    // Size 2 times scale 2 is 4 wide around x = 10, so the near face is at 8.
    EXPECT_NEAR(hit->point.x, 8.0f, 1e-3f);
    // The centre offset moves the box to z from 0 to 2, so this ray misses. Without the offset it
    // would span -1 to 1 and be hit.
    EXPECT_FALSE(World().Raycast({0, 0, -0.5f}, {1, 0, 0}).has_value());
}

TEST_F(RaycastTest, BadNumbersAreRefusedWithAnErrorLine) {
    // Stands in the way of a valid ray from {0, 1, 0} along z, so an empty result below comes from
    // the refusal and not from a lack of targets.
    PlaceUnit("Enemy", {0, 0, 6}, kEnemy);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(World().Raycast({nan, 1, 0}, {0, 0, 1}).has_value());
    EXPECT_FALSE(World().Raycast({0, 1, 0}, {0, inf, 1}).has_value());
    EXPECT_FALSE(World().Raycast({0, 1, 0}, {0, 0, 0}).has_value());
    EXPECT_FALSE(World().Raycast({0, 1, 0}, {0, 0, 1}, -1.0f).has_value());
    EXPECT_FALSE(World().Raycast({0, 1, 0}, {0, 0, 1}, nan).has_value());
    std::vector<Collider*> found;
    EXPECT_EQ(World().OverlapSphere({0, 0, 6}, -1.0f, found), 0);
    EXPECT_EQ(World().OverlapSphere({0, 0, 6}, nan, found), 0);
    // In order: a NaN origin, an infinite direction, a zero direction, a negative distance and a
    // NaN distance.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "PhysicsWorld.Raycast"), 5);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "PhysicsWorld.OverlapSphere"), 2);
}

TEST_F(RaycastTest, AnOverlappingSphereFindsEachTouchedColliderOnceOnTheMasksLayers) {
    CapsuleCollider& a = PlaceUnit("A", {0, 0, 0}, kPlayer);
    CapsuleCollider& b = PlaceUnit("B", {1.5f, 0, 0}, kEnemy);
    PlaceUnit("Far", {6, 0, 0}, kEnemy);
    BoxCollider& ground = PlaceGround();
    std::vector<Collider*> found;

    // The capsule axes are 0.75 away and the radii add up to 1, so both are touched. The ground is
    // 1 below the centre and out of reach of 0.5.
    EXPECT_EQ(World().OverlapSphere({0.75f, 1, 0}, 0.5f, found), 2);
    EXPECT_THAT(found, UnorderedElementsAre(&a, &b));
    // A radius of 2 now reaches the ground, but not Far, whose side is 4.75 away.
    EXPECT_EQ(World().OverlapSphere({0.75f, 1, 0}, 2.0f, found), 3);
    EXPECT_THAT(found, UnorderedElementsAre(&a, &b, &ground));
    World().OverlapSphere({0.75f, 1, 0}, 2.0f, found, Rt().LayerNames().GetMask("enemy"));
    // The list held three entries before this call; a query replaces its content instead of adding
    // to it.
    EXPECT_THAT(found, UnorderedElementsAre(&b));
    EXPECT_EQ(World().OverlapSphere({0, 1, 20}, 1.0f, found), 0);
    EXPECT_TRUE(found.empty());
}

TEST_F(RaycastTest, TwoCopiesOfATemplateEnterTheWorldEachWithItsOwnShape) {
    engine::Template unit("Unit");
    auto& capsule = unit.Root().AddComponent<CapsuleCollider>();
    capsule.SetCenter({0, 1, 0});
    capsule.SetRadius(0.25f);
    unit.Root().SetLayer(kEnemy);

    engine::SceneObject& first = Rt().Instantiate(unit.Root(), {0, 0, 4}, glm::quat(1, 0, 0, 0));
    // Copied from the first copy rather than from the template, so a live object must work as a
    // source too.
    engine::SceneObject& second = Rt().Instantiate(first, {0, 0, 8}, glm::quat(1, 0, 0, 0));
    // The template's own collider does not enter the world, so only the copies count.
    EXPECT_EQ(World().ColliderCount(), 2u);

    auto hit = World().Raycast({0, 1, 0}, {0, 0, 1}, 100.0f, Rt().LayerNames().GetMask("enemy"));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider->Owner(), &first);
    // 4 - 0.25: the radius set on the template came along with the copy.
    EXPECT_NEAR(hit->point.z, 3.75f, 1e-3f);
    Rt().DestroyImmediate(first);
    hit = World().Raycast({0, 1, 0}, {0, 0, 1}, 100.0f, Rt().LayerNames().GetMask("enemy"));
    ASSERT_TRUE(hit.has_value());
    // Removing the first copy must leave the second with a working shape; the same ray now goes on
    // to it without a step.
    EXPECT_EQ(&hit->collider->Owner(), &second);
}

}  // namespace
