/*
 * Checks a delayed call that its holder can replace, cancel or drop, and the bounds of the quality
 * level. Frames of 0.02 s drive the timers, and the counter shows which callbacks ran.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/quality_settings.h"
#include "engine/core/scheduled_call.h"
#include "tests/support/runtime_fixture.h"

namespace {

class ScheduledCallTest : public testing_support::RuntimeFixture {};

TEST_F(ScheduledCallTest, ItRunsOnceOnScaledTimeUnlessCancelledOrDropped) {
    int calls = 0;
    engine::ScheduledCall call;
    call.After(Rt().Timers(), 0.1, [&] { ++calls; });
    EXPECT_TRUE(call.IsPending());
    Rt().Clock().SetTimeScale(0.0f);
    RunFrames(20, 0.02f);
    EXPECT_EQ(calls, 0) << "scaled time stood still";
    Rt().Clock().SetTimeScale(1.0f);
    // Six frames make 0.12 s, just past the delay of 0.1 s.
    RunFrames(6, 0.02f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(call.IsPending());

    call.After(Rt().Timers(), 0.1, [&] { ++calls; });
    // A second After on the same holder replaces the pending call, so one Cancel is enough to
    // leave the counter at 1.
    call.After(Rt().Timers(), 0.1, [&] { calls += 10; });
    call.Cancel();
    RunFrames(10, 0.02f);
    EXPECT_EQ(calls, 1) << "replaced, then cancelled";

    {
        // The optional lets the test end the holder's life before the delay is over.
        std::optional<engine::ScheduledCall> held;
        held.emplace();
        held->After(Rt().Timers(), 0.05, [&] { ++calls; });
        const engine::ScheduledCall copy = *held;
        EXPECT_FALSE(copy.IsPending()) << "a copy starts empty";
        held.reset();
    }
    RunFrames(10, 0.02f);
    EXPECT_EQ(calls, 1) << "dropped with its holder";
}

TEST_F(ScheduledCallTest, TheQualityLevelIsTheHighestUntilSetAndRefusesOthers) {
    auto& quality = Rt().Service<engine::QualitySettings>();
    EXPECT_EQ(quality.Index(), 3);
    EXPECT_EQ(quality.Name(), "Ultra");
    quality.SetIndex(0);
    EXPECT_EQ(quality.Name(), "Low");
    // Valid levels run from 0 to 3. Each index outside them logs an error and keeps the current
    // level.
    quality.SetIndex(4);
    quality.SetIndex(-1);
    EXPECT_EQ(quality.Index(), 0);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Quality level"), 2);
}

}  // namespace
