/*
 * Feeds pointer input to a horizontal strip frame by frame and checks the clicks, flick
 * directions, magnet pull and damping that come out. NormalizedValue is a position on a ring from
 * 0 up to but not including 1, so motion can cross the seam and distances are taken the short way
 * round. The fixture connects to both signals once and collects what they send. Pointer events are
 * queued between frames, so a gesture is a series of feeds with a Step after each.
 */
#include "gui/custom_horizontal_scroller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/ui/ui_test_support.h"

namespace {

using Vessmark::Gui::CustomHorizontalScroller;

// A 600 x 400 strip at (100, 100) on the default 1080-pixel-wide, 160-dpi screen, where one
// normalised drag unit is 90 pixels.
class CustomHorizontalScrollerTest : public testing_support::UiFixture {
protected:
    CustomHorizontalScrollerTest() {
        engine::SceneObject& canvas = MakeCanvas("Canvas");
        scroller = &MakeImage(canvas, "Strip", {100, 100}, {600, 400})
                        .Owner()
                        .AddComponent<CustomHorizontalScroller>();
        clicks = scroller->Click.ConnectScoped([this](glm::vec3 at) { clicked.push_back(at); });
        nexts = scroller->ScrollToNext.ConnectScoped([this](int d) { directions.push_back(d); });
    }

    // Press at `from`, move by `step` each frame for `frames` frames, release.
    void Drag(glm::vec2 from, glm::vec2 step, int frames) {
        Pointer().FeedPointerDown(from);
        Step();
        glm::vec2 at = from;
        for (int i = 0; i < frames; ++i) {
            at += step;
            Pointer().FeedPointerMove(at);
            Step();
        }
        // Released where the last move ended, so the release adds no movement of its own.
        Pointer().FeedPointerUp(at);
        Step();
    }

    CustomHorizontalScroller* scroller = nullptr;
    std::vector<glm::vec3> clicked;
    std::vector<int> directions;

private:
    // Declared after the vectors their handlers fill, so the connections are released before those
    // vectors are destroyed.
    engine::ScopedConnection clicks;
    engine::ScopedConnection nexts;
};

TEST_F(CustomHorizontalScrollerTest, APressAndReleaseInPlaceClicksOnce) {
    Tap({300, 200});
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], glm::vec3(300, 200, 0));

    struct Case {
        const char* name;
        glm::vec2 releaseAt;
        int heldFrames;
    };
    // Either limit alone loses the click: 20 pixels of movement with a quick release, or 30 frames
    // held without moving.
    for (const Case& c :
         {Case{"moved too far", {320, 200}, 0}, Case{"held too long", {300, 200}, 30}}) {
        clicked.clear();
        Pointer().FeedPointerDown({300, 200});
        Step();
        RunFrames(c.heldFrames);
        Pointer().FeedPointerUp(c.releaseAt);
        Step();
        EXPECT_TRUE(clicked.empty()) << c.name;
    }
}

TEST_F(CustomHorizontalScrollerTest, TheMagnetPullsTheShortWayAcrossTheWrap) {
    scroller->NormalizedValue = 0.95f;
    scroller->SetMagnetPosition(0.05f);
    // Forward from 0.95 over the seam to 0.05 is 0.1, backward would be 0.9, so the offset is
    // positive.
    EXPECT_NEAR(scroller->CalculateMagneticOffset(), 0.1f, 1e-5f);
    bool wrapped = false;
    for (int frame = 0; frame < 180; ++frame) {
        const float before = scroller->NormalizedValue;
        Step();
        const float now = scroller->NormalizedValue;
        if (before > 0.9f && now < 0.1f) {
            wrapped = true;
        }
        // Up to the seam the value must not fall. Past it the strip may swing around the magnet,
        // so the check stops there.
        if (!wrapped) {
            EXPECT_GE(now, before - 1e-4f) << "went the long way at frame " << frame;
        }
    }
    EXPECT_TRUE(wrapped);
    EXPECT_NEAR(scroller->NormalizedValue, 0.05f, 0.005f);
}

