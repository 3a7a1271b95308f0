/*
 * Tests the bars above units and the components that turn world-space objects towards the camera.
 * The fill calculation is checked alone with a table. The bars are checked in a loaded battle,
 * where changes of health and the arrival of the weapons drive what is shown. The billboard tests
 * need no battle: they place one tagged camera, hang objects under turned parents and compare the
 * rotations after a few frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/camera.h"
#include "gameplay/presentation/billboards.h"
#include "gameplay/presentation/c_health_bar_view.h"
#include "gameplay/presentation/s_health_bar_view.h"
#include "tests/gameplay/battle/battle_fixture.h"
#include "tests/support/runtime_fixture.h"

namespace gameplay_test {
namespace {

TEST(HealthBarFillTest, IsTheShareOfFullHealthHeldWithinZeroToOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float curHp, full, fill;
    };
    // The share is held to its limits, so 150 of 100 gives 1 and -10 of 100 gives 0. A full health
    // that is zero, negative or NaN gives 0 instead of a division result, and so does a NaN
    // current health.
    const Case cases[] = {{100, 100, 1.0f}, {50, 100, 0.5f},  {-10, 100, 0.0f},
                          {150, 100, 1.0f}, {50, 0, 0.0f},    {0, 0, 0.0f},
                          {50, -5, 0.0f},   {nan, 100, 0.0f}, {50, nan, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(HealthBarFill(c.curHp, c.full), c.fill) << c.curHp << " of " << c.full;
    }
}

using HealthBarTest = BattleFixture;

TEST_F(HealthBarTest, EachUnitsBarTakesItsSidesColourAndFollowsItsHealth) {
    Load(0);
    // Enemy(0) and Player(0) need an entry in each list, so an empty side stops the test here.
    ASSERT_FALSE(Bc().enemiesList.Empty());
    ASSERT_FALSE(Bc().monstersList.Empty());
    CRecruit& enemy = Enemy(0);
    CRecruit& player = Player(0);
    ASSERT_TRUE(enemy.healthBar && player.healthBar);
    EXPECT_EQ(enemy.healthBar->bar->GetColor(), SHealthBarView::kEnemyColor);
    EXPECT_EQ(player.healthBar->bar->GetColor(), SHealthBarView::kPlayerColor);
    EXPECT_EQ(enemy.healthBar->bar->FillAmount(), 1.0f);
    EXPECT_EQ(enemy.healthBar->CanvasGroup->Alpha(), 0.0f) << "hidden until the weapons arrive";

    const float full = static_cast<float>(enemy.Stats().health);
    // No frame is run between the assignment and the check: the bar follows the value at once.
    // Half of the full health gives a fill of 0.5, and -3 is held at 0.
    enemy.curHp = full / 2.0f;
    EXPECT_FLOAT_EQ(enemy.healthBar->bar->FillAmount(), 0.5f);
    enemy.curHp = -3.0f;
    EXPECT_EQ(enemy.healthBar->bar->FillAmount(), 0.0f);

    // The side decides the colour once, at registration.
    enemy.side = ESide::player;
    // Setting the health again pushes an update through the bar after the side has changed, which
    // would expose a colour taken anew at each update.
    enemy.curHp = full;
    EXPECT_EQ(enemy.healthBar->bar->GetColor(), SHealthBarView::kEnemyColor);

    Bc().WeaponsReceived.Execute({});
    // The bar is hidden before this signal; the ticks give it time to reach full alpha before that
    // is checked.
    RunFrames(15, kTick);
    EXPECT_EQ(player.healthBar->CanvasGroup->Alpha(), 1.0f) << "shown once the weapons arrive";
}

TEST_F(HealthBarTest, ABarWithoutAUnitAboveItIsReportedAndLeftAlone) {
    engine::SceneObject& canvasObject = Rt().CreateObject("Loose bar");
    // The canvas and the view are both in place before activation, so the view starts with a
    // canvas but with no unit among its parents.
    canvasObject.SetActive(false);
    canvasObject.AddComponent<engine::ui::Canvas>();
    auto& view = canvasObject.AddComponent<CHealthBarView>();
    canvasObject.SetActive(true);
    RunFrames(2, kTick);
    EXPECT_FALSE(view.recruit);
    // Two separate reports are expected, one for the failed search for a unit above the bar and
    // one for the bar that cannot be served without it.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "has no CRecruit above it"), 1);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "has no unit or bar"), 1);
}

class BillboardTest : public testing_support::RuntimeFixture {
protected:
    BillboardTest() {
        engine::SceneObject& object = Rt().CreateObject("Main Camera");
        object.SetTag("MainCamera");
        object.GetTransform().SetPosition({0, 10, -10});
        // The camera is both tilted and turned, so a billboard that keeps the identity rotation
        // cannot match it by chance.
        object.GetTransform().SetEulerAngles({45, 20, 0});
        camera = &object.AddComponent<engine::Camera>();
    }
    // Returns the child, not the parent. The parent carries the rotation, so a billboard has to
    // cancel it to reach the wanted rotation in the world.
    engine::SceneObject& Under(glm::quat parentRotation, glm::vec3 at = {}) {
        engine::SceneObject& parent = Rt().CreateObject("Parent");
        parent.GetTransform().SetLocalRotation(parentRotation);
        parent.GetTransform().SetPosition(at);
        return parent.CreateChild("Billboard");
    }
    static float AngleBetween(glm::quat a, glm::quat b) {
        // The product is the rotation that leads from a to b; it is the identity when they agree,
        // giving an angle of 0 degrees.
        return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
    }
    engine::Camera* camera = nullptr;
};

TEST_F(BillboardTest, LookAtCameraMirrorsOnceUnderATurnedParentAndTakesTheCamerasRotation) {
    struct Case {
        const char* name;
        glm::quat parentRotation;
        float scaleX;
        bool lookForward;
    };
    // The half turn about y is the one row that mirrors the object, with scale x at -1 and
    // lookForward false. The row with y at -0 guards against taking the sign of a zero for a turn,
    // and the tilt about x shows that other rotations do not mirror.
    const Case cases[] = {
        {"identity", glm::quat(1, 0, 0, 0), 1.0f, true},
        {"y is -0", glm::quat(1, 0, -0.0f, 0), 1.0f, true},
        {"turned about y", glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)), -1.0f, false},
        {"turned about x", glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)), 1.0f, true},
    };
    for (const Case& c : cases) {
        engine::SceneObject& billboard = Under(c.parentRotation);
        auto& look = billboard.AddComponent<LookAtCamera>();
        RunFrames(3);
        EXPECT_EQ(billboard.GetTransform().LocalScale().x, c.scaleX) << c.name;
        EXPECT_EQ(look.lookForward, c.lookForward) << c.name;
        EXPECT_NEAR(
            AngleBetween(billboard.GetTransform().Rotation(), camera->GetTransform().Rotation()),
            0.0f, 0.05f)
            << c.name;
    }
}

TEST_F(BillboardTest, TheHitMoneyBillboardKeepsOnlyItsTiltAndTheOtherFacesTheCamera) {
    engine::SceneObject& money = Under(glm::quat(1, 0, 0, 0), {3, 0, 5});
    money.AddComponent<LookAtCameraHitMoney>();
    engine::SceneObject& facing = Under(glm::quat(1, 0, 0, 0), {3, 0, 5});
    facing.AddComponent<NLookAtCamera>();
    Step();

    // The camera stands at (0, 10, -10), so this vector is (-3, 10, -15).
    const glm::vec3 toCamera = camera->GetTransform().Position() - glm::vec3(3, 0, 5);
    // The horizontal distance is about 15.3 and the height 10, which gives a pitch of about -33.2
    // degrees. The money billboard is expected at the opposite sign, about 33.2 about x, with no
    // turn about y or z.
    const float pitch =
        glm::degrees(std::atan2(-toCamera.y, glm::length(glm::vec2(toCamera.x, toCamera.z))));
    const glm::vec3 euler = money.GetTransform().LocalEulerAngles();
    EXPECT_NEAR(euler.x, -pitch, 0.05f);
    EXPECT_NEAR(euler.y, 0.0f, 0.05f);
    EXPECT_NEAR(euler.z, 0.0f, 0.05f);

    const glm::vec3 forward = facing.GetTransform().Forward();
    // Both vectors have unit length, so a dot product of 1 means that the object's forward axis
    // points straight at the camera.
    EXPECT_NEAR(glm::dot(forward, glm::normalize(toCamera)), 1.0f, 1e-4f);
}

TEST_F(BillboardTest, WithoutAMainCameraABillboardStaysAsItIs) {
    // The camera still exists but can no longer be found by its tag, which is the case under test.
    camera->Owner().SetTag("Untagged");
    engine::SceneObject& billboard = Under(glm::quat(1, 0, 0, 0));
    billboard.AddComponent<LookAtCamera>();
    billboard.AddComponent<NLookAtCamera>();
    billboard.AddComponent<LookAtCameraHitMoney>();
    RunFrames(2);
    // The comparison is exact, because none of the three components may write a rotation at all.
    EXPECT_EQ(billboard.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace gameplay_test
