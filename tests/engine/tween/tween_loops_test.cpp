// Loop counts and loop modes of single tweens.
#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/tween/tween_test_support.h"

namespace {

using engine::tween::Ease;
using engine::tween::LoopMode;
using tween_testing::Near;
namespace tw = engine::tween;

using TweenLoopsTest = tween_testing::TweenFixture;

// One point to check: the time since the tween began and the x expected once the frame ending at
// that time has run.
struct Sample {
    float time;
    float x;
};

// One row of the table below. A row fixes the mode and count, the positions on the way, and
// whether and when the tween ends.
struct LoopCase {
    const char* name;
    LoopMode mode;
    int loops;
    // Times must rise and be multiples of 0.125, since the test clock moves forward in such steps.
    // The last one must reach endsAt, because the done count is checked after the final sample.
    std::vector<Sample> samples;
    // Seconds until the done callback, or 0 for an endless tween.
    float endsAt;
};

class LoopModeTest : public tween_testing::TweenFixture,
                     public ::testing::WithParamInterface<LoopCase> {};

// A linear move from x = 0 to x = 1 over 1 s per loop, sampled at whole frames of 0.125 s.
TEST_P(LoopModeTest, EachLoopModePlaysItsLoopsAndStopsAfterTheCount) {
    const LoopCase& c = GetParam();
    engine::Transform& target = NewTransform();
    int done = 0;
    // A negative start value cannot equal a real end time, so a callback that did not run fails
    // the comparison with endsAt.
    float doneAt = -1.0f;
    float now = 0.0f;
    const tw::Tween move = tw::MoveLocalTo(target, {1, 0, 0}, 1.0f)
                               .WithEase(Ease::Linear)
                               .WithLoops(c.loops, c.mode)
                               .OnDone([&] {
                                   // The lambda reads now by reference, so doneAt gets the clock
                                   // of the frame in which the callback fires, not the value at
                                   // creation.
                                   ++done;
                                   doneAt = now;
                               });
    for (const Sample& sample : c.samples) {
        while (now < sample.time) {
            // The clock moves before Step because the callback runs inside Step and must see the
            // time at which this frame ends. Multiples of 0.125 are exact in binary, so now lands
            // on each sample time without drift.
            now += 0.125f;
            Step(0.125f);
        }
        EXPECT_NEAR(target.LocalPosition().x, sample.x, 1e-5f) << "at " << sample.time;
    }
    if (c.endsAt > 0.0f) {
        EXPECT_EQ(done, 1);
        EXPECT_FLOAT_EQ(doneAt, c.endsAt);
        EXPECT_FALSE(move.IsActive());
    } else {
        EXPECT_EQ(done, 0);
        EXPECT_TRUE(move.IsActive());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LoopModeTest,
    ::testing::Values(
        LoopCase{"RestartThrice",
                 LoopMode::Restart,
                 3,
                 {{0.5f, 0.5f}, {1.25f, 0.25f}, {2.75f, 0.75f}, {3.0f, 1.0f}, {3.5f, 1.0f}},
                 3.0f},
        LoopCase{"YoyoTwice",
                 LoopMode::Yoyo,
                 2,
                 {{0.5f, 0.5f}, {1.25f, 0.75f}, {2.0f, 0.0f}, {2.5f, 0.0f}},
                 2.0f},
        LoopCase{
            "YoyoThrice", LoopMode::Yoyo, 3, {{1.5f, 0.5f}, {2.25f, 0.25f}, {3.0f, 1.0f}}, 3.0f},
        LoopCase{"IncrementalThrice",
                 LoopMode::Incremental,
                 3,
                 {{1.25f, 1.25f}, {2.5f, 2.5f}, {3.0f, 3.0f}, {4.0f, 3.0f}},
                 3.0f},
        LoopCase{"ZeroLoopsPlayOnce", LoopMode::Restart, 0, {{1.0f, 1.0f}}, 1.0f},
        LoopCase{"EndlessYoyo",
                 LoopMode::Yoyo,
                 tw::kEndlessLoops,
                 {{10.25f, 0.25f}, {11.25f, 0.75f}},
                 0.0f},
        LoopCase{"EndlessIncremental",
                 LoopMode::Incremental,
                 tw::kEndlessLoops,
                 {{20.5f, 20.5f}},
                 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenLoopsTest, AnEndlessTweenCompletesAtTheEndOfItsCurrentLoop) {
    engine::Transform& target = NewTransform();
    int done = 0;
    const tw::Tween move = tw::MoveLocalTo(target, {1, 0, 0}, 1.0f)
                               .WithEase(Ease::Linear)
                               .WithLoops(tw::kEndlessLoops, LoopMode::Incremental)
                               .OnDone([&] { ++done; });
    // Nine quarters are 2.25 s, so two loops are over and the third is a quarter done. Completing
    // goes on to the end of that third loop, x = 3, and fires the done callback once, even though
    // the loop count has no end.
    RunFrames(9, 0.25f);
    move.Complete();
    EXPECT_FLOAT_EQ(target.LocalPosition().x, 3.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenLoopsTest, IncrementalShortestRotationsKeepTurningTheSameWay) {
    engine::Transform& target = NewTransform();
    tw::RotateTo(target, glm::vec3(0, 90, 0), 1.0f)
        .WithEase(Ease::Linear)
        .WithLoops(tw::kEndlessLoops, LoopMode::Incremental);
    RunFrames(10, 0.25f);
    // Ten quarters make 2.5 loops of 90 degrees each, which is 225 degrees. The turn has then
    // passed 180 degrees, where a short way recomputed from the original rotation would change
    // direction.
    const float yaw = glm::radians(225.0f);
    EXPECT_TRUE(Near(target.Forward(), {std::sin(yaw), 0.0f, std::cos(yaw)}));
}

// Endless loops of a tiny duration pass 2^31 loops quickly; the loop count must stay right for
// a yoyo's direction and an incremental tween's offset.
TEST_F(TweenLoopsTest, EndlessTweensCountLoopsPastTwoBillion) {
    // A power of two keeps the duration and the loop arithmetic exact: 2^-8 divided by 2^-40 is
    // 2^32 loops.
    const float tiny = std::ldexp(1.0f, -40);
    float yoyo = -1.0f;
    float incremental = -1.0f;
    tw::FloatFromTo(Rt(), 0.0f, 1.0f, tiny, [&](float v) { yoyo = v; })
        .WithEase(Ease::Linear)
        .WithLoops(tw::kEndlessLoops, LoopMode::Yoyo);
    const tw::Tween climb =
        tw::FloatFromTo(Rt(), 0.0f, 1.0f, tiny, [&](float v) { incremental = v; })
            .WithEase(Ease::Linear)
            .WithLoops(tw::kEndlessLoops, LoopMode::Incremental);
    // 2^32 loops, then a quarter into the second loop after them, which runs backwards.
    Step(std::ldexp(1.0f, -8));
    // A float has 24 significant bits, so adding this step to 2^-8 in a float would lose it. The
    // expected 0.75 therefore needs elapsed time to be kept more finely. Loop 2^32 + 1 is odd and
    // a quarter done, hence 1 - 0.25.
    Step(1.25f * tiny);
    EXPECT_FLOAT_EQ(yoyo, 0.75f);
    climb.Complete();
    // The end of loop 2^32 + 1 (counting from 0), 2^32 + 2 times the distance from the start.
    EXPECT_FLOAT_EQ(incremental, static_cast<float>(std::ldexp(1.0, 32) + 2.0));
}

TEST_F(TweenLoopsTest, ADelayIsWaitedOnceBeforeTheFirstLoop) {
    engine::Transform& target = NewTransform();
    tw::MoveLocalTo(target, {1, 0, 0}, 1.0f)
        .WithEase(Ease::Linear)
        .WithDelay(0.5f)
        .WithLoops(2, LoopMode::Restart);
    // Six quarters are 1.5 s: 0.5 s of delay and one whole loop. That boundary already belongs to
    // the second loop, so x is back at 0. The next quarter moves at once to 0.25, which a second
    // delay would prevent.
    RunFrames(6, 0.25f);
    EXPECT_FLOAT_EQ(target.LocalPosition().x, 0.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(target.LocalPosition().x, 0.25f);
}

}  // namespace
