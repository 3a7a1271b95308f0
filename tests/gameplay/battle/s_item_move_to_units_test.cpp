/*
 * Times the hand-over of grid items to player units, from Fight until all weapons count as
 * received. The fixture builds a round with a chosen delay between flights and a chosen travel
 * time, then steps short frames and notes when each flight starts, when each unit shows its weapon
 * and when the container reports the end. Those moments are kept in seconds since start and
 * compared with values worked out from delay, travel time and item count. Enemies stand far away
 * so that fighting does not disturb the timing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gameplay/grid/c_cell.h"
#include "gameplay/grid/c_item.h"
#include "tests/gameplay/battle/battle_fixture.h"

namespace gameplay_test {
namespace {

constexpr EWeaponType kMelee = EWeaponType::melee;
// Callbacks run in the frame that passes their time, and one due at once in the next frame, so
// every time is measured to a frame or two.
constexpr float kFrame = 0.01f;
constexpr float kSlack = kFrame * 2.0f;

// A level of `units` player units in a row and two enemies far away, with these grid records.
class SItemMoveToUnitsTest : public BattleFixture {
protected:
    // Prepares a round but leaves the clock alone: the callbacks read start when they fire, so it
    // has to be set after this call and before the hand-over begins.
    void Round(int units, const std::string& cellsJson, float delay, float travel) {
        world->HideGrid();
        world->StoreGrid(cellsJson);
        SetUnitCount(units);
        std::vector<glm::vec3> spots;
        for (int i = 0; i < units; ++i) {
            spots.push_back({1.5f * static_cast<float>(i) - 3.0f, 0.0f, -4.0f});
        }
        Load(AddLevel("HandOver " + std::to_string(++levels_),
                      {{{0.0f, 0.0f, 60.0f}, kMelee, 1, 5}, {{2.0f, 0.0f, 60.0f}, kMelee, 1, 5}},
                      spots));
        world->grid->itemTravelDelay = delay;
        world->grid->itemTravelTime = travel;
        world->ShowGrid();
        RunFrames(3, kTick);
        received.clear();
        // A value of -1 means the unit never showed a weapon, which no real time can equal.
        arrivals.assign(static_cast<std::size_t>(units), -1.0);
        // Subscribed after Load because the container and the units belong to the new level; every
        // round therefore needs fresh subscriptions.
        Bc().WeaponsReceived.Subscribe([this](auto) { received.push_back(Now() - start); });
        for (int i = 0; i < units; ++i) {
            Player(static_cast<std::size_t>(i)).ShowWeapon.Subscribe([this, i](auto) {
                arrivals[static_cast<std::size_t>(i)] = Now() - start;
            });
        }
    }

    CItem* ItemOf(int cellId) {
        return world->grid->cells[static_cast<std::size_t>(cellId)]->item.Get();
    }

    // Steps `seconds` in frames, noting when each of `items` starts its flight.
    void Watch(float seconds, const std::vector<CItem*>& items = {}) {
        // Starts over on each call, so departures covers only the latest Watch.
        departures.assign(items.size(), -1.0);
        // Rounded to the nearest count so that a float quotient just under a whole number does not
        // lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int f = 0; f < frames; ++f) {
            Step(kFrame);
            for (std::size_t j = 0; j < items.size(); ++j) {
                // Only the first frame in which a flight is seen active is kept. The check comes
                // after the step, so the noted time can be a frame late, which kSlack allows for.
                if (departures[j] < 0.0 && items[j]->travelSeq.IsActive()) {
                    departures[j] = Now() - start;
                }
            }
        }
    }
    void FightNow() {
        // The clock is set before Fight because the first item has no delay to wait for.
        start = Now();
        world->Fight();
    }

    double start = 0.0;
    std::vector<double> received;
    std::vector<double> arrivals;
    std::vector<double> departures;

private:
    int levels_ = 0;
};

using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kThreeMelee =
    R"({"id":0,"lvl":3,"type":0},{"id":1,"lvl":2,"type":0},{"id":2,"lvl":1,"type":0})";

TEST_F(SItemMoveToUnitsTest, FlightsFollowTheDelayAndTheWeaponsArriveOneDelayAfterTheLast) {
    Round(3, kThreeMelee, 0.2f, 0.5f);
    const std::vector<CItem*> items{ItemOf(0), ItemOf(1), ItemOf(2)};
    FightNow();
    Watch(1.5f, items);
    // Item i leaves at i * 0.2 and lands 0.5 later, so the last lands at 0.4 + 0.5 = 0.9. The
    // weapons count as received one more delay later, at 3 * 0.2 + 0.5 = 1.1.
    EXPECT_THAT(departures, ElementsAre(DoubleNear(0.0, kSlack), DoubleNear(0.2, kSlack),
                                        DoubleNear(0.4, kSlack)));
    EXPECT_THAT(arrivals, ElementsAre(DoubleNear(0.5, kSlack), DoubleNear(0.7, kSlack),
                                      DoubleNear(0.9, kSlack)));
    EXPECT_THAT(received, ElementsAre(DoubleNear(1.1, kSlack)));
    EXPECT_EQ(CountLogged(engine::LogType::Log,
                          "<b><color=#b5f719>[WeaponsReceived]</color></b> Execute"),
              1);
    for (CItem* item : items) {
        EXPECT_NEAR(item->tr->LocalScale().x, 0.0f, 1e-4f) << "the item shrank to nothing";
    }
    // Flights aim half a unit above the unit's position, projected to screen coordinates because
    // the items live on the screen.
    const glm::vec3 aim =
        world->camera->WorldToScreenPoint(Player(0).tr->Position() + glm::vec3{0.0f, 0.5f, 0.0f});
    EXPECT_NEAR(items[0]->tr->Position().x, aim.x, 1e-2f);
    EXPECT_NEAR(items[0]->tr->Position().y, aim.y, 1e-2f) << "it landed on its unit's screen point";
}

TEST_F(SItemMoveToUnitsTest, WithoutItemsTheWeaponsArriveAfterOneTravelTime) {
    Round(2, "", 0.2f, 0.5f);
    FightNow();
    Watch(1.5f);
    // The same sum with no items: 0 * 0.2 + 0.5 = 0.5.
    EXPECT_THAT(received, ElementsAre(DoubleNear(0.5, kSlack)));
    EXPECT_THAT(arrivals, ElementsAre(-1.0, -1.0)) << "no unit shows a weapon";
}

TEST_F(SItemMoveToUnitsTest, MoreItemsThanUnitsFlyOnePerUnitButEveryItemCountsInTheWait) {
    Round(2, kThreeMelee, 0.2f, 0.5f);
    const std::vector<CItem*> items{ItemOf(0), ItemOf(1), ItemOf(2)};
    // The event is executed directly, since Fight would hand out no more items than there are
    // units. The clock therefore has to be set by hand.
    start = Now();
    world->grid->MoveItemsToUnits.Execute(items);
    Watch(1.5f, items);
    EXPECT_THAT(departures, ElementsAre(DoubleNear(0.0, kSlack), DoubleNear(0.2, kSlack), -1.0));
    EXPECT_THAT(arrivals, ElementsAre(DoubleNear(0.5, kSlack), DoubleNear(0.7, kSlack)));
    EXPECT_FLOAT_EQ(items[2]->tr->LocalScale().x, 1.0f) << "the third item stays";
    // Only two items fly, yet the wait is still 3 * 0.2 + 0.5 = 1.1, as all three count.
    EXPECT_THAT(received, ElementsAre(DoubleNear(1.1, kSlack)));
}

TEST_F(SItemMoveToUnitsTest, ItemsNotHandedOutFadeInAFifthOfASecondWhateverTheTravelTime) {
    // With a travel time of 3 seconds, a fade that followed it would be far from finished when the
    // test checks for zero.
    Round(1, kThreeMelee, 0.2f, 3.0f);
    CItem& kept = *ItemOf(1);
    CCell& cell = *world->grid->cells[1];
    // Painted white first so that the return to the neutral colour can be seen.
    cell.dropBgImage->SetColor(engine::Color::White());
    world->grid->HideItems.Execute({&kept});
    // Half of the 0.2 second fade, so the item must be partly transparent; the next Watch covers
    // the rest.
    Watch(0.1f);
    EXPECT_GT(kept.canvasGroup->Alpha(), 0.0f);
    EXPECT_LT(kept.canvasGroup->Alpha(), 1.0f);
    Watch(0.1f + kSlack);
    EXPECT_FLOAT_EQ(kept.canvasGroup->Alpha(), 0.0f);
    EXPECT_EQ(cell.dropBgImage->GetColor(), world->config->Core()->UiWeaponCellBgNeitralColor);
    EXPECT_EQ(cell.item.Get(), &kept) << "the item stays in its cell";
}

TEST_F(SItemMoveToUnitsTest, ALevelReplacedDuringTheHandOverLeavesNothingRunning) {
    Round(3, kThreeMelee, 0.2f, 0.5f);
    const std::vector<CItem*> items{ItemOf(0), ItemOf(1), ItemOf(2)};
    FightNow();
    // At 0.3 seconds the flights due at 0 and 0.2 have started and the one due at 0.4 has not, so
    // the change meets both running and waiting flights.
    Watch(0.3f, items);
    ASSERT_TRUE(world->grid->moveItemToUnitTween.IsActive()) << "the last flight is still waiting";
    Load(AddLevel("Next", {{{0.0f, 0.0f, 60.0f}, kMelee, 1, 5}}, {{0.0f, 0.0f, -4.0f}}));
    // The items stay with the grid screen when the level goes, so they can still be watched. The
    // fresh departures list would also catch an old flight that kept running.
    Watch(2.0f, items);
    EXPECT_THAT(received, IsEmpty());
    EXPECT_FALSE(world->grid->moveItemToUnitTween.IsActive());
    for (CItem* item : items) {
        EXPECT_FALSE(item->travelSeq.IsActive());
    }
    EXPECT_THAT(departures, ElementsAre(-1.0, -1.0, -1.0)) << "no flight started after the change";
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
}

TEST_F(SItemMoveToUnitsTest, BadTimingsCountAsZeroAndTheRoundGoesOn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float delay;
        float travel;
        double expected;
    };
    // With two items the wait is 2 * delay + travel. A bad travel time counted as 0 leaves 0.4, a
    // bad delay leaves 0.5, and both together leave 0.
    const Case cases[] = {
        {"travel NaN", 0.2f, nan, 0.4},       {"travel negative", 0.2f, -1.0f, 0.4},
        {"delay NaN", nan, 0.5f, 0.5},        {"delay infinite", inf, 0.5f, 0.5},
        {"both negative", -0.2f, -0.5f, 0.0},
    };
    for (const Case& c : cases) {
        Round(2, R"({"id":0,"lvl":2,"type":0},{"id":1,"lvl":1,"type":0})", c.delay, c.travel);
        // Counted before Fight because earlier cases have logged errors too; each case must add at
        // least one of its own.
        const int errors = CountLogged(engine::LogType::Error, "[SItemMoveToUnits]");
        FightNow();
        Watch(1.0f);
        EXPECT_THAT(received, ElementsAre(DoubleNear(c.expected, kSlack))) << c.name;
        EXPECT_GT(arrivals[0], -1.0) << c.name << ": the first unit got its weapon";
        EXPECT_GT(CountLogged(engine::LogType::Error, "[SItemMoveToUnits]"), errors) << c.name;
    }
}

}  // namespace
}  // namespace gameplay_test
