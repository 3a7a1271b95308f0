/*
 * Checks the persistent top panel: its level and money texts, the parts it shows for each opened
 * screen, its handler on the GUI stack, its safe-area layout and its restart button. Data tests
 * change the player data while the panel is up and read the texts back at once. Stack tests call
 * the panel's handler directly with unshown controllers, then repeat part of the check through the
 * real stack.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/screen.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/screens/game_end_screen.h"
#include "gameplay/screens/game_screen.h"
#include "gameplay/screens/lobby_screen.h"
#include "gameplay/screens/rate_us_screen.h"
#include "gameplay/screens/top_panel.h"
#include "gui/mgui.h"
#include "tests/gameplay/screens/screens_fixture.h"

namespace gameplay_test {
namespace {

using ::testing::ElementsAre;

// Not one of the classes the panel follows, though it is a game screen.
class TutorialGameScreen final : public GameScreen {};

class TopPanelTest : public ScreensFixture {
protected:
    TopPanel& ShowPanel() { return ShowScreen<TopPanel>(Vessmark::Gui::DisplayMode::Persistent); }
    // Settings area, level text, progress bar, restart button.
    std::vector<bool> PartsShown(TopPanel& panel) {
        // Reads each part's own active flag, which is the one ShowAllParts sets, so an inactive
        // parent does not affect the result.
        return {Part(panel, "SafeArea/Settings").ActiveSelf(),
                Part(panel, "SafeArea/Level").ActiveSelf(),
                Part(panel, "SafeArea/Progress").ActiveSelf(),
                Part(panel, "SafeArea/Restart").ActiveSelf()};
    }
    void ShowAllParts(TopPanel& panel) {
        for (const char* part :
             {"SafeArea/Settings", "SafeArea/Level", "SafeArea/Progress", "SafeArea/Restart"}) {
            Part(panel, part).SetActive(true);
        }
    }
    template <class Screen>
    Screen& Controller() {
        engine::SceneObject& object = Rt().CreateObject("Screen");
        // Made inactive before the screen is added, so the screen is never shown and serves only
        // as an argument for the panel's handler.
        object.SetActive(false);
        return object.AddComponent<Screen>();
    }
};

TEST_F(TopPanelTest, TheLevelAndTheMoneyFollowThePlayerData) {
    Data().Level = 0;
    TopPanel& panel = ShowPanel();
    EXPECT_EQ(TextIn(panel, "SafeArea/Level"), "LEVEL 1");
    EXPECT_EQ(TextIn(panel, "SafeArea/Progress/Text"), "LEVEL 1");
    Data().Level = 4;
    EXPECT_EQ(TextIn(panel, "SafeArea/Level"), "LEVEL 5");
    EXPECT_EQ(TextIn(panel, "SafeArea/Progress/Text"), "LEVEL 5");

    struct Row {
        float money;
        const char* shown;
    };
    // Halves round to the even neighbour, so 12.5 gives 12 but 13.5 gives 14. A value of -0.5 must
    // print as "0" without a minus sign, and 1e9 must print in full, not with an exponent.
    for (const Row& row : {Row{12.5f, "12"}, Row{13.5f, "14"}, Row{0.49f, "0"}, Row{-0.5f, "0"},
                           Row{1e9f, "1000000000"}, Row{35.0f, "35"}}) {
        Data().Money = row.money;
        EXPECT_EQ(TextIn(panel, "SafeArea/Money/Amount"), row.shown) << row.money;
    }
}

TEST_F(TopPanelTest, OpeningTheScreensItFollowsShowsOrHidesItsParts) {
    TopPanel& panel = ShowPanel();
    struct Row {
        const char* opened;
        Vessmark::Gui::GuiControllerBase* gui;
        bool isOpening;
        std::vector<bool> shown;
    };
    // Every row starts with all four parts shown, so "unchanged" means that all four are still on.
    // The subclass row expects this because the panel matches the exact screen class, not its
    // descendants.
    const std::vector<bool> unchanged{true, true, true, true};
    const Row rows[] = {
        {"LobbyScreen", &Controller<LobbyScreen>(), true, {true, true, false, false}},
        {"GameScreen", &Controller<GameScreen>(), true, {true, true, false, false}},
        {"GameEndScreen", &Controller<GameEndScreen>(), true, {false, true, false, false}},
        {"a subclass of GameScreen", &Controller<TutorialGameScreen>(), true, unchanged},
        {"RateUsScreen", &Controller<RateUsScreen>(), true, unchanged},
        {"GameEndScreen closed", &Controller<GameEndScreen>(), false, unchanged},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.opened);
        ShowAllParts(panel);
        // Called without the stack, so a row tests only the panel's reaction to one screen and one
        // direction.
        panel.OnStackChanged(*row.gui, row.isOpening);
        EXPECT_EQ(PartsShown(panel), row.shown);
    }

    // Through the stack: the end screen hides the settings, its closing changes nothing, and
    // the next round's game screen shows them again.
    auto& end = ShowScreen<GameEndScreen>();
    EXPECT_FALSE(Part(panel, "SafeArea/Settings").ActiveSelf());
    Gui().Close(end, true);
    RunFrames(30);
    EXPECT_FALSE(Part(panel, "SafeArea/Settings").ActiveSelf());
    Show();
    EXPECT_TRUE(Part(panel, "SafeArea/Settings").ActiveSelf());
}

TEST_F(TopPanelTest, ItsStackHandlerIsRegisteredOnceWhateverTheShows) {
    const std::size_t before = Gui().OnGuiStackChanged.Count();
    TopPanel& panel = ShowPanel();
    EXPECT_EQ(Gui().OnGuiStackChanged.Count(), before + 1);
    // Each round disables and enables the panel, so a handler added on every enable would raise
    // the count to before + 4.
    for (int i = 0; i < 3; ++i) {
        panel.Owner().SetActive(false);
        panel.Owner().SetActive(true);
        RunFrames(2);
    }
    EXPECT_EQ(Gui().OnGuiStackChanged.Count(), before + 1);
    Rt().Destroy(panel.Owner());
    // The destroy needs a frame to take effect before the count is read.
    Step();
    EXPECT_EQ(Gui().OnGuiStackChanged.Count(), before);
    // A show after the panel is gone calls no handler of it.
    Show();
}

TEST_F(TopPanelTest, ItsPartsSitInAFullScreenChildThatFitsTheSafeArea) {
    // Lower-left and upper-right corners on the screen.
    const auto corners = [&](engine::SceneObject& part) {
        // World corners 0 and 2 are the lower-left and upper-right ones, so together they give the
        // whole rectangle.
        const auto world = engine::ui::AsRect(&part.GetTransform())->WorldCorners();
        const glm::vec2 low = engine::ui::WorldToScreenPoint(world[0]);
        const glm::vec2 high = engine::ui::WorldToScreenPoint(world[2]);
        return std::vector<float>{low.x, low.y, high.x, high.y};
    };
    // Matches each coordinate within 0.001, since the conversion to screen points works in floats.
    const auto near = [](std::vector<float> expected) {
        std::vector<testing::Matcher<float>> each;
        for (const float value : expected) {
            each.push_back(testing::FloatNear(value, 1e-3f));
        }
        return testing::ElementsAreArray(each);
    };
    TopPanel& panel = ShowPanel();
    engine::SceneObject& content = Part(panel, "SafeArea");
    // On a desktop the safe area is the whole portrait frame, and the bar ends at its top.
    EXPECT_THAT(corners(content), near({0, 0, 1080, 1920}));
    EXPECT_THAT(corners(Part(panel, "SafeArea/Bar")), near({0, 1750, 1080, 1920}));

    // The area is given as position and size: a left edge of 60 plus a width of 960 puts the right
    // edge at 1020, and the top is at 1800.
    Rt().Service<engine::input::Screen>().SetSafeArea({{60, 0}, {960, 1800}});
    Step();
    EXPECT_THAT(corners(content), near({60, 0, 1020, 1800}));
    // Tapping the button where it now lies shows that input follows the moved layout.
    TapIn(panel, "SafeArea/Settings/Button");
    EXPECT_TRUE(Part(panel, "SafeArea/Settings/Popup").ActiveInHierarchy());
}

TEST_F(TopPanelTest, RestartReloadsTheSameLevel) {
    Data().Level = 2;
    TopPanel& panel = ShowPanel();
    TapIn(panel, "SafeArea/Restart");
    // Restart goes through the lobby, and the stored level stays at 2 instead of advancing.
    EXPECT_TRUE(gridWorld->game->IsOpeningLobby());
    EXPECT_EQ(Data().Level.Value(), 2);
}

}  // namespace
}  // namespace gameplay_test
