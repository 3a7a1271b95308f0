#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/data_folder_fixture.h"

namespace e2e {
namespace {

using TutorialEndToEndTest = DataFolderTest;

// Fixes where the purchases land: the third step's melee item in Cell 0.
const std::vector<std::string> kSeed = {"--seed", "7"};

std::string ExpectButtons(bool melee, bool range, bool fight) {
    const auto state = [](bool shown) { return shown ? " active\n" : " inactive\n"; };
    return std::string("expect GameScreen/SafeArea/BuyMelee") + state(melee) +
           "expect GameScreen/SafeArea/BuyRange" + state(range) +
           "expect GameScreen/SafeArea/Fight" + state(fight);
}

constexpr const char* kBuyFinger = "Tutorial/BuyFingerPlace/BuyFinger";
constexpr const char* kMergeFinger = "Tutorial/Fingers/MergeFinger";

std::string Expect(const char* path, bool shown) {
    return std::string("expect ") + path + (shown ? " active\n" : " inactive\n");
}

const char* kNextRound =
    "wait 60\n"
    "tap GameEndScreen/Continue\n"
    "wait 4\n";

// A new player: Fight alone (the start grid loses the first level), then the range buy alone
// (with the ranged item the level is won), then the melee buy alone; the step outlives the run.
// The next run merges the bought melee item into the start item and wins the second level, and
// the tutorial is finished: every button, no finger, and a move shows no merge hint.
TEST_F(TutorialEndToEndTest, ANewPlayerIsLedThroughThreeRoundsAndTheStepOutlivesQuitting) {
    const auto data = FreshDataFolder();
    const GameRun first =
        Play(data,
             "wait 2\n" + ExpectButtons(false, false, true) + Expect(kBuyFinger, true) +
                 Expect(kMergeFinger, false) + "tap GameScreen/SafeArea/Fight\n" + kNextRound +
                 ExpectButtons(false, true, false) + Expect(kBuyFinger, true) +
                 "tap GameScreen/SafeArea/BuyRange\n"
                 "wait 0.3\n" +
                 ExpectButtons(false, false, true) + "tap GameScreen/SafeArea/Fight\n" +
                 kNextRound + ExpectButtons(true, false, false) + "quit\n",
             kSeed);
    ASSERT_EQ(first.exitCode, 0) << first.standardError;
    auto stored = ReadPreferences(data);
    EXPECT_EQ(stored.at("Titorial"), "2");
    EXPECT_EQ(stored.at("IsConditionCompleted"), "0");
    EXPECT_EQ(stored.at("Level"), "1");
    EXPECT_EQ(ReadText(data / "analytics.log"), "Start 1\nFail 1\nStart 1\nComplete 1\nStart 2\n");

    const GameRun second =
        Play(data,
             "wait 2\n" + ExpectButtons(true, false, false) + Expect(kBuyFinger, true) +
                 "tap GameScreen/SafeArea/BuyMelee\n"
                 "wait 0.3\n" +
                 Expect(kMergeFinger, true) + Expect(kBuyFinger, false) +
                 "drag \"GameScreen/SafeArea/Grid/Cell 0\" \"GameScreen/SafeArea/Grid/Cell 2\"\n"
                 "wait 0.3\n"
                 "expect \"GameScreen/SafeArea/Grid/Cell 2/Container/Melee 2\" active\n" +
                 Expect(kMergeFinger, false) + ExpectButtons(false, false, true) +
                 Expect(kBuyFinger, true) + "tap GameScreen/SafeArea/Fight\n" + kNextRound +
                 ExpectButtons(true, true, true) + Expect(kBuyFinger, false) +
                 Expect(kMergeFinger, false) +
                 "drag \"GameScreen/SafeArea/Grid/Cell 2\" \"GameScreen/SafeArea/Grid/Cell 14\"\n"
                 "wait 0.3\n"
                 "expect \"GameScreen/SafeArea/Grid/Cell 14/Container/Melee 2\" active\n" +
                 Expect(kMergeFinger, false) + "quit\n",
             kSeed);
    ASSERT_EQ(second.exitCode, 0) << second.standardError;
    stored = ReadPreferences(data);
    EXPECT_EQ(stored.at("Titorial"), "3");
    EXPECT_EQ(stored.at("Level"), "2");
}

}  // namespace
}  // namespace e2e
