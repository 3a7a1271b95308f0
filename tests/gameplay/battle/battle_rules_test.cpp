/*
 * Checks the battle rules as plain functions, with no Runtime, scene or units. Each test passes in
 * its own lists, positions and amounts and looks at what comes back: the order items are handed
 * out, the index of a chosen target, the money a hit pays and the text shown for it. The random
 * generator and the running total of paid money belong to the caller, so the tests hold both
 * between calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "gameplay/battle/battle_rules.h"

namespace {

using battle_rules::AlternateHandOut;
using battle_rules::Candidate;
using battle_rules::ChooseTarget;
using testing::ElementsAre;
using testing::ElementsAreArray;

struct HandOutCase {
    const char* name;
    // Each queue strongest first, as the grid gives it; "m3" is a melee item of level 3.
    std::vector<std::string> melee;
    std::vector<std::string> range;
    std::vector<std::string> expected;
};

TEST(BattleRulesTest, TheHandOutAlternatesFromTheStrongestAndFinishesWithTheOtherQueue) {
    const std::vector<HandOutCase> cases{
        {"two of each", {"m3", "m1"}, {"r2", "r2b"}, {"m3", "r2", "m1", "r2b"}},
        {"melee runs on", {"m4", "m2", "m1"}, {"r3"}, {"m4", "r3", "m2", "m1"}},
        {"only range items", {}, {"r3", "r2", "r1"}, {"r3", "r2", "r1"}},
        {"only melee items", {"m2", "m1"}, {}, {"m2", "m1"}},
        {"no items", {}, {}, {}},
    };
    for (const HandOutCase& c : cases) {
        // The unit count equals the number of items, so nothing is cut off and the full order
        // shows. In the first row m3 beats r2 and starts, then the queues take turns: m3, r2, m1,
        // r2b.
        const std::size_t active = c.melee.size() + c.range.size();
        EXPECT_THAT(AlternateHandOut(c.melee, c.range, active), ElementsAreArray(c.expected))
            << c.name;
    }
}

TEST(BattleRulesTest, TheNearestFreeUnitIsChosenAndEqualDistancesKeepListOrder) {
    engine::Random random;
    const glm::vec3 from{0, 0, 0};
    EXPECT_EQ(
        ChooseTarget({{{3, 0, 0}, false}, {{1, 0, 0}, false}, {{2, 0, 0}, false}}, from, random),
        1u);
    // Both units are 2 away, one along z and one along x, so only their place in the list decides.
    EXPECT_EQ(ChooseTarget({{{0, 0, 2}, false}, {{2, 0, 0}, false}}, from, random), 0u)
        << "a tie goes to the earlier unit";
    EXPECT_EQ(ChooseTarget({{{1, 0, 0}, true}, {{0, 0, 5}, false}}, from, random), 1u)
        << "a fighting unit is passed over";
}

TEST(BattleRulesTest, WithEveryoneFightingTheChoiceIsUniformlyRandom) {
    engine::Random random;
    // A fixed seed makes the 3000 draws the same on every run. A uniform choice among three gives
    // about 1000 each with a standard deviation near 26, so the limits of 850 and 1150 leave ample
    // room.
    random.Seed(7);
    const std::vector<Candidate> all{{{1, 0, 0}, true}, {{2, 0, 0}, true}, {{3, 0, 0}, true}};
    std::vector<int> picked(3, 0);
    for (int i = 0; i < 3000; ++i) {
        ++picked[ChooseTarget(all, {0, 0, 0}, random)];
    }
    for (int count : picked) {
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }
}

TEST(BattleRulesTest, HitsPayTheirShareUpToTheKillRewardAndNothingAfter) {
    // The rule adds to this total on each call, which is how it knows what is left. A hit of 30 on
    // 100 health earns 30 / 100 * 10 = 3; after three hits 9 is paid, so the fourth gets 1 and the
    // fifth 0.
    float paid = 0.0f;
    std::vector<float> shares;
    for (int hit = 0; hit < 5; ++hit) {
        shares.push_back(battle_rules::HitMoneyShare(30.0f, 100.0f, 10.0f, paid));
    }
    EXPECT_THAT(shares,
                ElementsAre(testing::FloatNear(3, 1e-4f), testing::FloatNear(3, 1e-4f),
                            testing::FloatNear(3, 1e-4f), testing::FloatNear(1, 1e-4f), 0.0f))
        << "the hit that kills pays the rest; a late hit pays 0";
    EXPECT_FLOAT_EQ(paid, 10.0f);

    float oneShot = 0.0f;
    // In proportion this hit would pay 25, but the reward of 10 caps it.
    EXPECT_FLOAT_EQ(battle_rules::HitMoneyShare(250.0f, 100.0f, 10.0f, oneShot), 10.0f);
    EXPECT_FLOAT_EQ(battle_rules::HitMoneyShare(250.0f, 100.0f, 10.0f, oneShot), 0.0f);
}

TEST(BattleRulesTest, HitTextsRoundHalvesToEvenWithinOneTo9999) {
    struct Case {
        float money;
        const char* text;
    };
    // 2.5 and 3.5 both lie halfway and go to the even neighbours 2 and 4. Amounts that would round
    // to 0 are raised to 1, and 12000 is held at 9999.
    for (const Case& c : {Case{0.4f, "1"}, Case{2.5f, "2"}, Case{3.5f, "4"}, Case{12000.0f, "9999"},
                          Case{7.49f, "7"}, Case{0.0f, "1"}}) {
        EXPECT_EQ(battle_rules::HitMoneyText(c.money), c.text) << c.money;
    }
}

}  // namespace
