// Eases and keyframe curves, alone and driving a tween.
#include <cmath>
#include <string>

#include "engine/tween/keyframe_curve.h"
#include "tests/engine/tween/tween_test_support.h"

namespace {

using engine::tween::ApplyEase;
using engine::tween::Ease;
using engine::tween::Keyframe;
using engine::tween::KeyframeCurve;
namespace tw = engine::tween;

// One row samples an ease at a single inner point, since both ends are checked for each row by the
// test body. The name becomes the test's suffix, so it has to be unique: InOutBack is sampled
// twice, and its second row is called InOutBackEarly.
struct EaseCase {
    const char* name;
    Ease ease;
    float at;
    float expected;
};

class EaseShapeTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseShapeTest, StartsAtZeroEndsAtOneAndHasItsShapeBetween) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(ApplyEase(c.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(ApplyEase(c.ease, 1.0f), 1.0f, 1e-6f);
    // The tolerance is wider than at the ends because the table is rounded to five decimals.
    // InSine at 0.5 is 1 - cos(pi/4) = 0.292893, which is about 3e-6 away from its row's 0.29289
    // and would fail at 1e-6.
    EXPECT_NEAR(ApplyEase(c.ease, c.at), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    AllEases, EaseShapeTest,
    ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.3f, 0.3f},
                      EaseCase{"InQuad", Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{"OutQuad", Ease::OutQuad, 0.5f, 0.75f},
                      EaseCase{"InOutQuad", Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{"InCubic", Ease::InCubic, 0.5f, 0.125f},
                      EaseCase{"OutCubic", Ease::OutCubic, 0.5f, 0.875f},
                      EaseCase{"InOutCubic", Ease::InOutCubic, 0.75f, 0.9375f},
                      EaseCase{"InSine", Ease::InSine, 0.5f, 0.29289f},
                      EaseCase{"OutSine", Ease::OutSine, 0.5f, 0.70711f},
                      EaseCase{"InOutSine", Ease::InOutSine, 0.25f, 0.14645f},
                      // The back eases pull back before the start or overshoot the end.
                      EaseCase{"InBack", Ease::InBack, 0.3f, -0.08019f},
                      EaseCase{"OutBack", Ease::OutBack, 0.7f, 1.08019f},
                      EaseCase{"InOutBack", Ease::InOutBack, 0.9f, 1.03752f},
                      EaseCase{"InOutBackEarly", Ease::InOutBack, 0.1f, -0.03752f}),
    [](const auto& info) { return std::string(info.param.name); });

// An in-out ease is built from two halves, and a wrong constant in one of them shows as a jump
// where they join. The table above has no sample at that point.
TEST(EaseTest, InOutEasesMeetInTheMiddle) {
    for (Ease ease : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutSine, Ease::InOutBack}) {
        EXPECT_NEAR(ApplyEase(ease, 0.5f), 0.5f, 1e-6f) << static_cast<int>(ease);
    }
}

TEST(KeyframeCurveTest, PassesThroughItsKeysAndHoldsTheEndsOutside) {
    // The keys are given out of time order, so the checks below hold only if the curve orders them
    // by time itself.
    const KeyframeCurve curve({{1.0f, 1.0f}, {0.0f, 0.0f}, {0.5f, 0.8f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.8f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-3.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(4.0f), 1.0f);
    // With flat tangents each span eases in and out: half way it is half way up.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.4f);
    // A curve without keys has no end value to hold and yields zero.
    EXPECT_FLOAT_EQ(KeyframeCurve().Evaluate(0.5f), 0.0f);
}

TEST(KeyframeCurveTest, TangentsAreSlopes) {
    // The two tangents facing the span are both 1, which makes it the straight line y = x. The
    // span is two units long, so a slope taken per span instead of per unit of time would bend it.
    const KeyframeCurve straight({{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 2.0f, 1.0f, 0.0f}});
    EXPECT_NEAR(straight.Evaluate(0.3f), 0.3f, 1e-6f);
    EXPECT_NEAR(straight.Evaluate(1.7f), 1.7f, 1e-6f);
}

using TweenEaseTest = tween_testing::TweenFixture;

TEST_F(TweenEaseTest, ACurveOrAFunctionCanStandInForTheEase) {
    engine::Transform& curved = NewTransform("Curved");
    engine::Transform& custom = NewTransform("Custom");
    tw::MoveLocalTo(curved, {10, 0, 0}, 1.0f)
        .WithCurve(KeyframeCurve({{0.0f, 0.0f}, {0.5f, 0.8f}, {1.0f, 1.0f}}));
    tw::MoveLocalTo(custom, {10, 0, 0}, 1.0f).WithCurve([](float t) { return std::sqrt(t); });
    RunFrames(2, tween_testing::kQuarter);
    // At 0.5 s the curve gives 0.8, and 0.8 of the way to 10 is 8.
    EXPECT_NEAR(curved.LocalPosition().x, 8.0f, 1e-4f);
    EXPECT_NEAR(custom.LocalPosition().x, std::sqrt(0.5f) * 10.0f, 1e-4f);
    RunFrames(2, tween_testing::kQuarter);
    EXPECT_FLOAT_EQ(curved.LocalPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(custom.LocalPosition().x, 10.0f);
}

}  // namespace
