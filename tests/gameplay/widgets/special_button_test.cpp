/*
 * Plays pointer gestures on a real button, frame by frame, and compares the events, feedback,
 * scale and position that result with expected values. MakeButton gives a case a fresh button
 * whose listeners write into the fixture's counters, and the gesture helpers run against a clock
 * that starts at the press. The long-press cases read the counters, while the animation cases step
 * frames directly and read the rect. Both depend on the fixed frame time, so a change to it moves
 * the expected scales.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/quality_settings.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/widgets/special_button.h"
#include "tests/engine/ui/ui_test_support.h"
#include "tests/gameplay/feedback_world.h"

namespace {

using ::testing::ElementsAre;

constexpr float kDt = 0.02f;
// The middle of the button's rect: 100 + 100 / 2 across and 100 + 50 / 2 up.
constexpr glm::vec2 kCentre{150.0f, 125.0f};
constexpr glm::vec2 kOutside{600.0f, 900.0f};

// A special button of 100 x 50 at (100, 100) on a screen canvas, with the feedback managers
// recording its sound and vibration, and counters of what it raised.
class SpecialButtonTest : public testing_support::UiFixture {
public:
    // Reached by the gestures of the tables.
    using UiFixture::Pointer;

    void SetUp() override {
        feedback.emplace(Rt());
        canvas = &MakeCanvas("Canvas");
        Step(kDt);
    }

    SpecialButton& MakeButton(bool handlesLongPress = false, bool interactable = true) {
        // The earlier button goes at once, not at the end of a frame, because the new one takes
        // the same place and would share the pointer with it.
        if (button != nullptr) {
            Rt().DestroyImmediate(button->Owner());
        }
        rect = &MakeRect(*canvas, "Button", {100, 100}, {100, 50});
        rect->Owner().AddComponent<engine::ui::Image>();
        button = &rect->Owner().AddComponent<SpecialButton>();
        button->HandlesLongPress = handlesLongPress;
        button->SetInteractable(interactable);
        button->onLongPress.Connect([this] { longPresses.push_back(time); });
        button->AddBeforeClickListner([this] { ++beforeClicks; });
        button->OnClickAsObservable().Subscribe([this](auto) { ++clicks; }).AddTo(streams);
        longPresses.clear();
        beforeClicks = 0;
        clicks = 0;
        time = 0.0f;
        Step(kDt);
        // Feedback is cleared after the button's first frame, so the counts a test reads come from
        // its gesture alone.
        feedback->Forget();
        return *button;
    }

    // One frame; `time` counts the seconds since the gesture began.
    void Frame() {
        Step(kDt);
        time += kDt;
    }
    // Frames until `seconds` have passed since the gesture began.
    void RunTo(float seconds) {
        // The half frame absorbs the rounding error of the summed time. For 0.5 s, 0.48 + 0.01 is
        // still below and one more frame runs; at about 0.50 the sum is 0.51 and the loop ends,
        // whichever way the additions rounded.
        while (time + kDt / 2 < seconds) {
            Frame();
        }
    }
    void Down() {
        // The clock is reset before the press, and the frame that delivers the press is not added
        // to it. Time 0 is therefore the moment the button has seen the press.
        time = 0.0f;
        Pointer().FeedPointerDown(kCentre);
        Step(kDt);
    }
    void UpAt(float seconds, glm::vec2 at = kCentre) {
        RunTo(seconds);
        Pointer().FeedPointerUp(at);
        // The release is only queued by the feed; this frame lets the button handle it before the
        // test reads the counters.
        Frame();
    }
    float Scale() const { return rect->LocalScale().x; }

    std::optional<gameplay_test::FeedbackWorld> feedback;
    engine::SceneObject* canvas = nullptr;
    engine::ui::RectTransform* rect = nullptr;
    SpecialButton* button = nullptr;
    engine::rx::DisposableGroup streams;
    // Gesture times at which long presses came. A handler runs inside the step, before `time` is
    // advanced, so an entry is the time at the start of its frame.
    std::vector<float> longPresses;
    int beforeClicks = 0;
    int clicks = 0;
    float time = 0.0f;
};

TEST_F(SpecialButtonTest, LongPressTable) {
    struct Row {
        const char* gesture;
        bool handlesLongPress;
        bool interactable;
        std::function<void(SpecialButtonTest&)> play;
        int longPresses;
        int beforeClicks;
        int clicks;
        // Expected number of sounds and, equally, of vibrations. A long press gives one just as a
        // click does, so a long press followed by a short one gives 2.
        std::size_t feedbacks;
    };
    // A long press uses up its gesture: the release at 1.2 s raises neither the before-click
    // listener nor the click. A button that is not interactable still runs the before-click
    // listener and the feedback at the release, but not the click. Leaving the button or
    // deactivating it ends the gesture with nothing raised.
    const Row rows[] = {
        {"down, up at 0.5 s", true, true, [](auto& t) { t.Down(), t.UpAt(0.5f); }, 0, 1, 1, 1},
        {"down, up at 1.2 s", true, true, [](auto& t) { t.Down(), t.UpAt(1.2f); }, 1, 0, 0, 1},
        {"down, leave at 0.5 s, up outside at 1.5 s", true, true,
         [](auto& t) {
             t.Down();
             t.RunTo(0.5f);
             t.Pointer().FeedPointerMove(kOutside);
             t.Frame();
             t.UpAt(1.5f, kOutside);
         },
         0, 0, 0, 0},
        {"a long press, then a 0.3 s press", true, true,
         [](auto& t) {
             t.Down(), t.UpAt(1.2f);
             t.Down(), t.UpAt(0.3f);
         },
         1, 1, 1, 2},
        {"no long press: down, up at 2 s", false, true, [](auto& t) { t.Down(), t.UpAt(2.0f); }, 0,
         1, 1, 1},
        {"not interactable: down, up at 0.5 s", true, false,
         [](auto& t) { t.Down(), t.UpAt(0.5f); }, 0, 1, 0, 1},
        {"down, deactivated at 0.5 s, run to 2 s", true, true,
         [](auto& t) {
             t.Down();
             t.RunTo(0.5f);
             t.button->Owner().SetActive(false);
             t.RunTo(2.0f);
             t.Pointer().FeedPointerUp(kCentre);
             t.Frame();
         },
         0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.gesture);
        MakeButton(row.handlesLongPress, row.interactable);
        row.play(*this);
        EXPECT_EQ(static_cast<int>(longPresses.size()), row.longPresses);
        EXPECT_EQ(beforeClicks, row.beforeClicks);
        EXPECT_EQ(clicks, row.clicks);
        EXPECT_EQ(feedback->Sounds(), row.feedbacks);
        EXPECT_EQ(feedback->Buzzes(), row.feedbacks);
    }
    // The long press fires once the timeout has passed, not a frame later than due.
    MakeButton(true, true);
    Down();
    RunTo(1.2f);
    ASSERT_EQ(longPresses.size(), 1u);
    // The tolerance is one frame plus a little for rounding, since a timeout can only be noticed
    // on a frame.
    EXPECT_NEAR(longPresses[0], 1.0f, kDt + 0.001f);
}

// The scale after each frame; frame 0 is the one that delivers the press (or the release).
TEST_F(SpecialButtonTest, PressAnimationTable) {
    MakeButton();
    std::vector<float> pressed;
    Pointer().FeedPointerDown(kCentre);
    // The press shrinks the scale from 1 to 0.95 at 0.02 a frame, which is 0.05 s in all. The last
    // step is cut to 0.01 so that it ends exactly on 0.95.
    for (int frame = 0; frame < 4; ++frame) {
        Step(kDt);
        pressed.push_back(Scale());
    }
    std::vector<float> released;
    Pointer().FeedPointerUp(kCentre);
    // The release has two legs: up from 0.95 to 1.05 at 0.04 a frame, then down to 1 at 0.02 a
    // frame. The value 1.05 appears twice because the second leg's first frame shows its start
    // value.
    for (int frame = 0; frame < 8; ++frame) {
        Step(kDt);
        released.push_back(Scale());
        EXPECT_TRUE(button->PointerPressed()) << "frame " << frame;
    }
    // The pressed state outlasts the finger: it holds through the whole release animation and
    // falls one frame after the scale is back at 1.
    Step(kDt);
    EXPECT_FALSE(button->PointerPressed());
    using ::testing::FloatNear;
    constexpr float e = 1e-4f;
    EXPECT_THAT(pressed, ElementsAre(FloatNear(1.00f, e), FloatNear(0.98f, e), FloatNear(0.96f, e),
                                     FloatNear(0.95f, e)));
    EXPECT_THAT(released, ElementsAre(FloatNear(0.95f, e), FloatNear(0.99f, e), FloatNear(1.03f, e),
                                      FloatNear(1.05f, e), FloatNear(1.05f, e), FloatNear(1.03f, e),
                                      FloatNear(1.01f, e), FloatNear(1.00f, e)));
    EXPECT_EQ(clicks, 1);
}

TEST_F(SpecialButtonTest, WhatHoldsTheScale) {
    // The lowest quality level at the first frame: no animation, the click still comes.
    Rt().Service<engine::QualitySettings>().SetIndex(0);
    MakeButton();
    Pointer().FeedPointerDown(kCentre);
    for (int frame = 0; frame < 4; ++frame) {
        Step(kDt);
        EXPECT_FLOAT_EQ(Scale(), 1.0f);
    }
    Pointer().FeedPointerUp(kCentre);
    for (int frame = 0; frame < 10; ++frame) {
        Step(kDt);
        EXPECT_FLOAT_EQ(Scale(), 1.0f);
    }
    EXPECT_EQ(clicks, 1);
    // Quality is put back before the next button is made, or the parts below would have no
    // animation to hold.
    Rt().Service<engine::QualitySettings>().SetIndex(engine::QualitySettings::kHighest);

    // A time scale of 0 holds the press at its first step, and the release at its first.
    MakeButton();
    Rt().Clock().SetTimeScale(0.0f);
    Pointer().FeedPointerDown(kCentre);
    RunFrames(5, kDt);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Pointer().FeedPointerUp(kCentre);
    RunFrames(10, kDt);
    // The release starts from the fixed value 0.95, not from the scale the rect had. Here the
    // press never left 1, and the scale still goes to 0.95.
    EXPECT_FLOAT_EQ(Scale(), 0.95f);
    Rt().Clock().SetTimeScale(1.0f);

    // Deactivated mid-press: the normal scale and position at once.
    MakeButton();
    // Scaling about a corner also shifts the rect unless its own pivot lies there, so the position
    // has to be restored along with the scale.
    button->AnimationPivot = {1.0f, 1.0f};
    const glm::vec2 home = rect->AnchoredPosition();
    Pointer().FeedPointerDown(kCentre);
    RunFrames(2, kDt);
    ASSERT_LT(Scale(), 1.0f);
    button->Owner().SetActive(false);
    // No frame runs between the deactivation and these checks: the reset must happen in the
    // deactivation itself.
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(rect->AnchoredPosition(), home);
}

TEST_F(SpecialButtonTest, ScalingKeepsTheAnimationPivotInPlace) {
    struct Row {
        const char* name;
        glm::vec2 pivot;
        glm::vec2 animationPivot;
        // The shift that keeps the animation pivot still: its distance from the rect's pivot times
        // the lost scale. For (0,0) and (1,1) that is 100 * 0.05 = 5 across and 50 * 0.05 = 2.5
        // up.
        glm::vec2 pressedShift;
    };
    const Row rows[] = {
        {"pivot (0,0), animation pivot (1,1)", {0, 0}, {1, 1}, {5.0f, 2.5f}},
        {"animation pivot on the pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}},
        {"both at the lower-left corner", {0, 0}, {0, 0}, {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MakeButton();
        rect->SetPivot(row.pivot);
        button->AnimationPivot = row.animationPivot;
        Step(kDt);
        const glm::vec2 home = rect->AnchoredPosition();
        const auto corners = rect->WorldCorners();
        // The press point is taken from the corners after the pivot change, as kCentre holds for
        // the layout MakeButton gives.
        const glm::vec2 centre = engine::ui::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
        Pointer().FeedPointerDown(centre);
        RunFrames(5, kDt);
        EXPECT_NEAR(rect->AnchoredPosition().x - home.x, row.pressedShift.x, 1e-3f);
        EXPECT_NEAR(rect->AnchoredPosition().y - home.y, row.pressedShift.y, 1e-3f);
        Pointer().FeedPointerUp(centre);
        RunFrames(10, kDt);
        EXPECT_NEAR(rect->AnchoredPosition().x, home.x, 1e-3f);
        EXPECT_NEAR(rect->AnchoredPosition().y, home.y, 1e-3f);
    }
}

TEST_F(SpecialButtonTest, AReleaseAfterAPressThatWasNotAnimatedLeavesTheScale) {
    MakeButton(false, /*interactable=*/false);
    Pointer().FeedPointerDown(kCentre);
    Step(kDt);
    // Interactable again before the release, so the button's state alone would allow the release
    // animation. What must prevent it is that the press was not animated; otherwise the scale
    // would jump to 0.95.
    button->SetInteractable(true);
    Pointer().FeedPointerUp(kCentre);
    RunFrames(10, kDt);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(button->PointerPressed());
}

