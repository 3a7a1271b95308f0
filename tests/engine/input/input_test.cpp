/*
 * Feeds pointer, key, screen and haptic calls by hand and checks what the services report. Fed
 * input is queued and applied at the start of the next frame, so a test feeds first, calls Step
 * and then reads the state. Pressed and held states last until the release, while the went-down
 * and went-up flags and the event list cover a single frame. Screen changes apply at once and are
 * tracked by a version number.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/input/haptics.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::input::Key;
using engine::input::PointerAction;

class InputTest : public testing_support::RuntimeFixture {
protected:
    engine::input::Input& In() { return Rt().Service<engine::input::Input>(); }
    // Reduces this frame's events to their actions, in order, so that a test can compare the
    // sequence without the positions.
    std::vector<PointerAction> Actions() {
        std::vector<PointerAction> actions;
        for (const auto& event : In().FramePointerEvents()) {
            actions.push_back(event.action);
        }
        return actions;
    }
};

TEST_F(InputTest, FedInputTakesEffectAtTheNextFrameAndLastsOneFrame) {
    In().FeedPointerDown({10, 20});
    EXPECT_FALSE(In().PointerPressed()) << "nothing changes between frames";
    Step();
    EXPECT_TRUE(In().PointerPressed());
    EXPECT_TRUE(In().PointerWentDown());
    EXPECT_EQ(In().PointerPosition(), glm::vec2(10, 20));
    Step();
    EXPECT_TRUE(In().PointerPressed());
    EXPECT_FALSE(In().PointerWentDown());
    EXPECT_TRUE(In().FramePointerEvents().empty());
}

TEST_F(InputTest, AWholeTapInOneFrameIsKeptInOrder) {
    In().FeedPointerDown({1, 1});
    In().FeedPointerMove({2, 2});
    In().FeedPointerUp({3, 3});
    Step();
    EXPECT_THAT(Actions(), ::testing::ElementsAre(PointerAction::Down, PointerAction::Move,
                                                  PointerAction::Up));
    // The state after the last event is "not pressed", yet both edge flags are set. Code that
    // looked at the pressed state alone would miss a tap this short.
    EXPECT_FALSE(In().PointerPressed());
    EXPECT_TRUE(In().PointerWentDown());
    EXPECT_TRUE(In().PointerWentUp());
    EXPECT_EQ(In().PointerPosition(), glm::vec2(3, 3));
}

TEST_F(InputTest, OutOfOrderAndBadInputIsIgnoredOrRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    In().FeedPointerUp({1, 1});      // not pressed
    In().FeedPointerDown({nan, 1});  // refused
    In().FeedPointerDown({1, 1});
    In().FeedPointerDown({2, 2});  // already pressed
    In().FeedPointerMove({std::numeric_limits<float>::infinity(), 0});
    Step();
    EXPECT_THAT(Actions(), ::testing::ElementsAre(PointerAction::Down));
    // Just the two calls with NaN or infinity log an error. The early release and the second press
    // are dropped without one.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "must be finite"), 2);
}

TEST_F(InputTest, InputFedDuringAFrameWaitsForTheNext) {
    engine::SceneObject& object = Rt().CreateObject("Feeder");
    struct Feeder : engine::Behaviour {
        void OnObjectUpdate() override {
            // Feeds the key once, in the first update, and records in each update what that same
            // frame sees.
            if (!fed) {
                OwningRuntime().Service<engine::input::Input>().FeedKeyDown(Key::Back);
                fed = true;
            }
            seen.push_back(OwningRuntime().Service<engine::input::Input>().KeyDown(Key::Back));
        }
        bool fed = false;
        std::vector<bool> seen;
    };
    auto& feeder = object.AddComponent<Feeder>();
    RunFrames(3);
    // The first frame does not see the key it fed itself, the second sees it go down, and in the
    // third the edge is over although the key is still held.
    EXPECT_THAT(feeder.seen, ::testing::ElementsAre(false, true, false));
    EXPECT_TRUE(In().KeyHeld(Key::Back));
    In().FeedKeyUp(Key::Back);
    Step();
    EXPECT_FALSE(In().KeyHeld(Key::Back));
}

TEST_F(InputTest, ScreenRefusesBadSizesAndClipsTheSafeArea) {
    auto& screen = Rt().Service<engine::input::Screen>();
    EXPECT_EQ(screen.Size(), glm::vec2(1080, 1920));
    const auto version = screen.Version();
    screen.SetSize(0, 100);
    screen.SetDpi(-1);
    screen.SetDpi(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(screen.Width(), 1080);
    EXPECT_EQ(screen.Dpi(), engine::input::Screen::kDefaultDpi);
    // A refused call must leave the version alone, since nothing changed.
    EXPECT_EQ(screen.Version(), version);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Screen: refused"), 3);

    screen.SetSafeArea({{-10, 100}, {2000, 1700}});
    // Clipped to the 1080 x 1920 screen: -10 becomes 0 and 2000 becomes 1080, while both y numbers
    // fit and stay.
    EXPECT_EQ(screen.SafeArea(), (engine::input::ScreenRect{{0, 100}, {1080, 1700}}));
    screen.SetSize(720, 1280);
    // A new size drops the old safe area and makes it the whole screen again.
    EXPECT_EQ(screen.SafeArea(), (engine::input::ScreenRect{{0, 0}, {720, 1280}}));
    EXPECT_GT(screen.Version(), version);
}

TEST(HapticsTest, DesktopDoesNothingAndRecordingKeepsRequests) {
    engine::input::Haptics haptics;
    haptics.Adapter().Vibrate(10, 10);
    auto recording = std::make_unique<engine::input::RecordingHaptics>();
    // Taken before the adapter is moved away. Moving a unique_ptr leaves the object where it is,
    // so the pointer holds as long as haptics keeps this adapter.
    auto* requests = &recording->requests;
    haptics.SetAdapter(std::move(recording));
    haptics.Adapter().Vibrate(30, 200);
    // The earlier 10, 10 request went to the default adapter, so it is not in the list.
    EXPECT_THAT(*requests,
                ::testing::ElementsAre(engine::input::RecordingHaptics::Request{30, 200}));
}

}  // namespace
