/*
 * Checks the screen shown at the end of a round: the reward it pays, its winning and losing looks,
 * and its way on to the lobby. Each test sets the level and the round's result, shows the screen
 * through the fixture, and then reads its parts, the player's money and the recorded sounds.
 * Payment happens as part of the show, so money has to be set before it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/core_config.h"
#include "gameplay/screens/game_end_screen.h"
#include "tests/gameplay/screens/screens_fixture.h"

namespace gameplay_test {
namespace {

using ::testing::ElementsAre;

class GameEndScreenTest : public ScreensFixture {
protected:
    void SetUp() override {
        // The base goes first, because Core() below reads through gridWorld.
        ScreensFixture::SetUp();
        // Three entries serve levels 0 to 2. A level outside that range takes the nearest entry: 5
        // pays 30 and -3 pays 10.
        Core().levelRewards = {10, 20, 30};
    }
    CoreConfig& Core() { return *gridWorld->config->Core(); }

    // The end screen of a round with `victory` at the zero-based `level`.
    GameEndScreen& ShowEnd(bool victory, int level) {
        // Both values must be in place before the show, which uses them for the reward and the
        // look.
        Data().Level = level;
        gridWorld->game->RoundVictoryResult = victory;
        return ShowScreen<GameEndScreen>();
    }
    void CloseEnd(GameEndScreen& screen) {
        Gui().Close(screen, true);
        // The close is animated, so frames are run to let it finish before the next show.
        RunFrames(30);
    }
};

TEST_F(GameEndScreenTest, EachShowPaysTheLevelsRewardAfterAWinAndALossAlike) {
    struct Row {
        bool victory;
        int level;
        const char* reward;
        float paid;
    };
    const Row rows[] = {{true, 0, "+10", 10},
                        {false, 0, "+10", 10},
                        {true, 2, "+30", 30},
                        {false, 5, "+30", 30},
                        {true, -3, "+10", 10}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.victory ? "win" : "loss") << " at " << row.level);
        // Money and recorded sounds are reset for each row; otherwise the sums and the single
        // expected sound would carry over from the row before.
        Data().Money = 100.0f;
        feedback->Forget();
        GameEndScreen& screen = ShowEnd(row.victory, row.level);
        EXPECT_EQ(TextIn(screen, "Reward/Amount"), row.reward);
        EXPECT_FLOAT_EQ(Data().Money.Value(), 100.0f + row.paid);
        EXPECT_TRUE(Part(screen, "Reward").ActiveInHierarchy());
        // The look of the result.
        const EndScreenData& look = row.victory ? screen._winScreenData : screen._looseScreenData;
        // Guards the checks below: if both looks had the same title, a screen using the wrong one
        // could pass the title check.
        EXPECT_NE(screen._winScreenData.TitleBackgroundText(),
                  screen._looseScreenData.TitleBackgroundText());
        EXPECT_EQ(TextIn(screen, "Title/Text"), look.TitleBackgroundText());
        EXPECT_EQ(TextIn(screen, "Continue/Text"), look.ContinueButtonText());
        EXPECT_EQ(screen._backgroundImage->GetColor(), look.BackgroundColor());
        EXPECT_EQ(screen._titleBackground->Sprite(), look.TitleBackgroundSprite());
        EXPECT_EQ(screen._continueButtonImage->Sprite(), look.ContinueButtonSprite());
        EXPECT_EQ(Part(screen, "Fx").ActiveInHierarchy(), row.victory);
        EXPECT_THAT(feedback->audio->calls, ElementsAre(row.victory ? "one-shot LevelCompleted 1"
                                                                    : "one-shot LevelFailed 1"));
        CloseEnd(screen);
        // Money is read again after the close, so a payment made while closing would show up here.
        EXPECT_FLOAT_EQ(Data().Money.Value(), 100.0f + row.paid) << "paid once per show";
    }
}

TEST_F(GameEndScreenTest, OnlyTheFirstContinueGoesOn) {
    for (const bool victory : {true, false}) {
        SCOPED_TRACE(victory ? "win" : "loss");
        // The level is set to 3 again on each pass, since the win before it has raised the value
        // to 4.
        GameEndScreen& screen = ShowEnd(victory, 3);
        TapIn(screen, "Continue");
        // The second tap comes while the lobby is opening. If it got through, a win would raise
        // the level twice or the warning counted below would appear.
        TapIn(screen, "Continue");
        EXPECT_TRUE(gridWorld->game->IsOpeningLobby());
        // OpenLobby(false, victory): the level goes on after a win only, and once.
        EXPECT_EQ(Data().Level.Value(), victory ? 4 : 3);
        EXPECT_EQ(CountLogged(engine::LogType::Warning, "already being opened"), 0);
        // The opening must end before the next pass, or that pass would show its screen in the
        // middle of it.
        RunUntil([this] { return !gridWorld->game->IsOpeningLobby(); }, 400);
    }
}

TEST_F(GameEndScreenTest, AnEmptyRewardTablePaysNothingAndTheScreenStillWorks) {
    // With no entries there is nothing to pick from: the show logs one error and pays 0, but
    // effect, sound and button still work, and the win moves level 2 on to 3.
    Core().levelRewards.clear();
    Data().Money = 7.0f;
    GameEndScreen& screen = ShowEnd(true, 2);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "levelRewards has no entries"), 1);
    EXPECT_EQ(TextIn(screen, "Reward/Amount"), "+0");
    EXPECT_FLOAT_EQ(Data().Money.Value(), 7.0f);
    EXPECT_TRUE(Part(screen, "Fx").ActiveInHierarchy());
    EXPECT_THAT(feedback->audio->calls, ElementsAre("one-shot LevelCompleted 1"));
    TapIn(screen, "Continue");
    EXPECT_EQ(Data().Level.Value(), 3);
}

}  // namespace
}  // namespace gameplay_test
