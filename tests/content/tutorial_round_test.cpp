#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/selectable.h"
#include "gameplay/screens/game_screen.h"
#include "gameplay/tutorial/c_tutorial.h"
#include "gui/gui_controller.h"
#include "gui/mgui.h"
#include "tests/content/in_process_game.h"

namespace content_test {
namespace {

using ::testing::ElementsAre;

// The tutorial in the whole game: the real round flow shows and closes the game screen.
class TutorialRoundTest : public GameTest {
protected:
    // A run on the data folder, its stored step set first by an earlier run.
    void StartRun(int step, bool conditionCompleted) {
        if (step != 0 || conditionCompleted) {
            ASSERT_TRUE(NewRun().RunToFirstRound());
            run->Data().Titorial = step;
            run->Data().IsConditionCompleted = conditionCompleted;
            run->Step();
        }
        ASSERT_TRUE(NewRun().RunToFirstRound());
        run->RunSeconds(0.5);
    }
    GameScreen& Screen() {
        auto* gui = run->Manager<Vessmark::Gui::MGui>();
        return *gui->GuiManager.Value()->TryGet<GameScreen>();
    }
    std::vector<bool> ButtonsShown() {
        GameScreen& screen = Screen();
        return {screen.meleeButton->Owner().ActiveInHierarchy(),
                screen.rangeButton->Owner().ActiveInHierarchy(),
                screen.fightButton->Owner().ActiveInHierarchy()};
    }
    bool BuyFingerShown() {
        CTutorial* tutorial = Screen().Owner().GetComponentInChildren<CTutorial>(true);
        return tutorial->_buyFinger->Owner().ActiveInHierarchy();
    }
    void Fight() {
        run->Game().FightButtonClicked.Execute();
        run->Step();
    }
    // Ends the round with `victory` and goes on to the next one, as the end screen does.
    void FinishRound(bool victory) {
        const std::size_t events = run->AnalyticsLines().size();
        run->Game().GameplayEnded.Execute(victory);
        ASSERT_TRUE(run->RunUntil([&] { return run->AnalyticsLines().size() == events + 1; }));
        run->Game().OpenLobby(false, victory);
        ASSERT_TRUE(run->RunUntil([&] { return run->Game().ActiveGameplay.Value(); }));
        run->RunSeconds(0.5);
    }
};

TEST_F(TutorialRoundTest, ANewPlayerIsLedFromFightAloneToTheRangeBuyAndTheMeleeBuy) {
    StartRun(0, false);
    EXPECT_THAT(ButtonsShown(), ElementsAre(false, false, true));
    EXPECT_TRUE(BuyFingerShown());
    Fight();
    EXPECT_FALSE(BuyFingerShown());
    EXPECT_TRUE(run->Data().IsConditionCompleted.Value());
    FinishRound(false);
    EXPECT_EQ(run->Data().Titorial.Value(), 1);
    EXPECT_FALSE(run->Data().IsConditionCompleted.Value());
    EXPECT_THAT(ButtonsShown(), ElementsAre(false, true, false));
    EXPECT_TRUE(BuyFingerShown());
    run->Game().RangeButtonClicked.Execute();
    run->Step();
    EXPECT_THAT(ButtonsShown(), ElementsAre(false, false, true));
    Fight();
    FinishRound(true);
    EXPECT_EQ(run->Data().Titorial.Value(), 2);
    EXPECT_THAT(ButtonsShown(), ElementsAre(true, false, false));
    EXPECT_EQ(run->CountLogged(engine::LogType::Warning, "[STutorial]"), 0);
    EXPECT_EQ(run->CountLogged(engine::LogType::Error, "[STutorial]"), 0);
}

// With the condition met, the first showing of a run shows Fight alone; a later showing of the
// run shows all three, since the round start shows every button after the tutorial's display.
TEST_F(TutorialRoundTest, TheMetConditionShowsFightAloneInARunsFirstRoundAndAllButtonsLater) {
    StartRun(1, true);
    EXPECT_THAT(ButtonsShown(), ElementsAre(false, false, true));
    EXPECT_TRUE(BuyFingerShown());
    Fight();
    FinishRound(false);
    EXPECT_EQ(run->Data().Titorial.Value(), 1) << "the second step waits for a win";
    EXPECT_THAT(ButtonsShown(), ElementsAre(true, true, true));
    EXPECT_TRUE(BuyFingerShown());
}

// Before the fix the step moved on only while the closing game screen was still enabled when the
// round end announced the result, so only its animated close made it work.
TEST_F(TutorialRoundTest, AScreenThatClosesAtOnceStillLetsALossMoveTheFirstStepOn) {
    StartRun(0, false);
    Screen().SetAnimationType(Vessmark::Gui::GuiController::AnimationType::None);
    Fight();
    FinishRound(false);
    EXPECT_EQ(run->Data().Titorial.Value(), 1);
    EXPECT_THAT(ButtonsShown(), ElementsAre(false, true, false));
}

}  // namespace
}  // namespace content_test
