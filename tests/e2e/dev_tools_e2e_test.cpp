/*
 * Drives the developer panel through scripted runs with --dev and compares the stored preferences
 * before and after. Each script checks the screen while the game runs, and the C++ side then
 * checks the exit code and what was stored. The last test covers runs without --dev and the
 * handling of --quality.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/data_folder_fixture.h"

namespace e2e {
namespace {

using DevToolsEndToEndTest = DataFolderTest;

// Ends with an expect, so a panel that failed to open shows up here and not at a later tap. It has
// no quit, which leaves each test to append its own steps.
constexpr std::string_view kOpenPanel =
    "wait 3\n"
    "tap \"CheatsScreen/DevPanelButton\"\n"
    "wait 1\n"
    "expect DevPanel active\n";

TEST_F(DevToolsEndToEndTest, ThePanelAddsMoneyCyclesTheQualityAndGoesToTheNextLevel) {
    const auto data = FreshDataFolder();
    // A plain run first, so that the store holds the starting money and the quality level the game
    // chose, both used as the baseline below.
    ASSERT_EQ(Play(data, "wait 2\nquit\n").exitCode, 0);
    const auto first = ReadPreferences(data);
    // Used as an index into `names`, so it has to lie between 0 and 3.
    const int recommended = std::stoi(first.at("qualitySettings"));
    const double startMoney = std::stod(first.at("Money"));
    const char* names[] = {"Low", "Medium", "High", "Ultra"};

    // The expected quality text depends on the machine, so it is built from the stored index. One
    // tap moves to the next name and wraps at the end: from 3, Ultra, (3 + 1) % 4 = 0 gives Low.
    const GameRun run =
        Play(data,
             std::string(kOpenPanel) + "expect-text DevPanel/Card/Quality/QualityText " +
                 names[recommended] +
                 "\n"
                 "tap DevPanel/Card/AddMoney\nwait 0.2\n"
                 "tap DevPanel/Card/AddMoney\nwait 0.2\n"
                 "tap DevPanel/Card/AddMoney\nwait 0.2\n"
                 "tap DevPanel/Card/Quality\nwait 0.2\n"
                 "expect-text DevPanel/Card/Quality/QualityText " +
                 names[(recommended + 1) % 4] +
                 "\n"
                 "tap DevPanel/Card/NextLevel\nwait 2\n"
                 "expect DevPanel inactive\n"
                 "expect \"Level 2(Clone)\" active\n"
                 "quit\n",
             {"--dev"});

    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const auto stored = ReadPreferences(data);
    // Three taps on AddMoney at 500 each.
    EXPECT_EQ(std::stod(stored.at("Money")), startMoney + 1500.0);
    // The stored level counts from 0, so 1 belongs to the object named Level 2.
    EXPECT_EQ(stored.at("Level"), "1");
    EXPECT_EQ(stored.at("qualitySettings"), std::to_string((recommended + 1) % 4));

    // The script stops after Reset without a quit line, and the run must still end with exit code
    // 0.
    const GameRun reset =
        Play(data, std::string(kOpenPanel) + "tap DevPanel/Card/Reset\nwait 1\n", {"--dev"});
    EXPECT_EQ(reset.exitCode, 0) << reset.standardError;
    // ReadPreferences throws if it can't open the store, so the file must still exist and yield no
    // rows.
    EXPECT_TRUE(ReadPreferences(data).empty());
}

TEST_F(DevToolsEndToEndTest, PreviousLevelAtTheFirstLevelReloadsIt) {
    const auto data = FreshDataFolder();
    const GameRun run = Play(data,
                             std::string(kOpenPanel) +
                                 "tap DevPanel/Card/PreviousLevel\nwait 2\n"
                                 "expect DevPanel inactive\n"
                                 "expect \"Level 1(Clone)\" active\n"
                                 "expect \"CheatsScreen/DevPanelButton\" active\n"
                                 "quit\n",
                             {"--dev"});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    // Going back from the first level must leave 0 stored, not -1.
    EXPECT_EQ(ReadPreferences(data).at("Level"), "0");
}

TEST_F(DevToolsEndToEndTest, WithoutDevThereIsNoCheatsScreenAndAPinnedQualityIsNotStored) {
    const auto data = FreshDataFolder();
    const GameRun run =
        Play(data, "wait 3\nexpect \"CheatsScreen/DevPanelButton\" inactive\nquit\n",
             {"--quality", "Low"});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    // The first test reads this key after a run without --quality, so its absence here comes from
    // the pinned level.
    EXPECT_FALSE(ReadPreferences(data).contains("qualitySettings"));

    // An unknown level name is refused with exit code 2 and a message that lists the accepted
    // names.
    const GameRun refused = Play(data, "quit\n", {"--quality", "Best"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(
        refused.standardError.find("--quality takes Low, Medium, High or Ultra, not \"Best\""),
        std::string::npos);
}

}  // namespace
}  // namespace e2e
