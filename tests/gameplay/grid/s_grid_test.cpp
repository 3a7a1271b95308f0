/*
 * Checks how the grid is restored from the saved text, how purchases change it and what is written
 * back. Each test prepares the stored text or the player data, shows the screen, then presses the
 * melee or range button through the game commands. Results are compared in the cells, in the
 * player data and in the saved text, because all three have to agree. Text must be stored before
 * the first Show(), which is when the grid reads it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/data/grid_data_json.h"
#include "tests/gameplay/grid_fixture.h"

namespace gameplay_test {
namespace {

using ::testing::ElementsAre;

class SGridTest : public GridFixture {
protected:
    // Writes the whole saved text under its preference key, so a test can set price ids and broken
    // records as well as cells.
    void Store(const std::string& text) { engine::Preferences(Rt()).SetString("gridData", text); }
    int Warnings(const std::string& fragment) {
        return CountLogged(engine::LogType::Warning, fragment);
    }
};

TEST_F(SGridTest, FirstShowingWithNothingSavedHoldsTheStartItem) {
    Show();
    EXPECT_EQ(Cell(2).type, EWeaponType::melee);
    EXPECT_EQ(Cell(2).Level.Value(), 1);
    ASSERT_TRUE(Cell(2).item);
    EXPECT_EQ(Cell(2).item->levelText->GetText(), "1");
    EXPECT_EQ(Cell(2).item->Owner().Parent(), &Cell(2).container->Owner());
    // The start item takes cell 2 alone; the other four stay at level 0 and have no view.
    for (int id : {0, 1, 3, 4}) {
        EXPECT_EQ(Cell(id).Level.Value(), 0);
        EXPECT_FALSE(Cell(id).item);
    }
    EXPECT_EQ(economy->GetCurMeleePrice(), 5);
    EXPECT_EQ(economy->GetCurRangePrice(), 5);
    EXPECT_TRUE(level->HasFreeCells.Value());
    EXPECT_EQ(level->grid.Get(), grid);
    EXPECT_THAT(data->CellData, ElementsAre(CellData{2, 1, EWeaponType::melee}));
}

TEST_F(SGridTest, CellIdsFollowTheHierarchyOrder) {
    Show();
    ASSERT_EQ(grid->cells.size(), 5u);
    for (int id = 0; id < 5; ++id) {
        EXPECT_EQ(Cell(id).id, id);
        EXPECT_EQ(Cell(id).Owner().Name(), "Cell" + std::to_string(id));
    }
}

TEST_F(SGridTest, APurchaseFillsARandomFreeCellRecordsItAndSaves) {
    Show();
    // A melee item costs 5 at price id 0, so 10 leaves exactly 5 after one purchase.
    data->Money = 10.0f;
    std::vector<CCell*> bought;
    level->UnitBought.Subscribe([&](CCell* cell) { bought.push_back(cell); });
    game->MeleeButtonClicked.Execute();

    ASSERT_EQ(bought.size(), 1u);
    CCell& cell = *bought[0];
    // Cell 2 already holds the start item, so the random choice falls on 0, 1, 3 or 4. The checks
    // below use the id of the bought cell for that reason.
    EXPECT_NE(cell.id, 2);
    EXPECT_EQ(cell.type, EWeaponType::melee);
    EXPECT_EQ(cell.Level.Value(), 1);
    EXPECT_EQ(data->Money.Value(), 5.0f);
    std::string error;
    std::vector<std::string> dropped;
    // The saved text is parsed rather than compared as a string, because the id of the new record
    // differs with the random choice.
    auto saved = ReadGridData(Saved(), error, dropped);
    ASSERT_TRUE(saved.has_value()) << error;
    // A melee purchase advances genPriceId and leaves chemPriceId, which belongs to the range
    // price, where it was.
    EXPECT_EQ(saved->genPriceId, 1);
    EXPECT_EQ(saved->chemPriceId, 0);
    EXPECT_THAT(saved->cellData, ElementsAre(CellData{2, 1, EWeaponType::melee},
                                             CellData{cell.id, 1, EWeaponType::melee}));
}

TEST_F(SGridTest, APurchaseWithNoFreeCellChangesNothing) {
    // All five cells are occupied. The price ids 4 and 1 differ from zero and from each other, so
    // a reset or a swap of the two would be noticed.
    Store(R"({"priceId":0,"genPriceId":4,"chemPriceId":1,"cellData":[)"
          R"({"id":0,"lvl":1,"type":0},{"id":1,"lvl":2,"type":0},{"id":2,"lvl":1,"type":1},)"
          R"({"id":3,"lvl":3,"type":1},{"id":4,"lvl":2,"type":1}]})");
    Show();
    EXPECT_FALSE(level->HasFreeCells.Value());
    data->Money = 100.0f;
    const std::string before = Saved();
    int bought = 0;
    level->UnitBought.Subscribe([&](CCell*) { ++bought; });

    game->MeleeButtonClicked.Execute();
    game->RangeButtonClicked.Execute();
    EXPECT_EQ(data->Money.Value(), 100.0f);
    EXPECT_EQ(data->MeleePriceId.Value(), 4);
    EXPECT_EQ(data->RangePriceId.Value(), 1);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(bought, 0);
    // One warning per click shows that both purchases were refused for want of a cell and not for
    // want of money.
    EXPECT_EQ(Warnings("No free cell for a purchase"), 2);
}

TEST_F(SGridTest, TheRestoreSkipsRecordsThatNameNoCellOrNoTypeAndClampsLevels) {
    // Of the six records, ids 9 and -1 name no cell and type 2 is none, so those three are
    // dropped. Level 0 is raised to 1 and level 99 lowered to 3, and the record for cell 4 passes
    // unchanged. The five faulty records match the five errors counted below.
    Store(R"({"priceId":0,"genPriceId":0,"chemPriceId":0,"cellData":[)"
          R"({"id":9,"lvl":1,"type":0},{"id":-1,"lvl":1,"type":0},{"id":0,"lvl":2,"type":2},)"
          R"({"id":1,"lvl":0,"type":0},{"id":3,"lvl":99,"type":1},{"id":4,"lvl":2,"type":0}]})");
    Show();
    EXPECT_EQ(Cell(0).Level.Value(), 0) << "type none is not restored";
    EXPECT_EQ(Cell(1).Level.Value(), 1) << "level 0 is raised to the bought level";
    EXPECT_EQ(Cell(3).Level.Value(), kMaxLevel) << "a level above the highest is clamped";
    EXPECT_EQ(Cell(3).item->levelText->GetText(), "max");
    EXPECT_EQ(Cell(4).Level.Value(), 2);
    EXPECT_THAT(data->CellData, ElementsAre(CellData{1, 1, EWeaponType::melee},
                                            CellData{3, kMaxLevel, EWeaponType::range},
                                            CellData{4, 2, EWeaponType::melee}));
    EXPECT_EQ(CountLogged(engine::LogType::Error, "[SGrid]"), 5);
    EXPECT_EQ(CountLogged(engine::LogType::Error,
                          "[SGrid] The saved cell 1 has level 0, outside 1 to the highest"),
              1)
        << "a level raised to the bought level is reported";
}

// Before the fix a tower level above the highest item dropped every saved cell.
TEST_F(SGridTest, ATowerLevelAboveTheHighestItemIsClampedAndKeepsTheSavedCells) {
    // The text leaves out the price ids, and its cells must still be read.
    Store(R"({"cellData":[{"id":1,"lvl":2,"type":0},{"id":3,"lvl":1,"type":1}]})");
    data->TowerLevel = 50;
    Show();
    // The tower level 50 is held to 2, one below the highest item level. The level of a bought
    // item is then 3, which is why the saved level 2 in cell 1 comes back as 3.
    EXPECT_EQ(data->TowerLevel.Value(), kMaxLevel - 1);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "[SGrid] The stored tower level 50"), 1);
    EXPECT_EQ(data->CellData.size(), 2u);
    EXPECT_EQ(Cell(1).Level.Value(), kMaxLevel) << "raised to the bought level";
    EXPECT_EQ(Cell(3).type, EWeaponType::range);
}

TEST_F(SGridTest, ASecondShowingRestoresTheSameGridAndPrices) {
    Show();
    // Enough for both purchases at 5 each, with 10 left over. The later click on the hidden grid
    // could therefore pay the new price of 6, and is refused only because the grid is hidden.
    data->Money = 20.0f;
    game->RangeButtonClicked.Execute();
    game->MeleeButtonClicked.Execute();
    const std::vector<CellData> cells = data->CellData;
    const std::string saved = Saved();
    Hide();
    // Hiding must leave this object undisposed, as the same grid is shown again below, yet the
    // click after it must no longer reach a purchase.
    EXPECT_TRUE(grid->buttonDisp.IsDisposed() == false);
    game->MeleeButtonClicked.Execute();
    EXPECT_EQ(data->MeleePriceId.Value(), 1) << "a hidden grid buys nothing";

    Show();
    // Copies are sorted by id because the order of purchase need not be the order in which the
    // grid is restored; the records themselves have to match.
    std::vector<CellData> sortedBefore = cells;
    std::vector<CellData> sortedAfter = data->CellData;
    auto byId = [](const CellData& a, const CellData& b) { return a.id < b.id; };
    std::sort(sortedBefore.begin(), sortedBefore.end(), byId);
    std::sort(sortedAfter.begin(), sortedAfter.end(), byId);
    EXPECT_EQ(sortedAfter, sortedBefore);
    // One purchase of each type moved both prices from 5 to 6, and the second showing has to
    // restore that.
    EXPECT_EQ(economy->GetCurMeleePrice(), 6);
    EXPECT_EQ(economy->GetCurRangePrice(), 6);
    for (const CellData& record : cells) {
        EXPECT_TRUE(Cell(record.id).item) << record.id;
    }
    (void)saved;
}

}  // namespace
}  // namespace gameplay_test
