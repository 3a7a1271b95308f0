/*
 * Drives player and enemy units through short staged battles and checks when attacks start, when
 * hits land, what a death cancels and what the player is paid. A test loads a stage with LoadDuel,
 * replaces the units' stats with its own records, subscribes to their commands and values, and
 * then advances time in steps of kTick. Watch fills the shared vectors attacks and hits with
 * times, which the checks compare with the timings in the stats. Stats have to be assigned before
 * Watch is called, because a new record resets curHp and that change would be logged as a hit.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/u/u.h"
#include "engine/rx/filtering.h"
#include "engine/rx/pipe.h"
#include "gameplay/battle/c_weapon.h"
#include "tests/gameplay/battle/battle_fixture.h"

namespace gameplay_test {
namespace {

using testing::ElementsAre;
using testing::FloatNear;

constexpr EWeaponType kMelee = EWeaponType::melee;
constexpr EWeaponType kNone = EWeaponType::none;

class SRecruitTest : public BattleFixture {
protected:
    // One player spot at the origin and the given enemies (melee level 1 keys).
    void LoadDuel(std::vector<glm::vec3> enemies, int players = 1, int moneyForKill = 10) {
        std::vector<content::EnemySpotLayout> spots;
        for (glm::vec3 position : enemies) {
            spots.push_back({position, kMelee, 1, moneyForKill});
        }
        std::vector<glm::vec3> playerSpots;
        for (int i = 0; i < players; ++i) {
            // Player spots lie 1 apart along x, starting at the origin: two players stand at x = 0
            // and x = 1.
            playerSpots.push_back({1.0f * static_cast<float>(i), 0.0f, 0.0f});
        }
        SetUnitCount(players);
        Load(AddLevel("Duel", spots, playerSpots));
    }

    // Records the times of the unit's attacks and of the hits on its target.
    void Watch(CRecruit& attacker, CRecruit& target) {
        // AttackAnim marks the start of an attack and a change of curHp marks its hit. Skip(1)
        // drops the value curHp already holds on subscription. Later changes count whatever caused
        // them, so setting curHp by hand adds an entry too.
        attacker.AttackAnim.Subscribe([this](auto) { attacks.push_back(Now()); });
        (target.curHp | engine::rx::Skip(1)).Subscribe([this](float) { hits.push_back(Now()); });
    }

    void CheckPendingHitDies(bool targetDies);

    std::vector<double> attacks;
    std::vector<double> hits;
};

TEST_F(SRecruitTest, AMeleeUnitHitsAttackTimeAfterEachAttackAndAttacksEveryCycle) {
    LoadDuel({{0.0f, 0.0f, 1.2f}});
    // 1000 is the hit points, 1.0 the damage and 1.5 the reach. The hit lands 0.4 s after the
    // attack starts and another 0.6 s completes the cycle, so attacks are 1 s apart.
    Player(0).stats = Record(Stats(kMelee, 1, 1000, 1.0f, 1.5f, 0.4f, 0.6f));
    Enemy(0).stats = Record(Stats(kNone, 1, 100000, 0.0f, 1.5f, 1.0f, 1.0f));
    Watch(Player(0), Enemy(0));
    StartFight();
    // Five ticks make 0.1 s, so 176 ticks are about 3.5 s: attacks near 0, 1, 2 and 3 s and their
    // hits 0.4 s later, the last near 3.4 s, just inside the run.
    RunFrames(176, kTick);

    ASSERT_EQ(attacks.size(), 4u);
    ASSERT_EQ(hits.size(), 4u);
    for (std::size_t i = 0; i < attacks.size(); ++i) {
        // Measured from the first attack, not from the previous one, so a small delay in each
        // cycle would add up and fail here.
        EXPECT_NEAR(attacks[i] - attacks[0], 1.0 * static_cast<double>(i), 1.5 * kTick) << i;
        EXPECT_NEAR(hits[i] - attacks[i], 0.4, 1.5 * kTick) << i;
    }
}

TEST_F(SRecruitTest, ATargetOutOfReachEndsTheAttacksUntilTheUnitHasCaughtUp) {
    LoadDuel({{0.0f, 0.0f, 1.2f}});
    Player(0).stats = Record(Stats(kMelee, 1, 1000, 1.0f, 1.5f, 0.4f, 0.6f));
    // The trailing 0.0 is the movement speed. The enemy stays where the test puts it, so only the
    // player can close the gap.
    Enemy(0).stats = Record(Stats(kNone, 1, 100000, 0.0f, 1.5f, 1.0f, 1.0f, 0.0f));
    Watch(Player(0), Enemy(0));
    int runs = 0;
    Player(0).RunAnim.Subscribe([&runs](auto) { ++runs; });
    StartFight();
    ASSERT_TRUE(RunUntil([this] { return hits.size() == 1; }, 100, kTick));
    // Moves the target far beyond the reach of 1.5 just after the first hit, so the player has to
    // run before it can hit again.
    Enemy(0).GetTransform().SetPosition({0.0f, 0.0f, 7.0f});
    RunFrames(40, kTick);
    EXPECT_EQ(hits.size(), 1u) << "no hit lands while the target is out of reach";
    EXPECT_GT(runs, 0);
    ASSERT_TRUE(RunUntil([this] { return hits.size() == 2; }, 300, kTick));
    EXPECT_LT(
        glm::distance(Player(0).GetTransform().Position(), Enemy(0).GetTransform().Position()),
        1.5f);
}

// An attack start while the target has got out of reach (the chase stopped on last frame's path
// distance) attacks nothing and starts no timer; once caught up, one rhythm attacks once a cycle.
// Before the fix the start's timer went on beside the next one: two attacks 0.1 s apart.
TEST_F(SRecruitTest, AnAttackStartOutOfReachAttacksNothingAndLeavesNoSecondTimer) {
    LoadDuel({{0.0f, 0.0f, 1.2f}});
    Player(0).stats = Record(Stats(kMelee, 1, 1000, 1.0f, 1.5f, 0.4f, 0.6f));
    Enemy(0).stats = Record(Stats(kNone, 1, 100000, 0.0f, 1.5f, 1.0f, 1.0f, 0.0f));
    Watch(Player(0), Enemy(0));
    std::vector<float> reach;
    Player(0).AttackAnim.Subscribe([&](auto) {
        reach.push_back(
            glm::distance(Player(0).GetTransform().Position(), Enemy(0).GetTransform().Position()));
    });
    StartFight();
    ASSERT_TRUE(RunUntil([this] { return attacks.size() == 1; }, 100, kTick));
    // Late in the cycle, and near enough to be caught up with before a cycle has passed.
    RunFrames(35, kTick);
    Enemy(0).GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
    // Forces an attack start while the target is 3 away, twice the reach. It must be refused on
    // the spot, which the unchanged count on the next line shows.
    Player(0).StartAttackTarget.Execute({});
    EXPECT_EQ(attacks.size(), 1u);
    ASSERT_TRUE(RunUntil([this] { return attacks.size() == 6; }, 1200, kTick));
    // Starts at 2 because the gap between the first two attacks includes the chase; from then on
    // the rhythm must be one attack per second.
    for (std::size_t i = 2; i < attacks.size(); ++i) {
        EXPECT_NEAR(attacks[i] - attacks[i - 1], 1.0, 1.5 * kTick) << i;
    }
    for (float distance : reach) {
        EXPECT_LE(distance, 1.5f);
    }
}

// Starts an attack of the player on the first of two enemies, lets the target (or else the
// attacker) die while the hit is pending, and checks that the hit never lands.
void SRecruitTest::CheckPendingHitDies(bool targetDies) {
    LoadDuel({{0.0f, 0.0f, 1.2f}, {6.0f, 0.0f, 1.2f}});
    Player(0).stats = Record(Stats(kMelee, 1, 1000, 5.0f, 1.5f, 0.4f, 0.6f));
    for (std::size_t i = 0; i < 2; ++i) {
        Enemy(i).stats = Record(Stats(kNone, 1, 100, 0.0f, 1.5f, 1.0f, 1.0f, 0.0f));
    }
    // References are taken before anyone dies: a dead enemy leaves the list, and Enemy(0) would
    // then name the survivor.
    CRecruit& first = Enemy(0);
    CRecruit& second = Enemy(1);
    CRecruit& attacker = Player(0);
    Watch(attacker, first);
    StartFight();
    ASSERT_TRUE(RunUntil([this] { return !attacks.empty(); }, 100, kTick));
    // 0.1 s after the attack, with the hit due at 0.4 s, so the death falls between the two.
    RunFrames(5, kTick);
    ASSERT_TRUE(hits.empty()) << "the hit is pending";
    // Hits on enemies pay money, so an unchanged balance is a second sign that the pending hit was
    // dropped.
    const float money = world->data->Money.Value();
    (targetDies ? first : attacker).curHp = 0.0f;
    const double death = Now();
    double chaseAgain = 0.0;
    // Subscribed after the death, so the run towards the first target is not seen. Only the first
    // new run is kept; 0.0 stands for none yet, and if none comes the difference checked below is
    // negative and fails.
    attacker.RunAnim.Subscribe([&](auto) {
        if (chaseAgain == 0.0) {
            chaseAgain = Now();
        }
    });
    // 60 ticks are 1.2 s, which passes both the moment the hit was due and the end of the attack
    // cycle.
    RunFrames(60, kTick);

    EXPECT_FLOAT_EQ(world->data->Money.Value(), money);
    EXPECT_FLOAT_EQ(second.curHp.Value(), 100.0f);
    if (targetDies) {
        EXPECT_EQ(attacker.target.Value().Get(), &second);
        // What was left of the cycle (1 s less the 0.1 s since the attack) is waited first.
        EXPECT_GT(chaseAgain - death, 0.8);
    } else {
        EXPECT_FLOAT_EQ(first.curHp.Value(), 100.0f);
    }
}

TEST_F(SRecruitTest, APendingHitNeverLandsOnceItsTargetIsDead) {
    CheckPendingHitDies(true);
}

TEST_F(SRecruitTest, APendingHitNeverLandsOnceItsAttackerIsDead) {
    CheckPendingHitDies(false);
}

TEST_F(SRecruitTest, EveryPendingRangedHitIsCancelledEvenWhenFlightsOutlastTheCycle) {
    LoadDuel({{0.0f, 0.0f, 3.0f}, {2.0f, 0.0f, 4.0f}});
    CRecruit& shooter = Player(0);
    shooter.stats = Record(Stats(EWeaponType::range, 1, 1000, 5.0f, 6.0f, 0.2f, 0.3f));
    // The weapon has to be shown first, since the flight time is then set on curWeapon itself.
    shooter.ShowWeapon.Execute({});
    ASSERT_TRUE(shooter.curWeapon);
    // Flights of 2 s against a cycle of 0.5 s: four hits in the air at once.
    shooter.curWeapon->lerpTimeRange = {2.0f, 2.0f};
    for (std::size_t i = 0; i < 2; ++i) {
        Enemy(i).stats = Record(Stats(kNone, 1, 100, 0.0f, 1.5f, 1.0f, 1.0f, 0.0f));
    }
    CRecruit& first = Enemy(0);
    CRecruit& second = Enemy(1);
    Watch(shooter, first);
    StartFight();
    ASSERT_TRUE(RunUntil([this] { return attacks.size() == 4; }, 200, kTick));
    ASSERT_TRUE(hits.empty());
    // The shooter picks the second enemy within this assignment, with no frame in between, as the
    // next line checks.
    first.curHp = 0.0f;
    ASSERT_EQ(shooter.target.Value().Get(), &second);
    // 1.5 s is shorter than one 2 s flight, so a hit on the second enemy in this time could only
    // come from a shot fired before the target changed.
    RunFrames(75, kTick);
    EXPECT_FLOAT_EQ(second.curHp.Value(), 100.0f) << "no hit aimed at the dead target landed";
}

TEST_F(SRecruitTest, TheLastOpponentDyingStopsItsAttackersWithoutATargetChange) {
    // The enemy stands midway between the two players, about 1.3 from each and within the reach of
    // 1.5, so both are attacking it when it dies.
    LoadDuel({{0.5f, 0.0f, 1.2f}}, 2);
    for (std::size_t i = 0; i < 2; ++i) {
        Player(i).stats = Record(Stats(kMelee, 1, 1000, 40.0f, 1.5f, 0.4f, 0.6f));
    }
    Enemy(0).stats = Record(Stats(kNone, 1, 100, 0.0f, 1.5f, 1.0f, 1.0f, 0.0f));
    CRecruit& enemy = Enemy(0);
    StartFight();
    ASSERT_TRUE(RunUntil([&] { return enemy.curHp.Value() <= 0.0f; }, 300, kTick));
    // Subscribed only after the death, so attacks must stay empty; an entry would be an attack on
    // a dead unit.
    Watch(Player(0), enemy);
    RunFrames(100, kTick);

    EXPECT_THAT(world->results, ElementsAre(true));
    for (std::size_t i = 0; i < 2; ++i) {
        CRecruit& player = Player(i);
        EXPECT_EQ(player.target.Value().Get(), &enemy) << i;
        EXPECT_FALSE(player.isFighting) << i;
        EXPECT_TRUE(player.agent->IsStopped()) << i;
        EXPECT_EQ(player.anim->GetInteger("states"), 3) << i << ": the winners' animation";
    }
    EXPECT_TRUE(attacks.empty()) << "no attack after the last opponent died";
    EXPECT_FALSE(enemy.Owner().ActiveSelf());
}

TEST_F(SRecruitTest, ADeathLeavesTheListBeforeItIsAnnouncedThenTheUnitTurnsGreyAndGoes) {
    LoadDuel({{0.0f, 0.0f, 1.2f}, {3.0f, 0.0f, 1.2f}});
    CRecruit& enemy = Enemy(0);
    std::vector<std::string> journal;
    Bc().enemiesList.Removals().Subscribe([&](const auto&) { journal.push_back("removed"); });
    world->game->GameplayEnded.Subscribe([&](bool) { journal.push_back("ended"); });
    // Ignores an empty target and the first enemy, so that only a switch to the other enemy enters
    // the journal.
    Player(0).target.Subscribe([&](const engine::Ref<CRecruit>& target) {
        if (target && target.Get() != &enemy) {
            journal.push_back("retarget");
        }
    });
    enemy.Die.Subscribe([&](auto) {
        const bool grey =
            enemy.renderer->PropertyBlock().GetColor(U::ShaderInt::BaseColor) == enemy.grayColor;
        journal.push_back(std::string("die") + (grey ? " grey" : "") +
                          (enemy.Owner().ActiveSelf() ? " active" : ""));
    });
    StartFight();
    Step(kTick);
    ASSERT_EQ(Player(0).target.Value().Get(), &enemy) << "the nearest enemy";
    enemy.curHp = 0.0f;
    // The whole sequence runs inside the assignment above. When Die fires, the unit is already off
    // the list and grey but still active; it is deactivated only afterwards, and the player gets
    // its new target last.
    EXPECT_THAT(journal, ElementsAre("removed", "die grey active", "retarget"));
    EXPECT_FALSE(enemy.Owner().ActiveSelf());
    EXPECT_FALSE(Bc().enemiesList.Contains(&enemy));

    journal.clear();
    // Enemy(0) is now the other enemy, since the first has left the list. With nobody left to
    // target, no retarget entry appears and the round ends.
    Enemy(0).curHp = 0.0f;
    EXPECT_THAT(journal, ElementsAre("removed", "ended")) << "the last one decides the round first";
}

TEST_F(SRecruitTest, PlayerHitsPayTheKillRewardInSharesAndEnemyHitsPayNothing) {
    LoadDuel({{0.0f, 0.0f, 1.2f}}, 1, 10);
    Player(0).stats = Record(Stats(kMelee, 1, 100000, 30.0f, 1.5f, 0.4f, 0.6f));
    Enemy(0).stats = Record(Stats(kMelee, 1, 100, 1.0f, 1.5f, 0.2f, 0.2f));
    std::vector<float> shares;
    Player(0).MoneyForHit.Subscribe([&](float share) { shares.push_back(share); });
    const float before = world->data->Money.Value();
    CRecruit& enemy = Enemy(0);
    StartFight();
    ASSERT_TRUE(RunUntil([&] { return enemy.curHp.Value() <= 0.0f; }, 400, kTick));
    RunFrames(50, kTick);

    // The reward of 10 is split by the hit points removed out of 100. Hits of 30 pay 10 * 30 / 100
    // = 3 each; the fourth finds only 10 left and pays 1, so the excess damage earns nothing and
    // the sum is exactly 10.
    EXPECT_THAT(shares, ElementsAre(FloatNear(3, 1e-4f), FloatNear(3, 1e-4f), FloatNear(3, 1e-4f),
                                    FloatNear(1, 1e-4f)));
    EXPECT_LT(Player(0).curHp.Value(), 100000.0f) << "the enemy did hit back";
    EXPECT_NEAR(world->data->Money.Value(), before + 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(SRecruit::CalcMoneyForHit(Player(0)), 0.0f) << "a late hit pays nothing";
    EXPECT_NEAR(world->data->Money.Value(), before + 10.0f, 1e-4f);
}

TEST_F(SRecruitTest, NewStatisticsResetTheHitPointsAndSpeedAndMultiplyTheBodyScale) {
    LoadDuel({{0.0f, 0.0f, 5.0f}});
    CRecruit& player = Player(0);
    // Read after loading, so the checks compare with whatever scale the loaded unit already has.
    const glm::vec3 scale = player.bodyTr->LocalScale();
    UnitStats stats = Stats(kMelee, 2, 321, 1.0f, 1.5f, 0.4f, 0.6f, 2.5f);
    stats.scale = 1.5f;
    player.stats = Record(stats);
    EXPECT_FLOAT_EQ(player.curHp.Value(), 321.0f);
    EXPECT_FLOAT_EQ(player.agent->Speed(), 2.5f);
    EXPECT_FLOAT_EQ(player.bodyTr->LocalScale().x, scale.x * 1.5f);
    stats.scale = 1.2f;
    player.stats = Record(stats);
    // The factors build up: 1.5 * 1.2 = 1.8 times the starting scale, not 1.2. Assigning the same
    // record twice would therefore scale the body twice.
    EXPECT_FLOAT_EQ(player.bodyTr->LocalScale().x, scale.x * 1.8f) << "each record multiplies";
}

}  // namespace
}  // namespace gameplay_test
