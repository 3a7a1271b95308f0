/*
 * Plays the game twice on one data folder to show that a merged grid survives quitting. The first
 * run buys a melee item and merges it, the test then reads the saved grid straight from the
 * preference database, and the second run has to show the same grid and the raised price.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "tests/e2e/data_folder_fixture.h"
#include "tests/e2e/grid_script.h"

namespace e2e {
namespace {

using GridEndToEndTest = DataFolderTest;

TEST_F(GridEndToEndTest, ABoughtItemDraggedOntoTheStartItemMergesAndTheNextRunShowsIt) {
    const auto data = FreshDataFolder();
    const GameRun first = Play(data,
                               "wait 2\n"
                               "expect-text GameScreen/SafeArea/BuyMelee/Price 5\n"
                               "tap GameScreen/SafeArea/BuyMelee\n"
                               "wait 0.5\n" +
                                   DragEveryCellOnto(kStartItemCell) +
                                   "wait 0.5\n"
                                   "quit\n");
    ASSERT_EQ(first.exitCode, 0);

    // The whole grid is one JSON text under a single key; a missing key makes at() throw, which
    // fails the test.
    const auto grid = nlohmann::json::parse(ReadPreferences(data).at("gridData"));
    EXPECT_EQ(grid.at("genPriceId"), 1);
    // One entry means the two level 1 items became one and empty cells are not stored; it is
    // asserted because at(0) below needs an entry.
    ASSERT_EQ(grid.at("cellData").size(), 1u) << grid.dump();
    const auto& cell = grid.at("cellData").at(0);
    EXPECT_EQ(cell.at("id"), kStartItemCell);
    EXPECT_EQ(cell.at("type"), kMeleeType);
    EXPECT_EQ(cell.at("lvl"), 2);

    const GameRun second = Play(data,
                                "wait 2\n"
                                "expect \"GameScreen/SafeArea/Grid/Cell 2/Container/Melee 2\" active\n"
                                "expect-text GameScreen/SafeArea/BuyMelee/Price 7\n"
                                "quit\n");
    // A failed expectation in the script shows up as a nonzero exit code.
    EXPECT_EQ(second.exitCode, 0);
}

}  // namespace
}  // namespace e2e
