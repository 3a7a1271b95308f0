/*
 * Plays whole rounds of the built game from scripts and judges them by what is left afterwards:
 * the exit code, the analytics log, the stored preferences and the error output. A test that needs
 * a certain grid first makes a short run that creates the store, then overwrites gridData, then
 * plays the battle on the same folder. Where the result of the battle isn't forced by a strong
 * grid, the tests accept a win or a loss and check that one round ended.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <numeric>
#include <string>

#include "content/content.h"
#include "content/levels/level_layouts.h"
#include "engine/core/runtime.h"
#include "tests/e2e/data_folder_fixture.h"
#include "tests/e2e/grid_script.h"
#include "tests/e2e/level_rewards.h"

namespace e2e {
namespace {

using ::testing::AnyOf;
using ::testing::HasSubstr;
using ::testing::Not;

// The money expected after a won first round is 10 - 5 + 20 = 25 plus the level's kill rewards.
constexpr double kStartMoney = 10.0;
constexpr double kFirstMeleePrice = 5.0;
// The first level's reward, paid by the end screen.
constexpr double kFirstLevelReward = 20.0;

// Buys a melee item, merges it into the start item, presses Fight and lets the battle run out.
std::string BuyMergeAndFight() {
    // The bought item lands in a cell the script can't know, so every cell is dragged onto the
    // start item's cell to be sure of the merge. The wait of 120 has to outlast the battle, since
    // quitting earlier would leave no result in the log.
    return "wait 2\n"
           "tap GameScreen/SafeArea/BuyMelee\n"
           "wait 0.5\n" +
           DragEveryCellOnto(kStartItemCell) +
           "wait 0.5\n"
           "tap GameScreen/SafeArea/Fight\n"
           "wait 120\n"
           "quit\n";
}

using BattleEndToEndTest = DataFolderTest;

TEST_F(BattleEndToEndTest, OnAFreshFolderARoundAfterBuyingAndMergingEndsByItself) {
    const auto data = FreshDataFolder();
    ASSERT_EQ(Play(data, BuyMergeAndFight(), {"--seed", "5"}).exitCode, 0);

    EXPECT_THAT(ReadText(data / "analytics.log"),
                AnyOf(HasSubstr("Complete 1\n"), HasSubstr("Fail 1\n")));
    const auto stored = ReadPreferences(data);
    // A win gives 1 + 0 and a loss 0 + 1, so a sum of 1 shows that one round was counted whichever
    // way it went.
    EXPECT_EQ(std::stoi(stored.at("WinsInARow")) + std::stoi(stored.at("LosesInARow")), 1);
}

// The demo round that scripts/play plays without a display buys, merges, fights and ends.
TEST_F(BattleEndToEndTest, TheDemoRoundOfPlayEndsTheRound) {
    const auto data = FreshDataFolder();
    // No seed is passed, so the outcome may differ between runs and both results are accepted.
    ASSERT_EQ(Play(data, ReadText(DEMO_ROUND_SCRIPT)).exitCode, 0);
    EXPECT_THAT(ReadText(data / "analytics.log"),
                AnyOf(HasSubstr("Complete 1\n"), HasSubstr("Fail 1\n")));
}

TEST_F(BattleEndToEndTest, AStrongGridWinsAndEarnsEveryKillRewardToTheCent) {
    const auto data = FreshDataFolder();
    // This run creates the preferences store. WriteStoredText opens an existing store and would
    // throw on a fresh folder.
    ASSERT_EQ(Play(data, "wait 1\nquit\n").exitCode, 0);
    // The start item in its cell, and three top-level weapons beside it.
    WriteStoredText(data, "gridData",
                    R"({"priceId":0,"genPriceId":0,"chemPriceId":0,"cellData":[)"
                    R"({"id":2,"lvl":1,"type":0},{"id":10,"lvl":8,"type":0},)"
                    R"({"id":11,"lvl":8,"type":1},{"id":12,"lvl":8,"type":0}]})");

    ASSERT_EQ(Play(data, BuyMergeAndFight(), {"--seed", "5"}).exitCode, 0);

    EXPECT_THAT(ReadText(data / "analytics.log"), HasSubstr("Complete 1\n"));
    const auto stored = ReadPreferences(data);
    EXPECT_EQ(stored.at("WinsInARow"), "1");
    // The tolerance is half a cent, so a kill reward that is wrong by one cent fails.
    EXPECT_NEAR(std::stod(stored.at("Money")),
                kStartMoney - kFirstMeleePrice + KillRewardsOfLevel(0) + kFirstLevelReward, 0.005);
}

TEST_F(BattleEndToEndTest, ARoundOfMeleeAndRangedUnitsEndsCleanlyAndARerunStoresTheSame) {
    // Ranged items of the arrow, bullet, chakram and rocket levels beside melee ones.
    const std::string grid =
        R"({"priceId":0,"genPriceId":0,"chemPriceId":0,"cellData":[)"
        R"({"id":2,"lvl":1,"type":0},{"id":5,"lvl":2,"type":1},{"id":6,"lvl":4,"type":1},)"
        R"({"id":7,"lvl":6,"type":1},{"id":8,"lvl":8,"type":1},{"id":10,"lvl":8,"type":0},)"
        R"({"id":12,"lvl":8,"type":0}]})";
    std::map<std::string, std::string> stored[2];
    for (int run = 0; run < 2; ++run) {
        // Each pass has its own folder, so the second round doesn't start from the first one's
        // money and level.
        const auto data = FreshDataFolder(run == 0 ? "first" : "second");
        // The quality level is pinned: the device rating that would choose it times the machine.
        ASSERT_EQ(Play(data, "wait 1\nquit\n", {"--quality", "Ultra"}).exitCode, 0);
        WriteStoredText(data, "gridData", grid);
        const GameRun round =
            Play(data, BuyMergeAndFight(), {"--seed", "21", "--quality", "Ultra"});
        ASSERT_EQ(round.exitCode, 0) << round.standardError;
        // A run can log errors and still exit with 0, so the error output is checked separately.
        EXPECT_THAT(round.standardError,
                    Not(AnyOf(HasSubstr("[Error]"), HasSubstr("[Exception]"))));
        stored[run] = ReadPreferences(data);
    }
    EXPECT_EQ(stored[0].at("WinsInARow"), "1");
    EXPECT_NEAR(std::stod(stored[0].at("Money")),
                kStartMoney - kFirstMeleePrice + KillRewardsOfLevel(0) + kFirstLevelReward, 0.005);
    // Compares the whole maps, so a key that is missing or differs in either run fails, not just
    // the money.
    EXPECT_EQ(stored[0], stored[1]);
}

// The script's expect lines do the checking and the test sees their outcome through the exit code.
// The camera pair is checked again straight after the Fight tap, because the change must not come
// with the press, and once more after 3 seconds, when it must have happened.
TEST_F(BattleEndToEndTest, TheViewIsOnTheStartCameraUntilTheWeaponsArriveThenOnTheBattleCamera) {
    const auto data = FreshDataFolder();
    const auto run = Play(data,
                          "wait 2\n"
                          "expect Cams/StartCam active\n"
                          "expect Cams/BattleCam inactive\n"
                          "tap GameScreen/SafeArea/BuyMelee\n"
                          "wait 0.5\n"
                          "tap GameScreen/SafeArea/Fight\n"
                          "expect Cams/StartCam active\n"
                          "expect Cams/BattleCam inactive\n"
                          "wait 3\n"
                          "expect Cams/StartCam inactive\n"
                          "expect Cams/BattleCam active\n"
                          "quit\n");
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
}

}  // namespace
}  // namespace e2e