TEST_F(CustomHorizontalScrollerTest, AQuickSmallDragFlicksInItsDirectionAndTurnsTheMagnetOn) {
    // Two frames of 8 pixels make 16, about 0.18 of a drag unit. A drag to the left reports 1, one
    // to the right -1.
    Drag({400, 200}, {-8, 0}, 2);
    Drag({400, 200}, {8, 0}, 2);
    EXPECT_EQ(directions, (std::vector<int>{1, -1}));
    EXPECT_TRUE(scroller->MagnetOn());
    // A drag mostly downward and a little leftward still counts as leftward.
    directions.clear();
    // 8 pixels left against 20 down: the sign of the horizontal part decides, however small its
    // share.
    Drag({400, 300}, {-4, -10}, 2);
    EXPECT_EQ(directions, (std::vector<int>{1}));
}

TEST_F(CustomHorizontalScrollerTest, AFastFlingIgnoresTheMagnetUntilItSlows) {
    scroller->SetInertia(0.5f);
    // 360 pixels in three frames, four drag units, are too much for a flick, so no direction is
    // reported.
    Drag({600, 200}, {-120, 0}, 3);
    EXPECT_TRUE(directions.empty());
    EXPECT_TRUE(scroller->HighVelocity());
    // The magnet sits where the strip is now, so the strip runs away from it and any pull would
    // show as a departure from plain damping.
    scroller->SetMagnetPosition(scroller->NormalizedValue);
    float velocity = scroller->Velocity();
    // Each frame multiplies the speed by 1 - kFrame / 0.5, where 0.5 is the inertia set above. The
    // loop ends with the first speed under 0.5, and by then the high-velocity state must be over.
    while (std::abs(velocity) >= 0.5f) {
        Step();
        // Pure damping: the magnet adds nothing while the speed is high.
        EXPECT_NEAR(scroller->Velocity(), velocity * (1.0f - kFrame / 0.5f), 1e-4f);
        velocity = scroller->Velocity();
    }
    EXPECT_FALSE(scroller->HighVelocity());
}

TEST_F(CustomHorizontalScrollerTest, BadSettingsAreRefusedAndAShortInertiaDoesNotDiverge) {
    // 1.7 is clamped to the end of the range, while NAN has no nearest valid value and leaves the
    // last position in place.
    scroller->SetMagnetPosition(1.7f);
    EXPECT_EQ(scroller->MagnetPosition(), 1.0f);
    scroller->SetMagnetPosition(NAN);
    EXPECT_EQ(scroller->MagnetPosition(), 1.0f);
    for (const float bad : {0.0f, -1.0f, INFINITY}) {
        scroller->SetInertia(bad);
    }
    EXPECT_EQ(CountLogged(engine::LogType::Error, "refused inertia"), 3);

    // Plain damping by 1 - frame / inertia would give a large negative factor here, for example 1
    // - 0.016 / 0.001 = -15, and the speed would grow and change sign with each frame.
    scroller->SetInertia(0.001f);  // far below one frame
    Drag({600, 200}, {-120, 0}, 3);
    RunFrames(5);
    EXPECT_TRUE(std::isfinite(scroller->Velocity()));
    EXPECT_LT(std::abs(scroller->Velocity()), 1.0f);
    EXPECT_GE(scroller->NormalizedValue, 0.0f);
    EXPECT_LT(scroller->NormalizedValue, 1.0f);
}

TEST(WrapTest, ValuesWrapIntoTheUnitRingAndTheShortWayIsTaken) {
    struct Case {
        float from;
        float to;
        float way;
    };
    // 0.5 is equally far both ways, and the tie goes backward, to -0.5.
    for (const Case& c : {Case{0.95f, 0.05f, 0.1f}, Case{0.05f, 0.95f, -0.1f},
                          Case{0.2f, 0.4f, 0.2f}, Case{0.0f, 0.5f, -0.5f}}) {
        EXPECT_NEAR(Vessmark::Gui::ShortestWayRound(c.from, c.to), c.way, 1e-5f);
    }
    EXPECT_NEAR(Vessmark::Gui::WrapUnit(1.25f), 0.25f, 1e-6f);
    EXPECT_NEAR(Vessmark::Gui::WrapUnit(-0.25f), 0.75f, 1e-6f);
    // In float, 1 - 1e-9 rounds to exactly 1, which is outside the ring, so the result has to be
    // brought back below 1.
    EXPECT_LT(Vessmark::Gui::WrapUnit(-1e-9f), 1.0f);
}

}  // namespace
