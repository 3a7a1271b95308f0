#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "content/levels/level_layouts.h"
#include "tests/e2e/data_folder_fixture.h"
#include "tests/e2e/grid_script.h"
#include "tests/e2e/level_rewards.h"

namespace e2e {
namespace {

using ::testing::HasSubstr;

// The shipped economy (content/data): the start money, the first prices and their steps, and the
// reward of each of the first five levels.
constexpr double kStartMoney = 10.0;
constexpr int kMeleePrice = 5;
constexpr int kRangePrice = 6;
constexpr int kPriceStep = 2;
constexpr int kLevelRewards[] = {20, 25, 30, 35, 40};
constexpr int kRounds = 5;

// Lines that drag every cell onto every other one, target by target: equal items merge, and an
// item dragged onto an empty cell moves there, so the grid ends up merged wherever the bought
// items landed.
std::string MergeAll() {
    std::string lines;
    for (int target = 0; target < kGridCells; ++target) {
        for (int cell = 0; cell < kGridCells; ++cell) {
            if (cell != target) {
                lines += fmt::format(
                    "drag \"GameScreen/SafeArea/Grid/Cell {}\" \"GameScreen/SafeArea/Grid/Cell {}\"\n", cell, target);
            }
        }
    }
    return lines;
}

using RoundsEndToEndTest = DataFolderTest;

TEST_F(RoundsEndToEndTest, FiveRoundsInOneRunGoOnFromTheEndScreenAndPayEveryReward) {
    // Round 1: the start money buys one melee item, merged with the start item. Each later
    // round buys one melee and one range item with what the rounds before paid.
    std::string script = "wait 2\n";
    double purchases = 0.0;
    double earned = 0.0;
    for (int round = 1; round <= kRounds; ++round) {
        const int melee = kMeleePrice + (round - 1) * kPriceStep;
        script += fmt::format("expect-text GameScreen/SafeArea/BuyMelee/Price \"{}\"\n", melee);
        script += "tap GameScreen/SafeArea/BuyMelee\nwait 0.3\n";
        purchases += melee;
        if (round > 1) {
            const int range = kRangePrice + (round - 2) * kPriceStep;
            script += fmt::format("expect-text GameScreen/SafeArea/BuyRange/Price \"{}\"\n", range);
            script += "tap GameScreen/SafeArea/BuyRange\nwait 0.3\n";
            purchases += range;
        }
        script += MergeAll();
        script += "wait 0.5\ntap GameScreen/SafeArea/Fight\nwait 60\n";
        script +=
            "expect GameEndScreen/Continue active\n"
            "expect-text GameEndScreen/Title/Text \"VICTORY!\"\n"
            "expect TopPanel/SafeArea/Settings inactive\n";
        script += fmt::format("expect-text GameEndScreen/Reward/Amount \"+{}\"\n",
                              kLevelRewards[round - 1]);
        // The second tap lands during the fade and starts nothing more.
        script += "tap GameEndScreen/Continue\ntap GameEndScreen/Continue\nwait 4\n";
        script += "expect GameScreen/SafeArea/Fight active\nexpect TopPanel/SafeArea/Settings active\n";
        script += fmt::format("expect-text TopPanel/SafeArea/Level \"LEVEL {}\"\n", round + 1);
        earned += KillRewardsOfLevel(round - 1) + kLevelRewards[round - 1];
    }
    script += "quit\n";

    const auto data = FreshDataFolder();
    const GameRun run = Play(data, script, {"--seed", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;

    std::string rounds;
    for (int round = 1; round <= kRounds; ++round) {
        rounds += fmt::format("Start {0}\nComplete {0}\n", round);
    }
    EXPECT_EQ(ReadText(data / "analytics.log"), rounds + fmt::format("Start {}\n", kRounds + 1));
    const auto stored = ReadPreferences(data);
    EXPECT_EQ(stored.at("Level"), std::to_string(kRounds));
    EXPECT_EQ(stored.at("WinsInARow"), std::to_string(kRounds));
    EXPECT_NEAR(std::stod(stored.at("Money")), kStartMoney - purchases + earned, 0.005);
}

TEST_F(RoundsEndToEndTest, SettingsSwitchTheSoundAndTheDialogRatesTheGame) {
    const auto data = FreshDataFolder();
    ASSERT_EQ(Play(data, "wait 1\nquit\n").exitCode, 0);
    // A later level, which the start grid loses.
    constexpr int kLevel = 9;
    WriteStoredNumber(data, "Level", std::to_string(kLevel));

    const std::string script =
        "wait 2\n"
        "expect TopPanel/SafeArea/Settings/Popup inactive\n"
        "tap TopPanel/SafeArea/Settings/Button\n"
        "expect TopPanel/SafeArea/Settings/Popup active\n"
        "tap TopPanel/SafeArea/Settings/Popup/Sound\n"
        "tap TopPanel/SafeArea/Settings/Popup/RateUs\n"
        "wait 1\n"
        "expect TopPanel/SafeArea/Settings/Popup inactive\n"
        "expect RateUsScreen/Panel/Rate active\n"
        "key back\n"
        "wait 1\n"
        "expect RateUsScreen inactive\n"
        "tap GameScreen/SafeArea/Fight\n"
        "wait 60\n"
        "expect-text GameEndScreen/Title/Text \"DEFEAT\"\n"
        "tap GameEndScreen/Continue\n"
        "wait 4\n"
        "expect GameScreen/SafeArea/Fight active\n"
        "tap TopPanel/SafeArea/Settings/Button\n"
        "tap TopPanel/SafeArea/Settings/Popup/RateUs\n"
        "wait 1\n"
        "tap RateUsScreen/Panel/Rate\n"
        "wait 1\n"
        "expect RateUsScreen inactive\n"
        "quit\n";
    const GameRun run = Play(data, script, {"--seed", "4"});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;

    const auto stored = ReadPreferences(data);
    EXPECT_EQ(stored.at("Level"), std::to_string(kLevel));
    EXPECT_EQ(stored.at("LosesInARow"), "1");
    EXPECT_EQ(stored.at("SoundEnabled"), "0");
    EXPECT_EQ(stored.at("RateUsClicked"), "1");
    EXPECT_EQ(ReadText(data / "opened-addresses.log"),
              "https://store.example.com/apps/details?id=merge-battle\n");
    EXPECT_THAT(ReadText(data / "analytics.log"), HasSubstr("Fail 10\n"));
}

// The rate-us dialog pops its panel and then each button: a tap on the rate button before it
// has popped lands on the panel and rates nothing; once every element has popped (1.2 s) the
// tap rates the game and the dialog fades out.
TEST_F(RoundsEndToEndTest, TheRateUsDialogPopsItsElementsInBeforeItsRateButtonTakesATap) {
    const auto data = FreshDataFolder();
    const std::string script =
        "wait 2\n"
        "tap TopPanel/SafeArea/Settings/Button\n"
        "tap TopPanel/SafeArea/Settings/Popup/RateUs\n"
        "wait 0.1\n"
        "tap RateUsScreen/Panel/Rate\n"
        "wait 1.3\n"
        "expect RateUsScreen active\n"
        "tap RateUsScreen/Panel/Rate\n"
        "wait 1\n"
        "expect RateUsScreen inactive\n"
        "quit\n";
    const GameRun run = Play(data, script);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(ReadPreferences(data).at("RateUsClicked"), "1");
}

}  // namespace
}  // namespace e2e
