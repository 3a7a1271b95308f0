#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/data_folder_fixture.h"

namespace e2e {
namespace {

using DeterminismEndToEndTest = DataFolderTest;

// A purchase lands in a cell the game picks at random (without --seed, runs differ) and the
// battle draws random numbers too, so the same seed must give the same stored values.
TEST_F(DeterminismEndToEndTest, TheSameScriptAndSeedOnTwoFreshFoldersStoreTheSameValues) {
    const std::string script =
        "wait 2\n"
        "tap GameScreen/SafeArea/BuyMelee\n"
        "wait 1\n"
        "tap GameScreen/SafeArea/Fight\n"
        "wait 60\n"
        "quit\n";
    const auto first = FreshDataFolder("first");
    const auto second = FreshDataFolder("second");
    // The quality level is pinned: the device rating that would choose it times the machine.
    const std::vector<std::string> arguments = {"--seed", "1234", "--quality", "Ultra"};
    ASSERT_EQ(Play(first, script, arguments).exitCode, 0);
    ASSERT_EQ(Play(second, script, arguments).exitCode, 0);

    const auto stored = ReadPreferences(first);
    EXPECT_EQ(stored, ReadPreferences(second));
    EXPECT_EQ(std::stoi(stored.at("WinsInARow")) + std::stoi(stored.at("LosesInARow")), 1);
}

}  // namespace
}  // namespace e2e
