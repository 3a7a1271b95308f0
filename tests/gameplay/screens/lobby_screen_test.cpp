/*
 * Runs the lobby screen in a test world and checks its row of five level markers, the toggle
 * behind a marker, and its Play control. SetUp puts the level in place and installs a recording
 * analytics service, so a launched round shows up as a "Start" event. The marker tests read the
 * scene objects back by path, while the Play test sends pointer input under both start modes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/core_config.h"
#include "app/core/startup_state.h"
#include "app/services/outside_services.h"
#include "gameplay/screens/lobby_screen.h"
#include "tests/gameplay/screens/screens_fixture.h"

namespace gameplay_test {
namespace {

using ::testing::ElementsAre;

class LobbyScreenTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The level is in place, as the round flow finds it between rounds.
        Rt().Service<StartupState>().loadLevelInMenu = true;
        auto recording = std::make_unique<RecordingAnalytics>();
        // Taken before the move, which leaves the local unique_ptr empty.
        analytics = recording.get();
        Rt().Service<OutsideServices>().SetAnalytics(std::move(recording));
    }
    std::vector<std::string> Numbers(LobbyScreen& lobby) {
        std::vector<std::string> numbers;
        for (int i = 0; i < 5; ++i) {
            numbers.push_back(TextIn(lobby, "Levels/Level " + std::to_string(i) + "/Number"));
        }
        return numbers;
    }
    // The name of each marker's active state object.
    std::vector<std::string> States(LobbyScreen& lobby) {
        std::vector<std::string> states;
        for (int i = 0; i < 5; ++i) {
            for (const char* state : {"Passed", "Current", "Ahead"}) {
                if (Part(lobby, "Levels/Level " + std::to_string(i) + "/" + state).ActiveSelf()) {
                    states.push_back(state);
                }
            }
        }
        return states;
    }
    RecordingAnalytics* analytics = nullptr;
};

TEST_F(LobbyScreenTest, TheRowShowsTheBlockOfLevelsThatHoldsTheCurrentOne) {
    // Levels count from 0 but markers from 1: level 7 lies in the block 5 to 9, shown as 6 to 10.
    // Level 5 is in the same block, so only the states change, without a new show.
    Data().Level = 7;
    LobbyScreen& lobby = ShowScreen<LobbyScreen>();
    EXPECT_THAT(Numbers(lobby), ElementsAre("6", "7", "8", "9", "10"));
    EXPECT_THAT(States(lobby), ElementsAre("Passed", "Passed", "Current", "Ahead", "Ahead"));
    Data().Level = 5;
    EXPECT_THAT(Numbers(lobby), ElementsAre("6", "7", "8", "9", "10"));
    EXPECT_THAT(States(lobby), ElementsAre("Current", "Ahead", "Ahead", "Ahead", "Ahead"));
}

TEST_F(LobbyScreenTest, AMarkerWithFewerStatesSetsThoseItHas) {
    engine::SceneObject& object = Rt().CreateObject("Marker");
    LevelToggle& toggle = object.AddComponent<LevelToggle>();
    engine::SceneObject& passed = object.CreateChild("Passed");
    toggle.states = {&passed};
    // State 1 has no object in this one-entry list, so the call leaves the only object off; state
    // 0 turns it on.
    toggle.Init(3, 1);
    EXPECT_FALSE(passed.ActiveSelf());
    toggle.Init(3, 0);
    EXPECT_TRUE(passed.ActiveSelf());
}

TEST_F(LobbyScreenTest, PlayLaunchesOneRoundByTheStartMode) {
    // On tap: the release launches, a second tap does not.
    LobbyScreen& lobby = ShowScreen<LobbyScreen>();
    TapIn(lobby, "Play");
    TapIn(lobby, "Play");
    EXPECT_THAT(analytics->events, ElementsAre("Start 1"));

    // On hold: the press launches before any release.
    analytics->events.clear();
    gridWorld->config->Core()->_gameStart = GameStart::StartOnHold;
    Gui().CloseAll();
    RunFrames(30);
    LobbyScreen& held = ShowScreen<LobbyScreen>();
    // Corners 0 and 2 are opposite, so their midpoint is the button's centre. No release is fed,
    // so the event can only come from the press.
    const auto corners = engine::ui::AsRect(&Part(held, "Play").GetTransform())->WorldCorners();
    Pointer().FeedPointerDown(engine::ui::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f));
    Step();
    EXPECT_THAT(analytics->events, ElementsAre("Start 1"));
}

}  // namespace
}  // namespace gameplay_test
