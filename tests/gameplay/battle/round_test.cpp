/*
 * Plays whole rounds on the levels that content::LevelLayouts lists and checks the outcome, the
 * money earned and the unit lists left behind. The tests go through PlayRound, which saves a grid,
 * loads a level, starts the fight and waits for an entry in world->results. That list keeps
 * earlier outcomes, so a test with several rounds clears it before each one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/levels/level_layouts.h"
#include "tests/gameplay/battle/battle_fixture.h"

namespace gameplay_test {
namespace {

using testing::ElementsAre;

// Whole rounds on the game's own levels: load, restore the grid, Fight, and the battle ends by
// itself.
class RoundTest : public BattleFixture {
protected:
    // Plays the level with the saved grid and returns the money the round earned.
    float PlayRound(int levelIndex, const std::string& cellsJson) {
        world->StoreGrid(cellsJson);
        Load(levelIndex);
        world->ShowGrid();
        RunFrames(3, kTick);
        // Read just before Fight, so the difference holds only what comes in from here on.
        const float before = world->data->Money.Value();
        world->Fight();
        // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function with
        // a float result. An outcome left over from an earlier round would end this wait at once.
        EXPECT_TRUE(RunUntil([this] { return !world->results.empty(); }, 5000, kTick));
        RunFrames(100, kTick);
        return world->data->Money.Value() - before;
    }
};

TEST_F(RoundTest, AStrongGridWinsTheFirstLevelAndEarnsEveryKillReward) {
    const float earned = PlayRound(
        0, R"({"id":0,"lvl":6,"type":0},{"id":3,"lvl":6,"type":1},{"id":7,"lvl":5,"type":0})");
    EXPECT_THAT(world->results, ElementsAre(true));
    int rewards = 0;
    for (const content::EnemySpotLayout& enemy : content::LevelLayouts(Rt().Assets())[0].enemies) {
        rewards += enemy.moneyForKill;
    }
    EXPECT_NEAR(earned, static_cast<float>(rewards), 0.005f);
    EXPECT_TRUE(Bc().enemiesList.Empty());
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
}

TEST_F(RoundTest, AFullyMergedGridWinsEveryLevel) {
    std::string cells;
    for (int id = 0; id < 15; ++id) {
        // Ids 0 to 14 alternate between type 0 and type 1, so eight cells hold melee items and
        // seven hold ranged ones.
        cells += (cells.empty() ? "" : ",") + std::string(R"({"id":)") + std::to_string(id) +
                 R"(,"lvl":8,"type":)" + std::to_string(id % 2) + "}";
    }
    const int levels = static_cast<int>(content::LevelLayouts(Rt().Assets()).size());
    for (int level = 0; level < levels; ++level) {
        world->results.clear();
        world->HideGrid();
        PlayRound(level, cells);
        EXPECT_THAT(world->results, ElementsAre(true)) << "level " << level + 1;
    }
}

TEST_F(RoundTest, AnEmptyGridLosesTheLastLevel) {
    const int last = static_cast<int>(content::LevelLayouts(Rt().Assets()).size()) - 1;
    const float earned = PlayRound(last, "");
    EXPECT_THAT(world->results, ElementsAre(false));
    EXPECT_TRUE(Bc().monstersList.Empty());
    EXPECT_GE(earned, 0.0f);
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
}

}  // namespace
}  // namespace gameplay_test
