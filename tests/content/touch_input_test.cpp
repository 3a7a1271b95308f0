/*
 * Feeds pointer events into the running game and checks what MInput reports: how a swipe is
 * classified, when input is enabled during a round, and which values the joystick gives. SetUp
 * subscribes a recorder to the input commands, and each firing appends a short name to `events`.
 * Comparing that whole vector checks the order of the commands as well as their kind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/input/m_input.h"
#include "engine/input/input.h"
#include "tests/content/in_process_game.h"

namespace content_test {
namespace {

using Events = std::vector<std::string>;

class TouchInputTest : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(NewRun().RunToFirstRound());
        input = run->Manager<MInput>();
        ASSERT_NE(input, nullptr);
        Record(input->OnInputStart, "start");
        Record(input->OnInputEnd, "end");
        Record(input->OnSwipeUp, "up");
        Record(input->OnSwipeDown, "down");
        Record(input->OnSwipeLeft, "left");
        Record(input->OnSwipeRight, "right");
    }

    // The generic lambda accepts whatever argument a command passes. `name` is captured by value
    // because the parameter is gone by the time the command fires.
    template <class Command>
    void Record(Command& command, std::string name) {
        subscriptions.push_back(
            command.Subscribe([this, name](const auto&) { events.push_back(name); }));
    }

    engine::input::Input& Pointer() { return run->Rt().Service<engine::input::Input>(); }

    // Down at `from`, a frame, a move to `to`, a frame, up there, a frame.
    void Swipe(glm::vec2 from, glm::vec2 to) {
        // A frame follows each event so that the press, the move and the lift reach the game in
        // separate frames.
        Pointer().FeedPointerDown(from);
        run->Step();
        Pointer().FeedPointerMove(to);
        run->Step();
        Pointer().FeedPointerUp(to);
        run->Step();
    }

    MInput* input = nullptr;
    Events events;
    // Declared after `events`, so it is destroyed before the vector that the recorders write to.
    std::vector<engine::rx::Disposable> subscriptions;
};

TEST_F(TouchInputTest, ASwipeIsDecidedByItsDirectionWhenTheFingerLifts) {
    struct Case {
        const char* name;
        glm::vec2 from, to;
        Events expected;
    };
    // Screen y grows upward here, so +300 is a swipe up. A diagonal has a sideways share of 0.71
    // of its length and counts as no swipe, while (100, 180) is about 206 long with a share of 100
    // / 206 = 0.49 and still counts as up. A tap has no direction at all and must give just start
    // and end.
    const glm::vec2 c{540.0f, 1400.0f};
    const Case cases[] = {
        {"up", c, c + glm::vec2(0, 300), {"start", "end", "up"}},
        {"down", c, c + glm::vec2(0, -300), {"start", "end", "down"}},
        {"left", c, c + glm::vec2(-300, 0), {"start", "end", "left"}},
        {"right", c, c + glm::vec2(300, 0), {"start", "end", "right"}},
        {"tap", c, c, {"start", "end"}},
        {"diagonal", c, c + glm::vec2(300, 300), {"start", "end"}},
        {"just inside the side threshold", c, c + glm::vec2(100, 180), {"start", "end", "up"}},
    };
    for (const Case& testCase : cases) {
        events.clear();
        Swipe(testCase.from, testCase.to);
        EXPECT_EQ(events, testCase.expected) << testCase.name;
    }
}

TEST_F(TouchInputTest, InputFollowsTheRound) {
    EXPECT_TRUE(input->IsEnabled.Value());
    run->Game().FightButtonClicked.Execute();
    EXPECT_FALSE(input->IsEnabled.Value());
    // While input is disabled not even the start and end commands may fire.
    Swipe({540, 1400}, {540, 1800});
    EXPECT_TRUE(events.empty());
    // Fight has already left the flag false, so it is set by hand; otherwise the wait below would
    // succeed without the round's end doing anything.
    input->IsEnabled = true;
    run->Game().GameplayEnded.Execute(false);
    ASSERT_TRUE(run->RunUntil([&] { return !input->IsEnabled.Value(); }));
    Swipe({540, 1400}, {540, 1800});
    EXPECT_TRUE(events.empty());
    run->Game().OpenLobby(false, false);
    ASSERT_TRUE(run->RunUntil([&] { return input->IsEnabled.Value(); }));
    Swipe({540, 1400}, {540, 1800});
    // The two earlier swipes recorded nothing, so the vector holds this one alone without being
    // cleared.
    EXPECT_EQ(events, (Events{"start", "end", "up"}));
}

TEST_F(TouchInputTest, TheJoystickSaturatesAtItsRadiusAndIsNeverNotANumber) {
    input->_useJoyStick = true;
    std::vector<glm::vec3> values;
    subscriptions.push_back(
        input->OnJoystickHold.Subscribe([&](const glm::vec3& v) { values.push_back(v); }));
    // The finger ends 600 to the right of where it went down, and the last value must still have
    // length 1.
    Swipe({300, 1400}, {900, 1400});
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_GT(input->ScaledMaxMagnitude(), 0.0f);

    // A radius of 0 (taken at initialisation) leaves the joystick at rest instead of dividing
    // by it.
    input->_maxMagnitude = 0.0f;
    // Switching the object off and on makes it take the new radius, which the assertion on
    // ScaledMaxMagnitude confirms before the joystick is tried.
    input->Owner().SetActive(false);
    input->Owner().SetActive(true);
    run->Step();
    ASSERT_EQ(input->ScaledMaxMagnitude(), 0.0f);
    // Called directly, without pointer events. The offset is (300, 400), 500 long, so a division
    // by the radius of 0 would not give a finite value.
    input->InputStart({100.0f, 100.0f, 0.0f});
    input->InputHold({400.0f, 500.0f, 0.0f});
    EXPECT_EQ(input->JoystickValue(), glm::vec3(0.0f));
    EXPECT_FALSE(std::isnan(input->JoystickDelta().x));
}

}  // namespace
}  // namespace content_test
