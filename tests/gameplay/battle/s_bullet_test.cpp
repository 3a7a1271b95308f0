/*
 * Flies single projectiles made from the game's template at a target the test moves, deactivates
 * or destroys, and checks the path, the model shown, the spin and the end of the flight. SetUp
 * loads a level and hangs the target under it; Fire makes a projectile beside it and fills in its
 * fields. The first frame after Fire only brings the projectile in, so the flight tests step once
 * before they measure.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/resources.h"
#include "gameplay/battle/bullet_flight.h"
#include "gameplay/battle/c_bullet.h"
#include "tests/gameplay/battle/battle_fixture.h"

namespace gameplay_test {
namespace {

// The models in the order of CBullet::projectileView, so the index of a view gives its name.
const char* const kViews[] = {"Arrow", "Bullet", "Chakram", "Rocket", "None"};

class SBulletTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SetUnitCount(1);
        Load(AddLevel("Range", {{{0.0f, 0.0f, 8.0f}, EWeaponType::melee, 1, 5}},
                      {{0.0f, 0.0f, 0.0f}}));
        level = world->world->CurrentLevel.Value().Get();
        // A bare object under the level serves as the target, so a test can move or destroy it
        // without touching a unit.
        target = &level->Owner().CreateChild("Target").GetTransform();
        target->SetPosition({0.0f, 0.0f, 12.0f});
    }

    // A projectile from the template at `from` under the level, set up as a shooter does; it
    // registers in the next frame and flies from the one after.
    CBullet& Fire(glm::vec3 from, float lerpTime, EProjectile kind) {
        const auto* original = Rt().Assets().Load<engine::Template>("Bullets/Bullet");
        engine::SceneObject& made = Rt().Instantiate(
            original->Root(), from, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &level->Owner());
        CBullet& bullet = *made.GetComponent<CBullet>();
        bullet.targetTr = target;
        bullet.lerpTime = lerpTime;
        bullet.type = kind;
        return bullet;
    }
    // Names the one view that is active, or returns null when none is. "None" is the name of the
    // fifth view, so it differs from null.
    static const char* ShownView(const CBullet& bullet) {
        const char* shown = nullptr;
        for (std::size_t i = 0; i < bullet.projectileView.size(); ++i) {
            if (bullet.projectileView[i]->ActiveSelf()) {
                EXPECT_EQ(shown, nullptr) << "two views shown";
                shown = kViews[i];
            }
        }
        return shown;
    }
    glm::vec3 Aim() const { return target->Position() + bullet_flight::kAimOffset; }

    CLevelData* level = nullptr;
    engine::Transform* target = nullptr;
};

TEST_F(SBulletTest, AProjectileFliesFromItsFirePointToTheAimInItsTimeAndIsKeptHidden) {
    const glm::vec3 from{0.0f, 1.5f, 0.0f};
    CBullet& bullet = Fire(from, 0.5f, EProjectile::arrow);
    // Steps of 0.125 s split the 0.5 s flight into quarters. The first flying frame still shows
    // fraction 0, so five steps reach 1, and that last one also hides the projectile, which is why
    // the activity check comes before the step.
    Step(0.125f);
    for (const float fraction : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        ASSERT_TRUE(bullet.Owner().ActiveSelf()) << fraction;
        Step(0.125f);
        const glm::vec3 expected = from + (Aim() - from) * fraction;
        EXPECT_LT(glm::distance(bullet.GetTransform().Position(), expected), 1e-4f) << fraction;
    }
    EXPECT_FALSE(bullet.Owner().ActiveSelf());
    EXPECT_FALSE(bullet.flying);
    RunFrames(3, kTick);
    // Deactivated, not destroyed: it stays under the level until the level goes.
    EXPECT_EQ(bullet.GetTransform().Parent(), &level->GetTransform());
}

TEST_F(SBulletTest, AMovingTargetBendsTheFlightTowardsItsCurrentAim) {
    const glm::vec3 from{0.0f, 1.5f, 0.0f};
    CBullet& bullet = Fire(from, 0.5f, EProjectile::bullet);
    Step(0.1f);
    for (int frame = 0; frame < 5; ++frame) {
        target->SetPosition(target->Position() + glm::vec3(1.0f, 0.0f, 0.0f));
        Step(0.1f);
        // Each frame is a fifth of the flight, measured on the line from the fixed start to the
        // aim as it is now. In frame 4 the aim is at x = 5, so the projectile is at x = 4.
        const glm::vec3 expected = from + (Aim() - from) * (0.2f * static_cast<float>(frame));
        EXPECT_LT(glm::distance(bullet.GetTransform().Position(), expected), 1e-4f) << frame;
    }
}

TEST_F(SBulletTest, ATargetThatDiesOrIsDestroyedInFlightIsNotFollowedAfterwards) {
    for (const bool destroy : {false, true}) {
        const glm::vec3 from{0.0f, 1.5f, 0.0f};
        CBullet& bullet = Fire(from, 0.4f, EProjectile::arrow);
        // The first frame brings the projectile in and the second flies at fraction 0, so the
        // whole 0.4 s are left for the four frames after the target is gone.
        RunFrames(2, 0.1f);
        const glm::vec3 lastAim = Aim();
        // A dead unit is deactivated; a destroyed level takes its units along.
        if (destroy) {
            Rt().Destroy(target->Owner());
        } else {
            target->Owner().SetActive(false);
            target->SetPosition({30.0f, 0.0f, 0.0f});
        }
        // The rest of the way to the last aim point, where the flight ends.
        RunFrames(4, 0.1f);
        EXPECT_LT(glm::distance(bullet.GetTransform().Position(), lastAim), 1e-4f) << destroy;
        EXPECT_FALSE(bullet.Owner().ActiveSelf()) << destroy;
        // The next pass of the loop needs a live target, whichever way this one went.
        target = &level->Owner().CreateChild("Target").GetTransform();
        target->SetPosition({0.0f, 0.0f, 12.0f});
    }
}

TEST_F(SBulletTest, EachKindShowsItsOwnModelAndAKindWithoutOneShowsNoneWithAWarning) {
    const struct {
        EProjectile kind;
        const char* shown;
    } cases[] = {{EProjectile::arrow, "Arrow"},
                 {EProjectile::bullet, "Bullet"},
                 {EProjectile::chakram, "Chakram"},
                 {EProjectile::rocket, "Rocket"},
                 {EProjectile::none, "None"}};
    for (const auto& c : cases) {
        CBullet& bullet = Fire({0, 1, 0}, 1.0f, c.kind);
        for (const auto& view : bullet.projectileView) {
            EXPECT_FALSE(view->ActiveSelf()) << "hidden at creation";
        }
        Step(kTick);
        EXPECT_STREQ(ShownView(bullet), c.shown);
        // A kind changed in flight swaps the model.
        bullet.type = EProjectile::arrow;
        // No step runs in between, so the change of type itself has to swap the model.
        EXPECT_STREQ(ShownView(bullet), "Arrow");
    }
    CBullet& shortList = Fire({0, 1, 0}, 1.0f, EProjectile::rocket);
    // Three models leave indices 0 to 2, so the rocket, kind 3, finds none.
    shortList.projectileView.resize(3);
    Step(kTick);
    EXPECT_EQ(ShownView(shortList), nullptr);
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "has no model for the projectile kind 3"), 1);
}

TEST_F(SBulletTest, TheChakramSpinsOneTurnEveryFifthOfASecondUntilItsFlightEnds) {
    CBullet& bullet = Fire({0, 1, 0}, 0.6f, EProjectile::chakram);
    Step(kTick);
    engine::Transform& spinner = *bullet.projectileView[2]->GetTransform().Parent();
    Step(0.05f);
    auto heading = [&spinner] { return spinner.LocalRotation() * glm::vec3(0, 0, 1); };
    for (int quarter = 0; quarter < 4; ++quarter) {
        const glm::vec3 before = heading();
        Step(0.05f);
        const glm::vec3 after = heading();
        // A quarter turn about y, clockwise seen from above (-90 degrees).
        EXPECT_NEAR(glm::dot(before, after), 0.0f, 1e-3f) << quarter;
        EXPECT_NEAR(glm::cross(before, after).y, -1.0f, 1e-3f) << quarter;
    }
    ASSERT_TRUE(bullet.spinTween.IsActive());
    // With the 0.2 s already spun, these 0.5 s pass the end of the 0.6 s flight, which must stop
    // the tween as well.
    RunFrames(10, 0.05f);
    EXPECT_FALSE(bullet.Owner().ActiveSelf());
    EXPECT_FALSE(bullet.spinTween.IsActive());
}

}  // namespace
}  // namespace gameplay_test
