// What the unit AI leaves in the level: a projectile for each ranged attack, a ragdoll for
// each death.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "common/u/u.h"
#include "gameplay/battle/c_bullet.h"
#include "gameplay/battle/c_ragdoll.h"
#include "gameplay/battle/c_weapon.h"
#include "gameplay/battle/s_recruit.h"
#include "tests/gameplay/battle/battle_fixture.h"

namespace gameplay_test {
namespace {

constexpr EWeaponType kNone = EWeaponType::none;

// Inactive objects are included, so spare projectiles waiting for a shot are found too. A level
// must be loaded, since the current one is dereferenced unchecked.
template <class T>
std::vector<T*> InLevel(BattleWorld& world) {
    return world.world->CurrentLevel.Value()->Owner().GetComponentsInChildren<T>(true);
}

class BattleSpawnsTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SetUnitCount(1);
        // One unit a side, 6 units apart along z. The unit count is set before the load that
        // creates the units.
        Load(AddLevel("Duel", {{{0.0f, 0.0f, 6.0f}, EWeaponType::melee, 1, 5}},
                      {{0.0f, 0.0f, 0.0f}}));
        // Replaced after Load, once the unit has registered. With no walking speed and no damage
        // the enemy stays at its spot and does no harm, and 1000 health lets it outlast the hits,
        // so a test can wait for the first drop below 1000.
        Enemy(0).stats = Record(Stats(kNone, 1, 1000, 0.0f, 1.5f, 1.0f, 1.0f, 0.0f));
    }
    // The player's unit as a ranged unit of level 5 (a chakram thrower) within reach.
    CRecruit& Shooter(bool armed) {
        CRecruit& shooter = Player(0);
        // A range of 8 covers the 6 units to the enemy, so no walk comes before the first shot.
        // Attack time and delay add up to a cycle of 0.3 + 0.7 = 1 s.
        shooter.stats = Record(Stats(EWeaponType::range, 5, 1000, 5.0f, 8.0f, 0.3f, 0.7f));
        if (armed) {
            shooter.ShowWeapon.Execute({});
        }
        // The unit's spare projectiles make their flight of no time out of sight first.
        RunFrames(3, kTick);
        return shooter;
    }
};

TEST_F(BattleSpawnsTest, ARangedAttackFliesAProjectileFromTheFirePointAndHitsWhenItArrives) {
    CRecruit& shooter = Shooter(true);
    ASSERT_TRUE(shooter.curWeapon);
    shooter.curWeapon->lerpTimeRange = {0.2f, 1.2f};
    CRecruit& enemy = Enemy(0);
    // Where the fire point is when the attack starts; the aim clip moves it afterwards.
    glm::vec3 firePoint{0.0f};
    // Subscribed before the fight starts, or the first attack would go unrecorded.
    shooter.AttackAnim.Subscribe(
        [&](auto) { firePoint = shooter.curWeapon->firePoint->Position(); });
    StartFight();
    // The level also holds inactive spare projectiles, so the one in flight is told by its active
    // object; null while none flies.
    auto flying = [&]() -> CBullet* {
        for (CBullet* bullet : InLevel<CBullet>(*world)) {
            if (bullet->Owner().ActiveSelf()) {
                return bullet;
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return flying() != nullptr; }, 100, kTick));
    CBullet& bullet = *flying();
    EXPECT_LT(glm::distance(bullet.startPos, firePoint), 1e-4f);
    EXPECT_EQ(bullet.targetTr.Get(), &enemy.GetTransform());
    EXPECT_EQ(bullet.type.Value(), EProjectile::chakram);
    const float distance = glm::distance(firePoint, enemy.GetTransform().Position());
    // The flight time grows with the distance: 1 unit takes 0.2 s and 11 units 1.2 s, so 6 units,
    // halfway between, would take 0.7 s. The distance runs from the fire point, not from the
    // unit's feet.
    EXPECT_NEAR(bullet.lerpTime, U::Remap(1.0f, 11.0f, 0.2f, 1.2f, distance), 1e-5f);

    const double fired = Now();
    ASSERT_TRUE(RunUntil([&] { return enemy.curHp.Value() < 1000.0f; }, 200, kTick));
    // The clock is read only between frames, so firing and hit are each known to about a frame;
    // 2.5 ticks allow 0.05 s.
    EXPECT_NEAR(Now() - fired, bullet.lerpTime, 2.5 * kTick);
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "no weapon to shoot with"), 0);
}

