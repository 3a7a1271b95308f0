#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "content/levels/level_layouts.h"
#include "tests/e2e/data_folder_fixture.h"
#include "tests/e2e/grid_script.h"

namespace e2e {
namespace {

using ::testing::AnyOf;
using ::testing::HasSubstr;

constexpr double kStartMoney = 10.0;
constexpr double kFirstMeleePrice = 5.0;
// The first level's reward, paid by the end screen.
constexpr double kFirstLevelReward = 20.0;

// Buys a melee item, merges it into the start item, presses Fight and lets the battle run out.
std::string BuyMergeAndFight() {
    return "wait 2\n"
           "tap GameScreen/BuyMelee\n"
           "wait 0.5\n" +
           DragEveryCellOnto(kStartItemCell) +
           "wait 0.5\n"
           "tap GameScreen/Fight\n"
           "wait 120\n"
           "quit\n";
}

double KillRewardsOfTheFirstLevel() {
    const auto& enemies = content::LevelLayouts().at(0).enemies;
    return std::accumulate(enemies.begin(), enemies.end(), 0.0,
                           [](double sum, const auto& spot) { return sum + spot.moneyForKill; });
}

using BattleEndToEndTest = DataFolderTest;

TEST_F(BattleEndToEndTest, OnAFreshFolderARoundAfterBuyingAndMergingEndsByItself) {
    const auto data = FreshDataFolder();
    ASSERT_EQ(Play(data, BuyMergeAndFight(), {"--seed", "5"}).exitCode, 0);

    EXPECT_THAT(ReadText(data / "analytics.log"),
                AnyOf(HasSubstr("Complete 1\n"), HasSubstr("Fail 1\n")));
    const auto stored = ReadPreferences(data);
    EXPECT_EQ(std::stoi(stored.at("WinsInARow")) + std::stoi(stored.at("LosesInARow")), 1);
}

TEST_F(BattleEndToEndTest, AStrongGridWinsAndEarnsEveryKillRewardToTheCent) {
    const auto data = FreshDataFolder();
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
    EXPECT_NEAR(std::stod(stored.at("Money")),
                kStartMoney - kFirstMeleePrice + KillRewardsOfTheFirstLevel() + kFirstLevelReward,
                0.005);
}

}  // namespace
}  // namespace e2e