TEST_F(SpecialButtonTest, AnAnimationWithNoTimeSetsItsEndAtOnce) {
    MakeButton();
    // NaN is in the list because each ordered comparison with it is false, so a bare `time <= 0`
    // check would let it through. In all three cases the end value and the callback must come
    // within the call, with no frame between.
    for (const float time : {0.0f, -1.0f, std::nanf("")}) {
        int finished = 0;
        button->StartScaleAnimation(glm::vec3(1.0f), glm::vec3(0.5f), time, [&] { ++finished; });
        EXPECT_FLOAT_EQ(Scale(), 0.5f) << time;
        EXPECT_EQ(finished, 1) << time;
        // Back to 1, so the next round's 0.5 can only come from its own call.
        rect->SetLocalScale(glm::vec3(1.0f));
    }
}

TEST_F(SpecialButtonTest, APendingLongPressEndsWithTheButton) {
    MakeButton(true, true);
    Down();
    RunTo(0.5f);
    // No release is fed in this test: the wait for the timeout must be dropped by the disabling
    // itself.
    button->SetEnabled(false);
    RunTo(2.0f);
    EXPECT_TRUE(longPresses.empty()) << "disabled";

    MakeButton(true, true);
    Down();
    RunTo(0.5f);
    Rt().Destroy(button->Owner());
    // The fixture's pointer is cleared because MakeButton would otherwise destroy the same object
    // a second time.
    button = nullptr;
    RunTo(2.0f);
    EXPECT_TRUE(longPresses.empty()) << "destroyed";
}

TEST_F(SpecialButtonTest, TheButtonIsEnabledExactlyWhileNoOwnerLocksIt) {
    MakeButton();
    // Only the addresses of these two matter: they serve as the identities of the lock owners.
    int first = 0;
    int second = 0;
    button->Lock(true, &first);
    button->Lock(true, &second);
    // Locks are kept per owner and not counted: the second lock by `first` adds nothing, so its
    // single unlock below is enough. The button then stays disabled for `second` alone.
    button->Lock(true, &first);
    EXPECT_FALSE(button->Enabled());
    button->Lock(false, &first);
    EXPECT_FALSE(button->Enabled());
    button->Lock(false, &second);
    EXPECT_TRUE(button->Enabled());
}

}  // namespace
