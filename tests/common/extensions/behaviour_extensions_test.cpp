/*
 * Checks the timers that BehaviourExtensions runs on a behaviour, and its lookup of a rect
 * transform. Each firing raises `runs`, and most tests step frames of 0.25 s so that due times
 * fall on exact sums. Scaled timers stand still when the time scale is zero, while real-time ones
 * go on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/extensions/behaviour_extensions.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/runtime_fixture.h"

namespace {

using Vessmark::Common::Extensions::BehaviourExtensions;

// Adds nothing to Behaviour; it only gives the timers something to run on.
struct Host : engine::Behaviour {};

class BehaviourExtensionsTest : public testing_support::RuntimeFixture {
protected:
    BehaviourExtensionsTest() : host(Rt().CreateObject("Host").AddComponent<Host>()) {}

    engine::RoutineHandle Start(float delay, bool repeatable, bool realTime) {
        return BehaviourExtensions::StartBehaviourTimer(&host, delay, repeatable, realTime,
                                                        [this] { ++runs; });
    }

    Host& host;
    int runs = 0;
};

TEST_F(BehaviourExtensionsTest, AOneShotScaledTimerRunsOnceAndEnds) {
    engine::RoutineHandle timer =
        BehaviourExtensions::StartBehaviourTimer(&host, 0.5f, [this] { ++runs; });
    RunFrames(1, 0.25f);
    EXPECT_EQ(runs, 0);
    // 1.25 s have now passed, time enough for a repeating 0.5 s timer to fire twice, yet the count
    // is 1.
    RunFrames(4, 0.25f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(timer.IsRunning());
}

TEST_F(BehaviourExtensionsTest, ARepeatingTimerRunsUntilStoppedOrDeactivated) {
    engine::RoutineHandle timer = Start(0.5f, true, false);
    // Six frames make 1.5 s, which is three delays of 0.5 s.
    RunFrames(6, 0.25f);
    EXPECT_EQ(runs, 3);
    BehaviourExtensions::StopBehaviourTimer(&host, timer);
    EXPECT_FALSE(timer.Completion().IsValid()) << "the handle is cleared";
    // Stopping again with the cleared handle is accepted and does nothing.
    BehaviourExtensions::StopBehaviourTimer(&host, timer);
    RunFrames(6, 0.25f);
    EXPECT_EQ(runs, 3);

    Start(0.5f, true, false);
    // Two frames let the new timer fire once, from 3 to 4. Switching the host off then ends it,
    // and switching it on does not restart it.
    RunFrames(2, 0.25f);
    host.Owner().SetActive(false);
    host.Owner().SetActive(true);
    RunFrames(6, 0.25f);
    EXPECT_EQ(runs, 4);
}

TEST_F(BehaviourExtensionsTest, ARealTimeTimerCountsWhileTimeIsFrozen) {
    Rt().Clock().SetTimeScale(0.0f);
    Start(1.0f, false, true);
    RunFrames(3, 0.25f);
    EXPECT_EQ(runs, 0);
    RunFrames(1, 0.25f);
    EXPECT_EQ(runs, 1);

    Start(1.0f, false, false);
    RunFrames(20, 0.25f);
    EXPECT_EQ(runs, 1) << "the scaled one does not move";
}

TEST_F(BehaviourExtensionsTest, ZeroDelays) {
    Start(0.0f, false, true);
    EXPECT_EQ(runs, 1) << "real time, no delay: inside the call";
    // A negative delay acts like none: one firing inside the call, then one in each of three
    // frames, 2 + 3 = 5.
    engine::RoutineHandle endless = Start(-1.0f, true, true);
    EXPECT_EQ(runs, 2);
    RunFrames(3);
    EXPECT_EQ(runs, 5) << "a repeating one fires once a frame";
    // A repeating timer does not end by itself and would disturb the counts below.
    BehaviourExtensions::StopBehaviourTimer(&host, endless);

    runs = 0;
    Start(0.0f, false, false);
    EXPECT_EQ(runs, 0) << "scaled time resumes at a later frame";
    Step();
    EXPECT_EQ(runs, 1);
}

TEST_F(BehaviourExtensionsTest, RefusalsGiveAnEmptyHandle) {
    EXPECT_FALSE(
        BehaviourExtensions::StartBehaviourTimer(nullptr, 1.0f, [] {}).Completion().IsValid());
    EXPECT_FALSE(Start(std::nanf(""), false, false).Completion().IsValid());
    EXPECT_EQ(CountLogged(engine::LogType::Error, "refused a delay of nan"), 1);
    host.Owner().SetActive(false);
    EXPECT_FALSE(Start(1.0f, false, false).Completion().IsValid());
    EXPECT_EQ(CountLogged(engine::LogType::Error, "is inactive"), 1);

    // With neither a behaviour nor a timer there is nothing to stop, and the call simply returns.
    engine::RoutineHandle empty;
    BehaviourExtensions::StopBehaviourTimer(nullptr, empty);
    EXPECT_EQ(BehaviourExtensions::RectTransform(host), nullptr);
    auto& rect = host.Owner().ReplaceTransform<engine::ui::RectTransform>();
    EXPECT_EQ(BehaviourExtensions::RectTransform(host), &rect);
}

}  // namespace
