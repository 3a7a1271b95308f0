#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/config/m_config.h"
#include "app/rate_us/m_rate_us.h"
#include "engine/ui/canvas.h"
#include "gameplay/screens/game_end_screen.h"
#include "gameplay/screens/rate_us_screen.h"
#include "gameplay/screens/top_panel.h"
#include "gui/mgui.h"
#include "tests/content/in_process_game.h"

namespace content_test {
namespace {

using Lines = std::vector<std::string>;

class RoundFlowTest : public GameTest {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on a round
    // being in play and on "Start 1" being logged.
    void SetUp() override { ASSERT_TRUE(NewRun().RunToFirstRound()); }

    MGame& Game() { return run->Game(); }
    MData& Data() { return run->Data(); }
    Vessmark::Gui::IGuiManager& Gui() {
        return *run->Manager<Vessmark::Gui::MGui>()->GuiManager.Value();
    }

    // Ends the round with `victory` and runs until its end screen is up.
    void EndRound(bool victory) {
        // Counted before the command runs, so that the wait below ends on the one line this end of
        // the round adds, whatever was logged earlier.
        const std::size_t events = run->AnalyticsLines().size();
        Game().GameplayEnded.Execute(victory);
        ASSERT_TRUE(run->RunUntil([&] { return run->AnalyticsLines().size() == events + 1; }));
    }
    // What the end screen's continue button does, then runs until the next round is in play.
    void Continue(bool victory) {
        Game().OpenLobby(false, victory);
        // The old round must be inactive as soon as OpenLobby returns; otherwise the wait below
        // would end at once on that round instead of the next.
        ASSERT_FALSE(Game().ActiveGameplay.Value());
        ASSERT_TRUE(run->RunUntil([&] { return Game().ActiveGameplay.Value(); }));
    }
};

TEST_F(RoundFlowTest, AWinContinuesToTheNextLevelAndReportsItsNumbers) {
    EndRound(true);
    EXPECT_TRUE(Game().RoundVictoryResult.Value());
    EXPECT_NE(Gui().TryGet<GameEndScreen>(), nullptr);
    EXPECT_EQ(Data().WinsInARow.Value(), 1);
    EXPECT_EQ(Data().LosesInARow.Value(), 0);
    Continue(true);
    // The stored level counts from zero while names and analytics count from one: the win moves it
    // from 0 to 1, which is "Level 2" and "Start 2".
    EXPECT_EQ(Data().Level.Value(), 1);
    EXPECT_EQ(run->Manager<MWorld>()->CurrentLevel.Value()->Owner().Name(), "Level 2(Clone)");
    EXPECT_EQ(run->AnalyticsLines(), (Lines{"Start 1", "Complete 1", "Start 2"}));
    // The end screen went with the lobby; the top panel stays.
    EXPECT_EQ(Gui().TryGet<GameEndScreen>(), nullptr);
    EXPECT_NE(Gui().TryGet<TopPanel>(), nullptr);
}

TEST_F(RoundFlowTest, ALossReplaysTheSameLevelAndTheMoneyIsKept) {
    Data().Money = 3.0f;
    EndRound(false);
    EXPECT_EQ(Data().LosesInARow.Value(), 1);
    EXPECT_EQ(Data().WinsInARow.Value(), 0);
    Continue(false);
    EXPECT_EQ(Data().Level.Value(), 0);
    EXPECT_EQ(run->Manager<MWorld>()->CurrentLevel.Value()->Owner().Name(), "Level 1(Clone)");
    EXPECT_EQ(run->AnalyticsLines(), (Lines{"Start 1", "Fail 1", "Start 1"}));
    // The end screen paid the level's reward; a finished round leaves a streak behind, so the
    // start money is not paid again.
    const float reward = static_cast<float>(run->Manager<MConfig>()->Core()->levelRewards.at(0));
    EXPECT_EQ(Data().Money.Value(), 3.0f + reward);
}

// Before the fix a streak read from an edited store at the top of int wrapped negative.
TEST_F(RoundFlowTest, AStreakAtTheTopOfItsRangeStaysThere) {
    Data().WinsInARow = std::numeric_limits<int>::max();
    EndRound(true);
    EXPECT_EQ(Data().WinsInARow.Value(), std::numeric_limits<int>::max());
}

TEST_F(RoundFlowTest, OnlyTheFirstEndOfARoundCounts) {
    // Three ends are sent: the second follows the first with no frame between, the third comes two
    // seconds later. Only the first may add a line or move a streak.
    Game().GameplayEnded.Execute(true);
    Game().GameplayEnded.Execute(false);
    run->RunSeconds(2.0);
    Game().GameplayEnded.Execute(false);
    run->RunSeconds(2.0);
    EXPECT_EQ(run->AnalyticsLines(), (Lines{"Start 1", "Complete 1"}));
    EXPECT_EQ(Data().WinsInARow.Value(), 1);
    EXPECT_EQ(Data().LosesInARow.Value(), 0);
    EXPECT_TRUE(Game().RoundVictoryResult.Value());
}

TEST_F(RoundFlowTest, ARestartDropsTheRoundInProgressAndKeepsTheLevel) {
    Game().OpenLobby(true, false);
    // The interrupted battle ends while the lobby opens: nothing follows from it.
    Game().GameplayEnded.Execute(true);
    ASSERT_TRUE(run->RunUntil([&] { return !Game().IsOpeningLobby(); }));
    // Extra time in which a late result of the dropped round would show up as a "Complete 1" line
    // or a win.
    run->RunSeconds(2.0);
    EXPECT_EQ(Data().Level.Value(), 0);
    EXPECT_EQ(Data().WinsInARow.Value(), 0);
    EXPECT_EQ(run->AnalyticsLines(), (Lines{"Start 1", "Start 1"}));
}

// A second call while the lobby is opening (a double tap) is ignored: one level step, one round.
TEST_F(RoundFlowTest, OpenLobbyCalledTwiceAtOnceRunsOnce) {
    EndRound(true);
    // No frame runs between the two calls, so the first is still under way at the second. The
    // refused call returns a task that is already completed, so waiting on it would not block.
    const engine::Task<> first = Game().OpenLobby(false, true);
    const engine::Task<> second = Game().OpenLobby(false, true);
    EXPECT_TRUE(Game().IsOpeningLobby());
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_EQ(run->CountLogged(engine::LogType::Warning, "already being opened"), 1);
    ASSERT_TRUE(run->RunUntil([&] { return first.IsCompleted(); }));
    EXPECT_FALSE(Game().IsOpeningLobby());
    // Runs on past the opening so that a second level step or a second round would have time to
    // appear.
    run->RunSeconds(3.0);
    EXPECT_EQ(Data().Level.Value(), 1);
    EXPECT_EQ(run->AnalyticsLines(), (Lines{"Start 1", "Complete 1", "Start 2"}));
    // Once it has finished, the lobby can be opened again.
    Game().OpenLobby(true, false);
    ASSERT_TRUE(run->RunUntil([&] { return run->AnalyticsLines().size() == 4; }));
    EXPECT_EQ(run->AnalyticsLines().back(), "Start 2");
}

TEST_F(RoundFlowTest, TheStartMoneyIsPaidOnlyWhileLevelAndStreaksAreZero) {
    struct Case {
        int level, wins, losses;
        bool paid;
    };
    const float startMoney = static_cast<float>(run->Manager<MConfig>()->Economy()->startMoney);
    for (const Case c :
         {Case{0, 0, 0, true}, Case{1, 0, 0, false}, Case{0, 1, 0, false}, Case{0, 0, 1, false}}) {
        // Set afresh for each case, because a paid case overwrites it. The payment replaces the
        // money rather than adding to it: the first case expects startMoney, not startMoney + 1.5.
        Data().Money = 1.5f;
        Data().Level = c.level;
        Data().WinsInARow = c.wins;
        Data().LosesInARow = c.losses;
        Game().SetStartMoney();
        EXPECT_EQ(Data().Money.Value(), c.paid ? startMoney : 1.5f)
            << c.level << " " << c.wins << " " << c.losses;
    }
}

TEST_F(RoundFlowTest, TheWinDelayIsReadFromTheConfigurationAtEachEnd) {
    // Changed while the round is already in play, so the test passes only if the delay is read
    // when the round ends.
    run->Manager<MConfig>()->Core()->_winScreenDelay = 2.0f;
    Game().GameplayEnded.Execute(true);
    // 1.9 s falls short of the 2.0 s delay and 1.9 + 0.2 = 2.1 s is past it, which leaves 0.1 s on
    // either side for frame timing.
    run->RunSeconds(1.9);
    EXPECT_EQ(Gui().TryGet<GameEndScreen>(), nullptr);
    run->RunSeconds(0.2);
    EXPECT_NE(Gui().TryGet<GameEndScreen>(), nullptr);
}

TEST_F(RoundFlowTest, RateUsOpensTheDialogEvenAfterThePlayerRated) {
    // With this value ShouldAsk answers no, yet executing the command directly still opens the
    // dialog.
    Data().RateUsClicked = 1;
    run->Manager<MRateUs>()->RateUs.Execute();
    EXPECT_NE(Gui().TryGet<RateUsScreen>(), nullptr);
}

TEST(RateUsRule, AsksAtEveryFrequencyThLevelAboveZeroUntilThePlayerRated) {
    struct Case {
        int level, frequency, clicked;
        bool asks;
    };
    // With frequency 5, levels 5 and 10 ask and level 4 does not. Level 0 is a multiple too but is
    // excluded, and a frequency of 0 or below gives no instead of serving as a divisor.
    for (const Case c :
         {Case{0, 5, 0, false}, Case{4, 5, 0, false}, Case{5, 5, 0, true}, Case{10, 5, 0, true},
          Case{5, 5, 1, false}, Case{3, 1, 0, true}, Case{5, 0, 0, false}, Case{5, -5, 0, false}}) {
        EXPECT_EQ(MRateUs::ShouldAsk(c.level, c.frequency, c.clicked), c.asks)
            << c.level << " " << c.frequency << " " << c.clicked;
    }
}

}  // namespace
}  // namespace content_test