TEST_F(BattleSpawnsTest, AFinishedProjectileIsShotAgainFromTheFirePoint) {
    CRecruit& shooter = Shooter(true);
    // Flights of 0.2 s in a cycle of 1 s: each shot finds the last one finished.
    shooter.curWeapon->lerpTimeRange = {0.2f, 0.2f};
    std::vector<glm::vec3> firePoints;
    shooter.AttackAnim.Subscribe(
        [&](auto) { firePoints.push_back(shooter.curWeapon->firePoint->Position()); });
    StartFight();
    // Four attacks at one a second fit well within the 400 frames, which are 8 s.
    ASSERT_TRUE(RunUntil([&] { return firePoints.size() == 4; }, 400, kTick));
    const std::vector<CBullet*> bullets = InLevel<CBullet>(*world);
    ASSERT_EQ(bullets.size(), 2u) << "the unit's two projectiles, reused";
    // If neither projectile is active this picks the second, and the next check reports it.
    CBullet& bullet = bullets[0]->Owner().ActiveSelf() ? *bullets[0] : *bullets[1];
    EXPECT_TRUE(bullet.Owner().ActiveSelf());
    // Compared with the latest fire point: a reused projectile that kept an earlier shot's start
    // would fail here if the fire point had moved between the shots.
    EXPECT_LT(glm::distance(bullet.startPos, firePoints.back()), 1e-4f);
    EXPECT_EQ(bullet.type.Value(), EProjectile::chakram);
    EXPECT_TRUE(bullet.projectileView[2]->ActiveSelf());
    EXPECT_TRUE(bullet.spinTween.IsActive()) << "the chakram spins again";
}

TEST_F(BattleSpawnsTest, ARangedUnitWithoutAWeaponHitsAfterTheDefaultFlightTimeWithoutAProjectile) {
    CRecruit& shooter = Shooter(false);
    ASSERT_FALSE(shooter.curWeapon);
    CRecruit& enemy = Enemy(0);
    std::vector<double> attacks;
    shooter.AttackAnim.Subscribe([&](auto) { attacks.push_back(Now()); });
    StartFight();
    ASSERT_TRUE(RunUntil([&] { return enemy.curHp.Value() < 1000.0f; }, 200, kTick));
    ASSERT_FALSE(attacks.empty());
    // With no weapon there is no fire point, so the distance is taken between the units
    // themselves. At 6 units the default range of 0.1 to 1 s gives 0.55 s.
    const float distance =
        glm::distance(shooter.GetTransform().Position(), enemy.GetTransform().Position());
    // Measured from the first attack, as later ones may be recorded before the wait ends.
    EXPECT_NEAR(Now() - attacks.front(), U::Remap(1.0f, 11.0f, 0.1f, 1.0f, distance), 2.5 * kTick);
    for (CBullet* bullet : InLevel<CBullet>(*world)) {
        EXPECT_FALSE(bullet->Owner().ActiveSelf()) << "no projectile shot";
    }
    EXPECT_GE(CountLogged(engine::LogType::Warning, "no weapon to shoot with"), 1);
}

TEST_F(BattleSpawnsTest, ADeadUnitIsReplacedInTheSameFrameByItsRagdollInTheSamePose) {
    CRecruit& enemy = Enemy(0);
    // A scale other than 1 shows that the ragdoll takes the unit's own scale and not a default.
    enemy.bodyTr->SetLocalScale(glm::vec3(1.4f));
    RunFrames(10, kTick);
    StartFight();
    Step(kTick);
    // Setting the health runs the death at once: the unit is inactive and its ragdoll exists
    // before another frame is stepped, which the checks below rely on.
    enemy.curHp = 0.0f;
    ASSERT_FALSE(enemy.Owner().ActiveSelf());
    const std::vector<CRagdoll*> ragdolls = InLevel<CRagdoll>(*world);
    ASSERT_EQ(ragdolls.size(), 1u);
    CRagdoll& ragdoll = *ragdolls.front();
    EXPECT_LT(glm::distance(ragdoll.GetTransform().Position(), enemy.GetTransform().Position()),
              1e-5f);
    EXPECT_EQ(ragdoll.scaleTo, glm::vec3(1.4f));
    const auto unitBody = U::GetAllChildren<engine::Transform>(enemy.bodyTr.Get());
    ASSERT_EQ(ragdoll.copyTransforms.size(), unitBody.size());

    // Registered at its first late update, before the physics moves it: posed as the unit.
    Step(kTick);
    // Both lists are compared index by index below, so a difference in length has to stop the test
    // first.
    ASSERT_EQ(ragdoll.transforms.size(), unitBody.size());
    for (std::size_t i = 0; i < unitBody.size(); ++i) {
        EXPECT_LT(glm::distance(ragdoll.transforms[i]->Position(), unitBody[i]->Position()), 1e-4f)
            << unitBody[i]->Owner().Name();
        // A quaternion and its negative are the same rotation, hence the absolute value. A dot
        // product of 0.9999 allows a difference of about 1.6 degrees.
        EXPECT_GT(std::abs(glm::dot(ragdoll.transforms[i]->Rotation(), unitBody[i]->Rotation())),
                  0.9999f)
            << unitBody[i]->Owner().Name();
    }
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "body transforms"), 0);
}

}  // namespace
}  // namespace gameplay_test
