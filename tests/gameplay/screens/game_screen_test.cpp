/*
 * Drives the game screen with taps and drags at computed screen points and checks its buttons,
 * prices and grid through shows, closes and a fight. The fixture builds the managers and the
 * level's battle container, and Show runs a few frames so that grid and items can register. Setup
 * that the screen reads on showing, such as stored cells, safe area or a removed manager,
 * therefore comes before Show. A last parameterised test removes one dependency at a time and
 * expects a logged error and a screen whose fight button reaches nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/haptics.h"
#include "engine/input/screen.h"
#include "gameplay/grid/c_item.h"
#include "tests/gameplay/screens/game_screen_fixture.h"

namespace gameplay_test {
namespace {

using ::testing::ElementsAre;

constexpr const char* kButtons[] = {"BuyMelee", "BuyRange", "Fight"};

class GameScreenTest : public GameScreenFixture {
protected:
    // The grid logs this line when it handles a drop, so a handler bound twice would raise the
    // count by 2 for one drag.
    int DropHandlings() const {
        return CountLogged(engine::LogType::Log,
                           "<b><color=#b5f719>[CSMerge]</color></b> OnDrop++++");
    }
    // Flags in the order melee, range, fight. Inside the fixture this name hides the global type
    // ButtonsShown, which has to be written with a leading :: there.
    std::vector<bool> ButtonsShown() const {
        return {Shown("BuyMelee"), Shown("BuyRange"), Shown("Fight")};
    }
    // Levels in cell order, so the index is the cell id; 0 marks an empty cell.
    std::vector<int> Levels() const {
        std::vector<int> levels;
        for (const auto& cell : screen->grid->cells) {
            levels.push_back(cell->Level.Value());
        }
        return levels;
    }
};

TEST_F(GameScreenTest, AShowPlacesTheGridUnderTheRootAndWritesThePrices) {
    Show();
    EXPECT_EQ(&screen->Owner().Parent()->GetTransform(), gridWorld->guiRoot.gui->Root());
    // Fatal on a mismatch, because the loop below looks up all fifteen ids and Cell throws for one
    // that is out of range.
    ASSERT_EQ(screen->grid->cells.size(), 15u);
    for (int id = 0; id < 15; ++id) {
        EXPECT_EQ(Cell(id).Owner().Name(), "Cell " + std::to_string(id));
        EXPECT_EQ(Cell(id).id, id);
    }
    EXPECT_EQ(gridWorld->level->grid.Get(), screen->grid.Get()) << "the grid registered";
    // Shown on the 1080 x 1920 screen, the screen fills the root canvas: its parts sit where the
    // layout puts them, counted from the lower-left corner.
    EXPECT_EQ(CentreOf("Grid/Cell 0"), glm::vec2(140.0f, 840.0f));
    // Cell 14 lies 800 to the right of cell 0 and 400 below it, which fits five columns and three
    // rows at a distance of 200.
    EXPECT_EQ(CentreOf("Grid/Cell 14"), glm::vec2(940.0f, 440.0f));
    EXPECT_EQ(CentreOf("Fight"), glm::vec2(540.0f, 190.0f));
    // No saved grid yet: the start grid, one melee item of level 1 in cell 2.
    EXPECT_THAT(Levels(), ElementsAre(0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(Cell(2).type, EWeaponType::melee);
    // Stops the test here if the item is missing, since the next check follows the pointer.
    ASSERT_TRUE(Cell(2).item);
    EXPECT_EQ(Cell(2).item->Owner().Parent(), &At("Grid/Cell 2/Container"));
    EXPECT_TRUE(Shown("Grid"));
    EXPECT_TRUE(Shown("GridBg"));
    // The level is loaded: every button shows; with no money both buy buttons are grey.
    EXPECT_THAT(ButtonsShown(), ElementsAre(true, true, true));
    EXPECT_EQ(TextOf("BuyMelee/Price"), "5");
    EXPECT_EQ(TextOf("BuyRange/Price"), "5");
    EXPECT_FALSE(screen->meleeButton->Interactable());
    EXPECT_FALSE(screen->rangeGrayscale->isActive.Value());
    // A missing tutorial is only a warning; the show goes on and logs no error of its own.
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "[GameScreen] No tutorial on the screen"), 1);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "[GameScreen]"), 0);
}

TEST_F(GameScreenTest, TheBuyButtonsFollowMoneyPricesAndFreeCells) {
    Show();
    GridWorld& w = *gridWorld;
    struct Case {
        const char* what;
        std::function<void()> change;
        bool melee;
        bool range;
        const char* meleePrice;
        const char* rangePrice;
    };
    // The cases build on each other, so their order matters. Money 5 covers both prices of 5; a
    // counted melee purchase lifts that price to 6, out of reach; two counted range purchases lift
    // the other to 7. Money 6.5 then covers 6 but not 7. Without a free cell both buttons go off
    // whatever the money, and a free cell brings back only the melee one.
    const Case cases[] = {
        {"money equal to the price", [&w] { w.data->Money = 5.0f; }, true, true, "5", "5"},
        {"a melee purchase counted", [&w] { w.data->MeleePriceId = 1; }, false, true, "6", "5"},
        {"a range purchase counted", [&w] { w.data->RangePriceId = 2; }, false, false, "6", "7"},
        {"more money", [&w] { w.data->Money = 6.5f; }, true, false, "6", "7"},
        {"no free cell", [&w] { w.level->HasFreeCells = false; }, false, false, "6", "7"},
        {"a free cell again", [&w] { w.level->HasFreeCells = true; }, true, false, "6", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No frame runs between the change and the checks, so buttons and prices must follow as
        // soon as the value is assigned.
        c.change();
        EXPECT_EQ(screen->meleeButton->Interactable(), c.melee);
        EXPECT_EQ(screen->meleeGrayscale->isActive.Value(), c.melee);
        EXPECT_EQ(screen->rangeButton->Interactable(), c.range);
        EXPECT_EQ(screen->rangeGrayscale->isActive.Value(), c.range);
        EXPECT_EQ(TextOf("BuyMelee/Price"), c.meleePrice);
        EXPECT_EQ(TextOf("BuyRange/Price"), c.rangePrice);
    }
}

TEST_F(GameScreenTest, TheBuyButtonsBuyAndTheLookFollows) {
    auto& looks = *gridWorld->config->GrayscaleConfig();
    // The two sprite paths must differ and be set before the show, so that the button's sprite
    // tells which look is in use.
    looks.btnMeleeColored.path = "Sprites/BtnMeleeColored";
    looks.btnMeleeGrayscale.path = "Sprites/BtnMeleeGrayscale";
    gridWorld->data->Money = 12.0f;
    Show();
    EXPECT_EQ(At("BuyMelee").GetComponent<engine::ui::Image>()->Sprite(),
              "Sprites/BtnMeleeColored");
    int bought = 0;
    gridWorld->level->UnitBought.Subscribe([&](CCell*) { ++bought; });

    TapOn("BuyMelee");
    TapOn("BuyRange");
    Step();
    EXPECT_EQ(bought, 2);
    // Both items cost 5 at first, so 12 - 5 - 5 leaves 2, and each price then rises to 6.
    EXPECT_FLOAT_EQ(gridWorld->data->Money.Value(), 2.0f);
    EXPECT_EQ(TextOf("BuyMelee/Price"), "6");
    EXPECT_EQ(TextOf("BuyRange/Price"), "6");
    EXPECT_FALSE(screen->meleeButton->Interactable()) << "2 is less than 6";
    EXPECT_EQ(At("BuyMelee").GetComponent<engine::ui::Image>()->Sprite(),
              "Sprites/BtnMeleeGrayscale");
    int melee = 0;
    int range = 0;
    // Counts types over all the cells. The totals of 2 and 1 also require that empty cells carry
    // neither type.
    for (const auto& cell : screen->grid->cells) {
        melee += cell->type == EWeaponType::melee ? 1 : 0;
        range += cell->type == EWeaponType::range ? 1 : 0;
    }
    EXPECT_EQ(melee, 2) << "the start item and the bought one";
    EXPECT_EQ(range, 1);

    // Money is 2 and the price 6, so the tap must leave the purchase count as it was.
    TapOn("BuyMelee");
    EXPECT_EQ(bought, 2) << "a grey button does not buy";
}

TEST_F(GameScreenTest, OnAPhoneWithInsetsThePartsStayInsideTheSafeArea) {
    // A notch of 120 pixels at the top and a bar of 60 pixels at the bottom.
    Rt().Service<engine::input::Screen>().SetSafeArea({{0, 60}, {1080, 1740}});
    Show();
    // The safe area begins 60 pixels up, so parts laid out from the bottom move by that much: the
    // fight button from 190 to 250 and cell 0 from 840 to 900.
    EXPECT_EQ(CentreOf("Fight"), glm::vec2(540.0f, 250.0f));
    EXPECT_EQ(CentreOf("Grid/Cell 0"), glm::vec2(140.0f, 900.0f));
    bool fought = false;
    gridWorld->game->FightButtonClicked.Subscribe([&](auto) { fought = true; });
    // The tap goes to the shifted centre, so this also checks that the button takes input where it
    // is drawn.
    TapOn("Fight");
    EXPECT_TRUE(fought);
}

TEST_F(GameScreenTest, FightHidesTheButtonsBeforeTheRoundHearsItAndTheWeaponsHideTheGrid) {
    Show();
    std::vector<bool> shownWhenHeard;
    // Takes the flags from inside the event. Reading them only after the tap could not tell
    // whether the buttons were hidden before or after the subscribers were called.
    gridWorld->game->FightButtonClicked.Subscribe([&](auto) { shownWhenHeard = ButtonsShown(); });

    TapOn("Fight");
    EXPECT_THAT(shownWhenHeard, ElementsAre(false, false, false));
    EXPECT_THAT(ButtonsShown(), ElementsAre(false, false, false));
    EXPECT_TRUE(Shown("Grid"));
    // After the fight begins the grid is still visible but must ignore drags, so the item stays in
    // cell 2.
    Drag("Grid/Cell 2", "Grid/Cell 0");
    EXPECT_EQ(Cell(2).Level.Value(), 1) << "the grid is frozen";

    // The grid is hidden by the arrival of the weapons, not by the fight button.
    battleContainer->WeaponsReceived.Execute();
    EXPECT_FALSE(Shown("Grid"));
    EXPECT_FALSE(Shown("GridBg"));

    // The next round's show brings the grid back with its saved cells.
    Close();
    Show();
    EXPECT_TRUE(Shown("Grid"));
    EXPECT_TRUE(Shown("GridBg"));
    EXPECT_THAT(ButtonsShown(), ElementsAre(true, true, true));
    EXPECT_EQ(Cell(2).Level.Value(), 1);
    ASSERT_TRUE(Cell(2).item);
    // A set reference is not enough: the item behind it must be alive and not one that went away
    // with the closed screen.
    EXPECT_TRUE(Cell(2).item->IsAlive());
}

TEST_F(GameScreenTest, AfterACloseWithoutFightTheNextShowHandlesADropOnce) {
    Show();
    Close();
    EXPECT_FALSE(screen->Owner().ActiveSelf());
    Show();
    // Leaves only the lines of the next drag to be counted.
    ClearLogged();
    Drag("Grid/Cell 2", "Grid/Cell 7");
    EXPECT_EQ(DropHandlings(), 1);
    EXPECT_EQ(Cell(7).Level.Value(), 1);
    EXPECT_EQ(Cell(2).Level.Value(), 0);
    // The item itself must leave the old cell's container, not just the level value.
    EXPECT_EQ(At("Grid/Cell 2/Container").ChildCount(), 0u);
    // The saved data lists filled cells only, so after the move a single entry remains: cell 7,
    // level 1, melee.
    EXPECT_THAT(gridWorld->data->CellData, ElementsAre(CellData{7, 1, EWeaponType::melee}));

    // Each show binds the buttons anew; nothing of the closed one is left.
    int heard = 0;
    // This subscription belongs to the game's event and outlives the close. A count of 2 after one
    // tap would mean that the button is still bound from an earlier show as well.
    gridWorld->game->FightButtonClicked.Subscribe([&](auto) { ++heard; });
    Close();
    Show();
    TapOn("Fight");
    EXPECT_EQ(heard, 1);
}

TEST_F(GameScreenTest, AMergeOnTheScreenVibratesOnce) {
    auto recording = std::make_unique<engine::input::RecordingHaptics>();
    // Kept because the next line hands ownership to the service; the pointer is good only while
    // the service holds this adapter.
    engine::input::RecordingHaptics* haptics = recording.get();
    Rt().Service<engine::input::Haptics>().SetAdapter(std::move(recording));
    // Stored before the show, which loads it: two items of level 1 and the same type, in cells 0
    // and 1.
    gridWorld->StoreGrid(R"({"id":0,"lvl":1,"type":0},{"id":1,"lvl":1,"type":0})");
    Show();
    // Cell 2 is empty, so this is a plain move. The next drag drops an equal item on it, and the
    // two merge into level 2.
    Drag("Grid/Cell 0", "Grid/Cell 2");
    EXPECT_TRUE(haptics->requests.empty()) << "a move does not vibrate";
    Drag("Grid/Cell 1", "Grid/Cell 2");
    EXPECT_EQ(Cell(2).Level.Value(), 2);
    EXPECT_THAT(haptics->requests, ElementsAre(engine::input::RecordingHaptics::Request{20, 60}));
}

TEST_F(GameScreenTest, ButtonStatesFollowTheVisibilityTableAndABadTypeThrows) {
    Show();
    // Runs every type with both states on one screen, so each result must hold whatever the call
    // before it left visible.
    for (EBtnType type : {EBtnType::melee, EBtnType::range, EBtnType::fight, EBtnType::all}) {
        for (bool state : {true, false}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(type) << " " << state);
            screen->SetButtonsState(type, state);
            // The expectation comes from the table function itself. This checks that the screen
            // applies the table, not that the table's entries are right.
            const ::ButtonsShown expected = ButtonsShownFor(type, state);
            EXPECT_THAT(ButtonsShown(),
                        ElementsAre(expected.melee, expected.range, expected.fight));
        }
    }
    // Neither 4 nor -1 is a button type; both methods must throw instead of silently doing
    // nothing.
    EXPECT_THROW(screen->SetButtonsState(static_cast<EBtnType>(4), true), std::out_of_range);
    EXPECT_THROW(screen->InteractionBtnSub(static_cast<EBtnType>(-1)), std::out_of_range);
}

TEST_F(GameScreenTest, WithoutAGridReferenceAShowFindsTheGridAndKeepsIt) {
    Show();
    CBattleGrid* placed = screen->grid.Get();
    Close();
    // Cleared while the screen is closed, so the next show has to find the grid by itself. It must
    // be the same grid as before, and the level must refer to it too.
    screen->grid = nullptr;
    Show();
    EXPECT_EQ(screen->grid.Get(), placed);
    EXPECT_EQ(gridWorld->level->grid.Get(), placed);
    EXPECT_TRUE(Shown("Grid"));
}

TEST_F(GameScreenTest, ALevelWithoutABattleContainerIsReportedAndTheGridStillWorks) {
    // SetUp has put a container on the level, so it is taken away before the show looks for it.
    gridWorld->level->battleContainer = nullptr;
    gridWorld->data->Money = 5.0f;
    Show();
    EXPECT_EQ(CountLogged(engine::LogType::Error, "[GameScreen] The level has no battle container"),
              1);
    EXPECT_TRUE(screen->meleeButton->Interactable());
    // Buying does not depend on the container: the purchase is counted and the price goes from 5
    // to 6.
    TapOn("BuyMelee");
    EXPECT_EQ(gridWorld->data->MeleePriceId.Value(), 1);
    EXPECT_EQ(TextOf("BuyMelee/Price"), "6");
}

// Init with one of its dependencies missing: an error line naming it, and the show is left
// unset (the buttons reach nothing), without a crash.
struct Missing {
    // Also used as the suffix of the generated test's name, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    // Takes the dependency away from a finished GridWorld; it is run before the screen is shown.
    std::function<void(GridWorld&)> remove;
    // Part of the error line that must be logged exactly once.
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages in place
// of the object's raw bytes.
void PrintTo(const Missing& missing, std::ostream* out) {
    *out << missing.name;
}

class GameScreenMissingTest : public GameScreenFixture,
                              public ::testing::WithParamInterface<Missing> {};

TEST_P(GameScreenMissingTest, InitLogsAndStops) {
    GetParam().remove(*gridWorld);
    Step();
    int heard = 0;
    // Subscribing works even in the MGame case, because that manager is only deactivated and the
    // pointer to it stays valid.
    gridWorld->game->FightButtonClicked.Subscribe([&](auto) { ++heard; });
    Show();
    // Moves real time on by 31 seconds and runs two frames before looking for the error, so a line
    // that is logged only after waiting that long is counted too.
    AdvanceRealTime(31.0);
    RunFrames(2);
    EXPECT_EQ(CountLogged(engine::LogType::Error, GetParam().error), 1);
    TapOn("Fight");
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(TextOf("BuyMelee/Price"), "0") << "the template's text, never evaluated";
}

// Deactivates the manager's object instead of destroying it. That is enough for the screen to find
// it not registered, while GridWorld's pointers remain usable.
template <class M>
void Disable(M* manager) {
    manager->Owner().SetActive(false);
}

// Five cases deactivate a manager. The Level case keeps them all active and clears only the
// current level, which has an error line of its own.
INSTANTIATE_TEST_SUITE_P(
    EachDependency, GameScreenMissingTest,
    ::testing::Values(Missing{"MData", [](GridWorld& w) { Disable(w.data); },
                              "[GameScreen] MData is not registered"},
                      Missing{"MGame", [](GridWorld& w) { Disable(w.game); },
                              "[GameScreen] MGame is not registered"},
                      Missing{"MConfig", [](GridWorld& w) { Disable(w.config); },
                              "[GameScreen] MConfig is not registered"},
                      Missing{"MWorld", [](GridWorld& w) { Disable(w.world); },
                              "[GameScreen] MWorld is not registered"},
                      Missing{"MEconomyHelper", [](GridWorld& w) { Disable(w.economy); },
                              "[GameScreen] MEconomyHelper is not registered"},
                      Missing{"Level", [](GridWorld& w) { w.world->CurrentLevel = nullptr; },
                              "[GameScreen] There is no current level"}),
    [](const ::testing::TestParamInfo<Missing>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gameplay_test
