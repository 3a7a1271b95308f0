/*
 * Checks the runtime's clocks, timers and fixed physics steps against frame lengths chosen by the
 * test. Scaled time follows the time scale and drives scaled timers and physics steps, while
 * unscaled and real time go on without it. Later tests cover bad input: invalid scales, frame
 * lengths that aren't finite, throwing timers and frames too long to simulate in full.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/runtime.h"
#include "tests/support/runtime_fixture.h"

namespace {

using TimeTest = testing_support::RuntimeFixture;

TEST_F(TimeTest, TimeScaleZeroFreezesScaledTimeWhileRealTimeMoves) {
    Step(0.1f);
    const double scaledBefore = Rt().Clock().ScaledTime();
    const double realBefore = Rt().Clock().RealtimeSinceStartup();
    Rt().Clock().SetTimeScale(0.0f);
    RunFrames(10, 0.1f);
    EXPECT_DOUBLE_EQ(Rt().Clock().ScaledTime(), scaledBefore);
    EXPECT_FLOAT_EQ(Rt().Clock().DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Rt().Clock().UnscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(Rt().Clock().RealtimeSinceStartup() - realBefore, 1.0, 1e-6);
    // One frame of 0.1 s before the freeze and ten during it add up to 1.1 s over 11 frames.
    EXPECT_NEAR(Rt().Clock().UnscaledTime(), 1.1, 1e-5);
    EXPECT_EQ(Rt().Clock().FrameCount(), 11);
}

TEST_F(TimeTest, ScaledTimersFreezeWithTimeButRealTimersDoNot) {
    int scaled = 0;
    int real = 0;
    Rt().Timers().AfterScaled(0.5, [&] { ++scaled; });
    Rt().Timers().AfterReal(0.5, [&] { ++real; });
    Rt().Clock().SetTimeScale(0.0f);
    RunFrames(60);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Rt().Clock().SetTimeScale(1.0f);
    RunFrames(31);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TimeTest, RealTimersFireWhenRealTimeAdvancesWithoutFrames) {
    int fired = 0;
    Rt().Timers().AfterReal(30.0, [&] { ++fired; });
    AdvanceRealTime(29.999);
    EXPECT_EQ(fired, 0);
    // Reaches 30 s with no frame run, so real timers must be checked when real time advances and
    // not just in a frame.
    AdvanceRealTime(0.001);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Rt().Clock().FrameCount(), 0);
}

TEST_F(TimeTest, NextTickRunsAtTheNextPumpNeverInsideTheCall) {
    std::vector<int> order;
    Rt().Timers().NextTick([&] {
        order.push_back(1);
        // Queued while the pump is running, so it waits for the next one; a tick that queues
        // itself again can't keep a pump from ending.
        Rt().Timers().NextTick([&] { order.push_back(3); });
    });
    Rt().Timers().NextTick([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(TimeTest, CancelledTimerDoesNotFire) {
    int fired = 0;
    const engine::TimerId id = Rt().Timers().AfterScaled(0.01, [&] { ++fired; });
    EXPECT_TRUE(Rt().Timers().IsPending(id));
    Rt().Timers().Cancel(id);
    RunFrames(5);
    EXPECT_EQ(fired, 0);
}

class PhysicsCounter : public engine::Behaviour {
public:
    int steps = 0;

protected:
    void OnObjectPhysicsStep() override { ++steps; }
};

TEST_F(TimeTest, PhysicsStepsRunAtTheFixedStepOfScaledTime) {
    auto& counter = Rt().CreateObject("P").AddComponent<PhysicsCounter>();
    RunFrames(60, 1.0f / 60.0f);
    // Sixty frames of 1/60 s make one second, and 50 steps in it mean a fixed step of 0.02 s. Some
    // frames therefore run no step.
    EXPECT_EQ(counter.steps, 50);
    Rt().Clock().SetTimeScale(0.0f);
    RunFrames(10);
    EXPECT_EQ(counter.steps, 50);
}

TEST_F(TimeTest, LongFramesAreClampedAndSmoothedDeltaFollowsTheFrames) {
    Step(5.0f);
    EXPECT_FLOAT_EQ(Rt().Clock().UnscaledDeltaTime(), engine::Time::kMaximumDeltaTime);
    EXPECT_FLOAT_EQ(Rt().Clock().SmoothDeltaTime(), engine::Time::kMaximumDeltaTime);
    RunFrames(100, 0.01f);
    // The smoothed value keeps 0.8 of itself per frame, so after 100 frames nothing noticeable is
    // left of the long one.
    EXPECT_NEAR(Rt().Clock().SmoothDeltaTime(), 0.01f, 1e-4);
}

TEST_F(TimeTest, TickAndWallClocksComeFromTheInjectedClocks) {
    AdvanceRealTime(1.2345);
    // Whole milliseconds are cut off, not rounded: 1234.5 gives 1234.
    EXPECT_EQ(Rt().Clock().TickCountMs(), 1234);
    const auto start = Rt().Clock().UtcNow();
    WallClock().Advance(std::chrono::hours(2));
    EXPECT_EQ(Rt().Clock().UtcNow() - start, std::chrono::hours(2));
    // Exact equality works because the injected wall clock moves when the test advances it, so
    // both reads see the same time.
    EXPECT_EQ(Rt().Clock().LocalNow() - Rt().Clock().UtcNow(), Rt().Clock().LocalUtcOffset());
}

}  // namespace

namespace {

TEST_F(TimeTest, ATimerCancelledByAnotherDueTimerDoesNotFire) {
    int fired = 0;
    engine::TimerId second = 0;
    // Both timers fall due together, so a cancel has to count even for a timer that is already
    // due. The id is captured by reference because it is assigned afterwards.
    Rt().Timers().AfterScaled(0.01, [&] { Rt().Timers().Cancel(second); });
    second = Rt().Timers().AfterScaled(0.01, [&] { ++fired; });
    RunFrames(3);
    EXPECT_EQ(fired, 0);
}

}  // namespace

namespace {

TEST_F(TimeTest, AThrowingTimerIsLoggedAndTheOthersStillRun) {
    int fired = 0;
    Rt().Timers().AfterScaled(0.01, [] { throw std::runtime_error("timer broke"); });
    Rt().Timers().AfterScaled(0.01, [&] { ++fired; });
    RunFrames(3);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(CountLogged(engine::LogType::Exception, "timer broke"), 1);
    // Added after the failure to show that the exception didn't leave the queue stuck.
    Rt().Timers().AfterScaled(0.01, [&] { ++fired; });
    RunFrames(3);
    EXPECT_EQ(fired, 2) << "the queue keeps pumping after a failure";
}

}  // namespace

namespace {

TEST_F(TimeTest, AScaleThatIsNotAFiniteNumberOfZeroOrMoreIsRefusedAndTheOldOneKept) {
    auto& counter = Rt().CreateObject("P").AddComponent<PhysicsCounter>();
    Rt().Clock().SetTimeScale(2.0f);
    for (const float scale :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity(), -1.0f, -0.0001f}) {
        SCOPED_TRACE(scale);
        ClearLogged();
        Rt().Clock().SetTimeScale(scale);
        EXPECT_EQ(CountLogged(engine::LogType::Error, "Time scale"), 1);
        EXPECT_EQ(Logged().size(), 1u);
        EXPECT_FLOAT_EQ(Rt().Clock().TimeScale(), 2.0f);
    }
    const double scaledBefore = Rt().Clock().ScaledTime();
    Step(0.1f);
    EXPECT_NEAR(Rt().Clock().ScaledTime() - scaledBefore, 0.2, 1e-6);
    // 0.1 s at scale 2 gives 0.2 s of scaled time, or 10 steps of 0.02 s.
    EXPECT_EQ(counter.steps, 10) << "fixed steps go on at the kept scale";
}

TEST_F(TimeTest, AFrameLengthThatIsNotAFiniteNumberCountsAsZero) {
    auto& counter = Rt().CreateObject("P").AddComponent<PhysicsCounter>();
    Step(0.1f);
    for (const float dt :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(dt);
        Rt().RunFrame(dt);
        EXPECT_EQ(Rt().Clock().UnscaledDeltaTime(), 0.0f);
        EXPECT_EQ(Rt().Clock().DeltaTime(), 0.0f);
    }
    EXPECT_NEAR(Rt().Clock().UnscaledTime(), 0.1, 1e-6);
    EXPECT_NEAR(Rt().Clock().ScaledTime(), 0.1, 1e-6);
    // Each zero-length frame keeps 0.8 of the smoothed value: 0.1, 0.08, 0.064, 0.0512.
    EXPECT_NEAR(Rt().Clock().SmoothDeltaTime(), 0.1 * 0.8 * 0.8 * 0.8, 1e-6);
    Step(0.1f);
    // The two valid frames add up to 0.2 s, or 10 steps. A NaN added to the running time would
    // have stayed in it for good.
    EXPECT_EQ(counter.steps, 10);
}

TEST_F(TimeTest, OneFrameRunsABoundedNumberOfFixedStepsAndDropsTheRest) {
    auto& counter = Rt().CreateObject("P").AddComponent<PhysicsCounter>();
    Rt().Clock().SetTimeScale(1000.0f);
    // 0.1 s at scale 1000 is 100 s, which would take 5000 steps. The limit cuts that short, and
    // the next frame adds just its own 0.1 / 0.02 = 5.
    Step(0.1f);
    EXPECT_EQ(counter.steps, engine::Time::kMaximumFixedStepsPerFrame);
    EXPECT_NEAR(Rt().Clock().ScaledTime(), 100.0, 1e-3) << "scaled time itself is not bounded";

    Rt().Clock().SetTimeScale(1.0f);
    Step(0.1f);
    EXPECT_EQ(counter.steps, engine::Time::kMaximumFixedStepsPerFrame + 5)
        << "the dropped time is not made up later";
}

TEST_F(TimeTest, AtTheLongestFrameAndScaleOneNoStepIsDropped) {
    auto& counter = Rt().CreateObject("P").AddComponent<PhysicsCounter>();
    RunFrames(3, engine::Time::kMaximumDeltaTime);
    // Fifty steps over three frames need at least 17 in one of them, so a step limit below 17
    // would fail here.
    EXPECT_EQ(counter.steps, 50);
}

}  // namespace
