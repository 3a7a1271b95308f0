/*
 * Checks the grid queries of MGridHelper on five cells whose type and level are written straight
 * into them, with no items or purchases involved. SetUp shows the screen once, Put then shapes the
 * cells a test needs, and Ids turns the returned pointers into ids in the order of the result, so
 * the expectations cover sorting as well as membership.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/gameplay/grid_fixture.h"

namespace gameplay_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MGridHelperTest : public GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        // Saved before Show because the showing restores it; with nothing saved, cell 2 would hold
        // the start item.
        gridWorld->StoreGrid("");
        Show();
    }
    void Put(int id, EWeaponType type, int lvl) {
        Cell(id).type = type;
        Cell(id).Level = lvl;
    }
    std::vector<int> Ids(const std::vector<CCell*>& cells) {
        std::vector<int> ids;
        for (const CCell* cell : cells) {
            ids.push_back(cell->id);
        }
        return ids;
    }
};

TEST_F(MGridHelperTest, MeleeAndRangeAreByTypeHighestLevelFirstStableForEqualLevels) {
    Put(0, EWeaponType::melee, 1);
    Put(1, EWeaponType::range, 2);
    Put(2, EWeaponType::melee, 3);
    Put(3, EWeaponType::melee, 1);
    Cell(4).type = EWeaponType::melee;  // never held an item, still typed melee
    EXPECT_THAT(Ids(gridHelper->GetMelee()), ElementsAre(2, 0, 3, 4));
    EXPECT_THAT(Ids(gridHelper->GetRange()), ElementsAre(1));
    EXPECT_THAT(Ids(gridHelper->GetActiveCells()), ElementsAre(0, 1, 2, 3));
    // Cell 4 counts here through its type although its level is 0, while GetActiveCells leaves it
    // out.
    EXPECT_EQ(gridHelper->GetPlayerMonstersTotalCount(), 5);
    EXPECT_EQ(gridHelper->GetMaxCellLvl(), 3);
    EXPECT_EQ(gridHelper->GetMaxLvlCellCount(), 1);

    Cell(4).type = EWeaponType::none;
    EXPECT_THAT(Ids(gridHelper->GetMelee()), ElementsAre(2, 0, 3));
}

TEST_F(MGridHelperTest, FreeCellsAndTheFreeCellFlag) {
    EXPECT_TRUE(level->HasFreeCells.Value());
    for (int id = 0; id < 4; ++id) {
        Put(id, EWeaponType::melee, 1);
    }
    EXPECT_TRUE(level->HasFreeCells.Value());
    EXPECT_EQ(gridHelper->GetRndCell(), &Cell(4)) << "the only free cell";
    Put(4, EWeaponType::range, 1);
    // Writing the last level is enough to turn the flag; the test never calls UpdateFreeCells.
    EXPECT_FALSE(level->HasFreeCells.Value());
    EXPECT_THAT(gridHelper->GetFreeCells(), IsEmpty());
    EXPECT_EQ(gridHelper->GetRndCell(), nullptr);
}

TEST_F(MGridHelperTest, HighlightNeedsTheSameTypeAndLevelOnAnotherCellEvenAtTheMaximum) {
    Put(0, EWeaponType::melee, 2);
    Put(1, EWeaponType::melee, 2);
    Put(2, EWeaponType::range, 2);
    Put(3, EWeaponType::melee, 1);
    gridHelper->HighlightCellsOn(Cell(0));
    std::vector<bool> shown;
    for (int id = 0; id < 5; ++id) {
        shown.push_back(Cell(id).highlightRenderer->ActiveSelf());
    }
    // Cell 0 itself stays dark, cell 2 differs in type and cell 3 in level.
    EXPECT_THAT(shown, ElementsAre(false, true, false, false, false));
    gridHelper->HighlightCellsOff();
    EXPECT_FALSE(Cell(1).highlightRenderer->ActiveSelf());

    // Two items at the maximum cannot merge, yet the highlight still pairs them.
    Put(3, EWeaponType::range, kMaxLevel);
    Put(4, EWeaponType::range, kMaxLevel);
    gridHelper->HighlightCellsOn(Cell(3));
    EXPECT_TRUE(Cell(4).highlightRenderer->ActiveSelf());
}

TEST_F(MGridHelperTest, QueriesOnALevelWithoutAGridAnswerEmpty) {
    level->grid = nullptr;
    EXPECT_THAT(gridHelper->GetFreeCells(), IsEmpty());
    EXPECT_EQ(gridHelper->GetRndCell(), nullptr);
    EXPECT_EQ(gridHelper->GetMaxCellLvl(), 0);
    gridHelper->UpdateFreeCells();
    EXPECT_FALSE(level->HasFreeCells.Value());
}

}  // namespace
}  // namespace gameplay_test
