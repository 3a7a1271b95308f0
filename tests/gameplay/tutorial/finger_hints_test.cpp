/*
 * Checks two finger hints: one that traces a figure of eight and one that swings from side to
 * side. The first gets its position from an angle alone, so its points can be checked without
 * running frames. The second runs over time between Show and Hide, so its test counts frames of a
 * fixed length.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "gameplay/tutorial/arrows_tutorial.h"
#include "gameplay/tutorial/infinity_tutorial.h"
#include "tests/support/runtime_fixture.h"

namespace {

class FingerHintsTest : public testing_support::RuntimeFixture {};

TEST_F(FingerHintsTest, TheFigureOfEightPassesItsPoints) {
    engine::SceneObject& hint = Rt().CreateObject("Hint");
    InfinityTutorial& infinity = hint.AddComponent<InfinityTutorial>();
    struct Case {
        double a;
        float x;
        float y;
    };
    const double pi = std::numbers::pi;
    // The points fit x = 162.63 * cos a / (1 + sin² a) and y = x * sin a: at pi / 4, x is 76.67
    // and y is 54.21.
    for (const Case& c :
         {Case{0.0, 162.63f, 0.0f}, Case{pi / 4, 76.67f, 54.21f}, Case{pi / 2, 0.0f, 0.0f}}) {
        const glm::vec3 at = infinity.PositionAt(c.a);
        EXPECT_NEAR(at.x, c.x, 0.01f) << c.a;
        EXPECT_NEAR(at.y, c.y, 0.01f) << c.a;
        EXPECT_EQ(at.z, 0.0f);
    }
    infinity._height = 0.5f;
    EXPECT_NEAR(infinity.PositionAt(pi / 4).y, 54.21f * 0.5f, 0.01f);
}

TEST_F(FingerHintsTest, TheFingerFollowsTheFigureOfEightOnScaledTime) {
    engine::SceneObject& hint = Rt().CreateObject("Hint");
    engine::SceneObject& finger = hint.CreateChild("Finger");
    InfinityTutorial& infinity = hint.AddComponent<InfinityTutorial>();
    infinity._fingerTransform = &finger.GetTransform();
    RunFrames(10);
    // The position depends on the clock's total scaled time, not on steps added up per frame, so
    // it can be computed again here.
    const double a = Rt().Clock().ScaledTime() * infinity._speed;
    const glm::vec3 expected = infinity.PositionAt(a);
    EXPECT_NEAR(finger.GetTransform().LocalPosition().x, expected.x, 0.01f);
    EXPECT_NEAR(finger.GetTransform().LocalPosition().y, expected.y, 0.01f);
}

TEST_F(FingerHintsTest, TheSwipeGoesRightLeftAndBackAndADisableStopsItInTheMiddle) {
    engine::SceneObject& hint = Rt().CreateObject("Hint");
    hint.SetActive(false);
    engine::SceneObject& finger = hint.CreateChild("Finger");
    ArrowsTutorial& arrows = hint.AddComponent<ArrowsTutorial>();
    arrows._fingerTransform = &finger.GetTransform();
    arrows._distance = 40.0f;
    arrows._speed = 1.0f;
    const auto x = [&] { return finger.GetTransform().LocalPosition().x; };
    for (int pass = 0; pass < 2; ++pass) {
        arrows.Show();
        // Quarter swings of 0.5 s each: the right end, the middle, the left end, the middle.
        for (float expected : {40.0f, 0.0f, -40.0f, 0.0f}) {
            // 25 frames of 0.02 s make one quarter of 0.5 s, so the four checks cover a full 2 s
            // swing.
            RunFrames(25, 0.02f);
            EXPECT_NEAR(x(), expected, 1.0f) << "pass " << pass;
        }
        // Another 0.2 s takes the finger off the middle, so the zero after Hide comes from a reset
        // and not from the swing itself.
        RunFrames(10, 0.02f);
        EXPECT_NE(x(), 0.0f);
        arrows.Hide();
        EXPECT_EQ(x(), 0.0f) << "pass " << pass;
        RunFrames(10, 0.02f);
        EXPECT_EQ(x(), 0.0f) << "stays stopped";
    }
}

}  // namespace
