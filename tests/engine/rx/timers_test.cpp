/*
 * Tests timers and frame streams by moving the fixture's time by hand. RunFrames and Step advance
 * whole frames, while AdvanceRealTime moves real time alone, so each test controls which clock a
 * timer can see. PendingCount tells whether a finished or cancelled timer has really left the
 * runtime's list, which a handler that stays silent would not prove. The last test leaves the
 * fixture out to see what happens without a runtime.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/runtime.h"
#include "engine/rx/disposable_group.h"
#include "engine/rx/frame_streams.h"
#include "engine/rx/timers.h"
#include "tests/support/runtime_fixture.h"

namespace {

namespace rx = engine::rx;
using rx::Unit;

using TimersTest = testing_support::RuntimeFixture;

TEST_F(TimersTest, ARealTimerFiresWhileTimeIsFrozenAndAScaledOneDoesNot) {
    Rt().Clock().SetTimeScale(0.0f);
    int scaled = 0;
    int real = 0;
    bool realDone = false;
    rx::Timer(1.0).Subscribe([&](Unit) { ++scaled; });
    rx::Timer(1.0, rx::TimeBase::Real)
        .Subscribe([&](Unit) { ++real; }, {}, [&] { realDone = true; });
    RunFrames(120);
    EXPECT_EQ(real, 1);
    EXPECT_TRUE(realDone);
    // Scaled time stood still during those frames, so this timer has its full second left once the
    // scale returns to 1.
    EXPECT_EQ(scaled, 0);

    Rt().Clock().SetTimeScale(1.0f);
    RunFrames(61);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(Rt().Timers().PendingCount(), 0u);
}

TEST_F(TimersTest, ARealTimerFiresWhenRealTimeMovesWithoutAFrame) {
    int fired = 0;
    rx::Timer(30.0, rx::TimeBase::Real).Subscribe([&](Unit) { ++fired; });
    AdvanceRealTime(29.9);
    EXPECT_EQ(fired, 0);
    // Brings the total to 30.1 s, just past the 30 s due time. No frame is run in between, so the
    // timer can't depend on one.
    AdvanceRealTime(0.2);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimersTest, DisposingATimerCancelsIt) {
    int fired = 0;
    rx::DisposableGroup group;
    rx::Timer(0.5).Subscribe([&](Unit) { ++fired; }).AddTo(group);
    EXPECT_EQ(Rt().Timers().PendingCount(), 1u);
    // Clearing the group takes the timer off the pending list at once, with no frame needed.
    group.Clear();
    EXPECT_EQ(Rt().Timers().PendingCount(), 0u);
    RunFrames(60);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimersTest, TheOneTickTimerFiresAtTheNextPumpNeverInsideSubscribe) {
    int fired = 0;
    rx::NextTick().Subscribe([&](Unit) { ++fired; });
    EXPECT_EQ(fired, 0);
    Step();
    EXPECT_EQ(fired, 1);
    Step();
    EXPECT_EQ(fired, 1);

    // Subscribed from a tick, it waits for the frame after.
    int nested = 0;
    // The inner timer is created while the first tick is being handled. If it fired in the same
    // step, a handler that renews itself this way would never let the step end.
    rx::NextTick().Subscribe([&](Unit) { rx::NextTick().Subscribe([&](Unit) { ++nested; }); });
    Step();
    EXPECT_EQ(nested, 0);
    Step();
    EXPECT_EQ(nested, 1);
}

TEST_F(TimersTest, ATimerTiedToAnObjectDiesWithIt) {
    engine::SceneObject& owner = Rt().CreateObject("Owner");
    int fired = 0;
    rx::Timer(0.1).Subscribe([&](Unit) { ++fired; }).AddTo(owner);
    Rt().Destroy(owner);
    // Runs well past the 0.1 s, so a timer that had survived its owner would have fired.
    RunFrames(30);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(Rt().Timers().PendingCount(), 0u);
}

TEST_F(TimersTest, EveryFrameGivesOneValueAFrameUntilDisposed) {
    int frames = 0;
    const rx::Disposable subscription = rx::EveryFrame().Subscribe([&](Unit) { ++frames; });
    RunFrames(5);
    EXPECT_EQ(frames, 5);
    subscription.Dispose();
    RunFrames(5);
    EXPECT_EQ(frames, 5);
}

TEST_F(TimersTest, EveryPhysicsStepFollowsTheFixedStep) {
    int steps = 0;
    rx::EveryPhysicsStep().Subscribe([&](Unit) { ++steps; });
    // 0.1 s of frames at the fixed step of 0.02 s.
    RunFrames(10, 0.01f);
    // Two frames of 0.01 s make up one fixed step, so ten frames give five.
    EXPECT_EQ(steps, 5);
}

TEST_F(TimersTest, AFrameStreamSubscribedDuringItsOwnPhaseStartsNextFrame) {
    int outer = 0;
    int inner = 0;
    rx::DisposableGroup group;
    rx::EveryFrame()
        .Subscribe([&](Unit) {
            // Only the first frame adds the inner stream. The group is declared after both
            // counters, so it ends the subscriptions before the counters they write to go away.
            if (++outer == 1) {
                rx::EveryFrame().Subscribe([&](Unit) { ++inner; }).AddTo(group);
            }
        })
        .AddTo(group);
    Step();
    EXPECT_EQ(inner, 0);
    Step();
    EXPECT_EQ(inner, 1);
}

// A plain test without the fixture, so no runtime exists. The error has to arrive during
// Subscribe, as there are no frames that could deliver it later.
TEST(TimersWithoutRuntimeTest, ATimerWithoutARuntimeReportsAnError) {
    bool failed = false;
    rx::Timer(1.0).Subscribe([](Unit) {}, [&](std::exception_ptr) { failed = true; });
    EXPECT_TRUE(failed);
    // Reset so that the second check can't pass on the timer's error.
    failed = false;
    rx::EveryFrame().Subscribe([](Unit) {}, [&](std::exception_ptr) { failed = true; });
    EXPECT_TRUE(failed);
}

}  // namespace
