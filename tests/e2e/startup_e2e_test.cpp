/*
 * Checks how the game starts and when it refuses to. Script runs on a data folder cover a first
 * start, a restart with stored progress, faulty scripts and a folder that can't be made; direct
 * runs with bad arguments cover the command line. Each test judges a run from outside, by its exit
 * code, its output and what it left in the data folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/data_folder_fixture.h"

namespace e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Long enough for every manager's wait to have ended, had one run into its limit.
constexpr std::string_view kPastEveryManagerWait = "wait 35\n";
constexpr std::string_view kTimeOutLine = "timed out";

using StartupEndToEndTest = DataFolderTest;

// The stored level counts from zero while the scene object and the analytics line count from one,
// so level "0" goes with "Level 1(Clone)" and "Start 1".
TEST_F(StartupEndToEndTest, AFreshFolderStartsTheFirstRoundOnLevelZeroWithTheStartMoney) {
    const auto data = FreshDataFolder();
    const GameRun run = Play(data, std::string(kPastEveryManagerWait) +
                                       "expect \"Level 1(Clone)\" active\n"
                                       "quit\n");

    ASSERT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.standardOutput + run.standardError, Not(HasSubstr(kTimeOutLine)));
    const auto stored = ReadPreferences(data);
    EXPECT_EQ(stored.at("Level"), "0");
    // Comparing as numbers makes the check independent of how the decimal text is written.
    EXPECT_EQ(std::stod(stored.at("Money")), 10.0);
    EXPECT_EQ(ReadText(data / "analytics.log"), "Start 1\n");
}

TEST_F(StartupEndToEndTest, ASecondRunOnTheSameFolderKeepsTheMoneyAndTheLevel) {
    const auto data = FreshDataFolder();
    // This run comes first because WriteStoredNumber sets only numbers that a run has already
    // written.
    ASSERT_EQ(Play(data, "wait 2\nquit\n").exitCode, 0);
    // As a won first level leaves them: the second level, some money earned, a win streak.
    WriteStoredNumber(data, "Level", "1");
    WriteStoredNumber(data, "WinsInARow", "1");
    WriteStoredNumber(data, "Money", "57.5");

    const GameRun again = Play(data,
                               "wait 2\n"
                               "expect \"Level 2(Clone)\" active\n"
                               "quit\n");

    ASSERT_EQ(again.exitCode, 0);
    const auto stored = ReadPreferences(data);
    EXPECT_EQ(stored.at("Level"), "1");
    EXPECT_EQ(std::stod(stored.at("Money")), 57.5);
}

TEST_F(StartupEndToEndTest, AScriptLineNamingAnUnknownPathFailsTheRunWithItsNumber) {
    const GameRun run = Play(FreshDataFolder(),
                             "wait 1\n"
                             "# the next line names nothing\n"
                             "tap GameScreen/NoSuchButton\n"
                             "quit\n");

    EXPECT_NE(run.exitCode, 0);
    EXPECT_THAT(run.standardError, HasSubstr("script line 3"));
    EXPECT_THAT(run.standardError, HasSubstr("GameScreen/NoSuchButton"));
}

// The first line is valid and would run for a second; the missing database shows that the whole
// script is checked before any of it is played.
TEST_F(StartupEndToEndTest, AFaultyScriptFailsBeforeTheGameStarts) {
    const auto data = FreshDataFolder();
    const GameRun run = Play(data, "wait 1\nwait soon\n");

    EXPECT_NE(run.exitCode, 0);
    EXPECT_THAT(run.standardError, HasSubstr("script line 2"));
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.sqlite3"));
}

TEST_F(StartupEndToEndTest, ADataFolderThatCannotBeMadeEndsTheRunWithOneMessage) {
    const auto blocker = FreshDataFolder("a-file");
    // The temporary stream closes at the end of this statement, leaving a regular file where the
    // data folder's parent should be, so the folder can't be created.
    std::ofstream(blocker) << "not a folder";

    const GameRun run = Play(blocker / "data", "quit\n");

    EXPECT_NE(run.exitCode, 0);
    EXPECT_THAT(run.standardError, HasSubstr("cannot use the data folder"));
}

// A window size that is not two whole numbers of pixels is a bad argument: exit code 2, one
// message naming the option, nothing started.
TEST_F(StartupEndToEndTest, ABadWindowSizeIsRefusedAsABadArgument) {
    // The values cover a missing height, a missing width, a zero, a negative number, plain text
    // and a number that is too large.
    for (const char* size : {"960", "960x", "x540", "0x540", "960x-1", "wide", "99999x540"}) {
        const GameRun run = RunGame({"--headless", "--window", size, "--frames", "1"});
        EXPECT_EQ(run.exitCode, 2) << size;
        EXPECT_THAT(run.standardError, HasSubstr("--window takes WIDTHxHEIGHT")) << size;
    }
    // The counterpart with a well-formed size has to succeed, which shows that the refusals above
    // come from the value and not from the option itself.
    EXPECT_EQ(RunGame({"--headless", "--window", "960x540", "--data-dir",
                       FreshDataFolder().string(), "--frames", "1"})
                  .exitCode,
              0);
}

// Before the fix an empty script ran for ever and an empty data folder wrote to the player's own.
TEST_F(StartupEndToEndTest, AnEmptyScriptOrDataFolderIsRefusedAsABadArgument) {
    const auto data = FreshDataFolder();
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--headless", "--data-dir", data.string(), "--script", ""},
          std::vector<std::string>{"--headless", "--data-dir", "", "--frames", "1"}}) {
        // Each case leaves one option's value empty and gives the other options usable ones, so
        // the message can only concern that option.
        const GameRun run = RunGame(arguments);
        EXPECT_EQ(run.exitCode, 2) << run.standardError;
        EXPECT_THAT(run.standardError, HasSubstr("needs a value that is not empty"));
    }
    // Only the script case names this folder; no database in it means the refusal came before the
    // store was opened.
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.sqlite3"));
}

}  // namespace
}  // namespace e2e
