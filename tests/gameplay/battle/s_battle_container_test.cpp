/*
 * Checks how a loaded level fills the two unit lists, how Fight deals the grid's items out to the
 * player's units, and how a round is decided or dropped. A grid case goes through RoundWithGrid,
 * which saves the cells, loads a level and shows the grid; Fight then raises the grid's
 * MoveItemsToUnits and HideItems events, which the fixture records as lists of cell ids.
 * Statistics are compared as pointers, so a check passes only for the very record in the config,
 * not for an equal copy.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/battle/c_weapon.h"
#include "gameplay/grid/c_cell.h"
#include "gameplay/grid/c_item.h"
#include "tests/gameplay/battle/battle_fixture.h"

namespace gameplay_test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr EWeaponType kMelee = EWeaponType::melee;
constexpr EWeaponType kRange = EWeaponType::range;

std::vector<glm::vec3> Row(int count) {
    std::vector<glm::vec3> spots;
    for (int i = 0; i < count; ++i) {
        spots.push_back({1.5f * static_cast<float>(i) - 3.0f, 0.0f, -4.0f});
    }
    return spots;
}

class SBattleContainerTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        world->grid->MoveItemsToUnits.Subscribe(
            [this](const std::vector<CItem*>& items) { moved.push_back(CellIds(items)); });
        world->grid->HideItems.Subscribe(
            [this](const std::vector<CItem*>& items) { hidden.push_back(CellIds(items)); });
    }

    // Turns items into the ids of their cells at the moment of the event. A null item or one
    // without a cell becomes -1, an id no case expects, so it shows up as a mismatch instead of a
    // null access.
    static std::vector<int> CellIds(const std::vector<CItem*>& items) {
        std::vector<int> ids;
        for (const CItem* item : items) {
            ids.push_back(item != nullptr && item->Cell ? item->Cell->id : -1);
        }
        return ids;
    }

    // Loads a level of two melee enemies and `units` player units with the saved grid shown.
    void RoundWithGrid(int units, const std::string& cellsJson,
                       std::vector<content::EnemySpotLayout> enemies = {
                           {{0.0f, 0.0f, 6.0f}, kMelee, 1, 5},
                           {{2.0f, 0.0f, 6.0f}, kMelee, 1, 5}}) {
        world->HideGrid();
        // The screen keeps its cells between showings; each case starts from an empty grid.
        for (const engine::Ref<CCell>& cell : world->grid->cells) {
            cell->type = EWeaponType::none;
            cell->Level = 0;
        }
        world->StoreGrid(cellsJson);
        SetUnitCount(units);
        Load(AddLevel("Grid " + std::to_string(++levels_), std::move(enemies), Row(units)));
        world->ShowGrid();
        RunFrames(3, kTick);
        // Drops whatever the setup raised, so both lists hold only what the test's own Fight
        // causes.
        moved.clear();
        hidden.clear();
    }

    const UnitStats* PlayerStats(EWeaponType type, int lvl) {
        return world->battle->FindPlayerStats({type, lvl});
    }
    // The record for a unit that gets no item, and for one whose item has no record of its own.
    const UnitStats* FirstPlayerStats() { return &world->config->PlayerStats()->Stats.front(); }
    std::vector<const UnitStats*> UnitStatsInOrder() {
        std::vector<const UnitStats*> stats;
        for (const engine::Ref<CRecruit>& unit : Bc().monstersList) {
            stats.push_back(unit->stats.Value());
        }
        return stats;
    }

    std::vector<std::vector<int>> moved;
    std::vector<std::vector<int>> hidden;

private:
    // Numbers the added levels, so that several rounds in one test get different names.
    int levels_ = 0;
};

TEST_F(SBattleContainerTest, EnemiesSpawnWithTheirSpotsKeysAndMoneyAndPlayerUnitsByTheUnitCount) {
    SetUnitCount(3);
    Load(AddLevel("Spawn",
                  {{{-1.0f, 0.0f, 6.0f}, kMelee, 1, 5}, {{1.0f, 0.0f, 8.0f}, kRange, 2, 7}},
                  Row(4)));
    ASSERT_EQ(Bc().enemiesList.Count(), 2u);
    // A half turn about y: enemies face back towards the player's side, while the player's units
    // keep the identity rotation.
    const glm::quat turned = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
    struct Expected {
        EWeaponType type;
        int lvl;
        float money;
        glm::vec3 position;
    };
    const Expected expected[] = {{kMelee, 1, 5.0f, {-1.0f, 0.0f, 6.0f}},
                                 {kRange, 2, 7.0f, {1.0f, 0.0f, 8.0f}}};
    for (std::size_t i = 0; i < 2; ++i) {
        const CRecruit& enemy = Enemy(i);
        EXPECT_EQ(enemy.side, ESide::enemy);
        EXPECT_EQ(enemy.stats.Value(),
                  world->battle->FindEnemyStats({expected[i].type, expected[i].lvl}));
        EXPECT_FLOAT_EQ(enemy.moneyForKill, expected[i].money);
        EXPECT_NEAR(enemy.GetTransform().Position().x, expected[i].position.x, 1e-3f);
        EXPECT_NEAR(enemy.GetTransform().Position().z, expected[i].position.z, 1e-3f);
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(enemy.GetTransform().Rotation(), turned)), 1.0f, 1e-4f);
        EXPECT_FLOAT_EQ(enemy.curHp.Value(), static_cast<float>(enemy.stats.Value()->health));
    }
    ASSERT_EQ(Bc().monstersList.Count(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const CRecruit& unit = Player(i);
        EXPECT_EQ(unit.side, ESide::player);
        EXPECT_EQ(unit.stats.Value(), nullptr) << "template statistics until Fight";
        EXPECT_NEAR(unit.GetTransform().Position().x, Row(4)[i].x, 1e-3f);
        EXPECT_NEAR(std::abs(glm::dot(unit.GetTransform().Rotation(), glm::quat(1, 0, 0, 0))), 1.0f,
                    1e-4f);
    }
}

TEST_F(SBattleContainerTest, MoreUnitsThanPlayerSpotsSpawnOnePerSpotWithAWarning) {
    SetUnitCount(5);
    Load(AddLevel("Crowded", {{{0.0f, 0.0f, 6.0f}, kMelee, 1, 5}}, Row(2)));
    EXPECT_EQ(Bc().monstersList.Count(), 2u);
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "only 2 player spots"), 1);
}

TEST_F(SBattleContainerTest, AnEnemyWithoutStatisticsIsLeftOutWithAWarning) {
    SetUnitCount(1);
    Load(AddLevel("Unknown",
                  {{{0.0f, 0.0f, 6.0f}, kMelee, 99, 5}, {{2.0f, 0.0f, 6.0f}, kMelee, 1, 5}},
                  Row(1)));
    // The spot at level 99 has no record, yet the one after it still spawns and so becomes enemy
    // 0.
    ASSERT_EQ(Bc().enemiesList.Count(), 1u);
    EXPECT_EQ(Enemy(0).stats.Value()->lvl, 1);
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "No enemy statistics for type 0 level 99"), 1);
}

// The items form a melee queue and a ranged one, each from the highest level down, and the units
// take from them in turn. In the first case the queues are melee 3, 1 and ranged 2, 2, so the
// units get melee 3, range 2, melee 1, range 2, and the fifth unit, left without an item, gets the
// first record. When one queue is empty the other goes on alone.
TEST_F(SBattleContainerTest, FightHandsTheGridsItemsToTheUnitsAlternatelyFromTheStrongest) {
    struct Case {
        const char* name;
        int units;
        const char* cells;
        std::vector<const UnitStats*> stats;
        std::vector<int> moved;
        std::vector<int> hidden;
    };
    const Case cases[] = {
        {"melee 3, melee 1, range 2, range 2 and five units",
         5,
         R"({"id":0,"lvl":3,"type":0},{"id":1,"lvl":1,"type":0},{"id":2,"lvl":2,"type":1},)"
         R"({"id":3,"lvl":2,"type":1})",
         {PlayerStats(kMelee, 3), PlayerStats(kRange, 2), PlayerStats(kMelee, 1),
          PlayerStats(kRange, 2), FirstPlayerStats()},
         {0, 2, 1, 3},
         {}},
        {"melee 4, melee 2, melee 1, range 3 and two units",
         2,
         R"({"id":0,"lvl":4,"type":0},{"id":1,"lvl":2,"type":0},{"id":2,"lvl":1,"type":0},)"
         R"({"id":3,"lvl":3,"type":1})",
         {PlayerStats(kMelee, 4), PlayerStats(kRange, 3)},
         {0, 3},
         {1, 2}},
        {"only range items",
         3,
         R"({"id":4,"lvl":1,"type":1},{"id":1,"lvl":3,"type":1})",
         {PlayerStats(kRange, 3), PlayerStats(kRange, 1), FirstPlayerStats()},
         {1, 4},
         {}},
        {"no items", 2, "", {FirstPlayerStats(), FirstPlayerStats()}, {}, {}},
    };
    for (const Case& c : cases) {
        RoundWithGrid(c.units, c.cells);
        world->Fight();
        EXPECT_THAT(UnitStatsInOrder(), ElementsAreArray(c.stats)) << c.name;
        // Each matcher expects exactly one event per Fight, which with no items carries an empty
        // list. With two units in the second case, cells 0 and 3 are handed out and the melee
        // items left in cells 1 and 2 are hidden.
        EXPECT_THAT(moved, ElementsAre(c.moved)) << c.name;
        EXPECT_THAT(hidden, ElementsAre(c.hidden)) << c.name;
    }
}

TEST_F(SBattleContainerTest, AnEmptyCellStillTypedStaysOutOfTheHandOut) {
    RoundWithGrid(3, R"({"id":0,"lvl":2,"type":0},{"id":1,"lvl":1,"type":0})");
    // Gives a cell without an item the ranged type. Were it counted, the turn after melee 2 would
    // go to an item that isn't there, and cell 1 would not come second.
    world->gridHelper->GetFreeCells().front()->type = kRange;
    world->Fight();
    EXPECT_THAT(moved, ElementsAre(ElementsAre(0, 1))) << "the melee queue goes on";
    EXPECT_THAT(UnitStatsInOrder(),
                ElementsAre(PlayerStats(kMelee, 2), PlayerStats(kMelee, 1), FirstPlayerStats()));
}

TEST_F(SBattleContainerTest, AnItemWithoutPlayerStatisticsArmsItsUnitWithTheFirstRecord) {
    RoundWithGrid(2, R"({"id":0,"lvl":2,"type":0},{"id":1,"lvl":1,"type":0})");
    auto& records = world->config->PlayerStats()->Stats;
    // Fight looks the records up later, so removing this one after the grid is shown leaves the
    // item in its cell with nothing to match. The expected pointers are taken after Fight, since
    // erasing shifts the records behind it.
    std::erase_if(records, [](const UnitStats& stats) {
        return stats.type == EWeaponType::melee && stats.lvl == 2;
    });
    world->Fight();
    EXPECT_THAT(UnitStatsInOrder(), ElementsAre(FirstPlayerStats(), PlayerStats(kMelee, 1)));
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "No player statistics for type 0 level 2"), 1);
}

TEST_F(SBattleContainerTest, FightArmsOncePerRound) {
    RoundWithGrid(2, R"({"id":0,"lvl":2,"type":0})");
    world->Fight();
    const glm::vec3 scale = Player(0).bodyTr->LocalScale();
    world->Fight();
    EXPECT_EQ(moved.size(), 1u);
    EXPECT_EQ(Player(0).bodyTr->LocalScale(), scale) << "the statistics were not applied again";
}

TEST_F(SBattleContainerTest, OnlyTheStrongestWeaponsOfEachSideShowHitEffects) {
    RoundWithGrid(
        3, R"({"id":0,"lvl":3,"type":0},{"id":1,"lvl":2,"type":1},{"id":2,"lvl":3,"type":1})");
    world->Fight();
    ASSERT_TRUE(RunUntil([this] { return Bc().FightStarted.Value(); }, 200, kTick));
    std::vector<bool> shows;
    for (const engine::Ref<CRecruit>& unit : Bc().monstersList) {
        ASSERT_TRUE(unit->curWeapon);
        shows.push_back(unit->curWeapon->canSpawnHitFx);
    }
    // The two units on level 3 tie for strongest, so both show effects; the unit on level 2 does
    // not.
    EXPECT_THAT(shows, ElementsAre(true, true, false)) << "melee 3, range 3, range 2";
    for (const engine::Ref<CRecruit>& enemy : Bc().enemiesList) {
        ASSERT_TRUE(enemy->curWeapon);
        EXPECT_TRUE(enemy->curWeapon->canSpawnHitFx);
    }
}

TEST_F(SBattleContainerTest, TheLossIsDecidedOnceWithTheEnemiesWinAnimation) {
    SetUnitCount(2);
    Load(AddLevel("Lost", {{{0.0f, 0.0f, 6.0f}, kMelee, 1, 5}}, Row(2)));
    StartFight();
    CRecruit& first = Player(0);
    CRecruit& second = Player(1);
    // Setting curHp to zero takes effect at once, with no frame run: one death of two leaves the
    // round open, and the second decides it.
    first.curHp = 0.0f;
    EXPECT_THAT(world->results, IsEmpty());
    second.curHp = 0.0f;
    EXPECT_THAT(world->results, ElementsAre(false));
    EXPECT_EQ(Enemy(0).anim->GetInteger("states"), 3);
    Enemy(0).curHp = 0.0f;
    RunFrames(50, kTick);
    EXPECT_THAT(world->results, ElementsAre(false)) << "decided once";
}

TEST_F(SBattleContainerTest, ASideEmptyWhenTheFightStartsDecidesTheRoundAtOnce) {
    struct Case {
        const char* name;
        int units;
        std::vector<content::EnemySpotLayout> enemies;
        bool victory;
    };
    const Case cases[] = {{"no enemies", 2, {}, true},
                          {"no player units", 0, {{{0.0f, 0.0f, 6.0f}, kMelee, 1, 5}}, false}};
    for (const Case& c : cases) {
        world->results.clear();
        RoundWithGrid(c.units, R"({"id":0,"lvl":2,"type":0})", c.enemies);
        world->Fight();
        // The weapons' flight, then the camera travel (1 s) before the fight starts.
        RunFrames(110, kTick);
        EXPECT_THAT(world->results, ElementsAre(c.victory)) << c.name;
    }
}

TEST_F(SBattleContainerTest, ALevelReplacedBeforeTheFightStartsLeavesNothingRunning) {
    const int index = AddLevel("Replaced", {{{0.0f, 0.0f, 6.0f}, kMelee, 1, 5}}, Row(2));
    SetUnitCount(2);
    Load(index);
    world->Fight();
    // Five frames are 0.1 s, well before the fight would start. The 150 frames after the reload
    // cover 3 s, longer than a start takes, so a start carried over from the replaced level would
    // show up here.
    RunFrames(5, kTick);
    Load(index);
    RunFrames(150, kTick);
    EXPECT_FALSE(Bc().FightStarted.Value());
    EXPECT_THAT(world->results, IsEmpty());

    // In the middle of a fight: chases, waits and hits pending on units that go with the level.
    StartFight();
    RunFrames(120, kTick);
    Load(index);
    RunFrames(150, kTick);
    EXPECT_FALSE(Bc().FightStarted.Value());
    EXPECT_THAT(world->results, IsEmpty());
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
    EXPECT_EQ(CountLogged(engine::LogType::Exception, ""), 0);
}

}  // namespace
}  // namespace gameplay_test
