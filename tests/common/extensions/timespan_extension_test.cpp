/*
 * Awaits plain durations inside a coroutine and checks when it resumes on the scaled game clock.
 * The coroutine notes the time through a reference, with -1 meaning it is still waiting, while the
 * test runs frames of 0.1 s.
 */
#include "common/extensions/timespan_extension.h"

#include <gtest/gtest.h>

#include <chrono>
#include <type_traits>

#include "common/extensions/rxecs_extensions.h"
#include "engine/async/task.h"
#include "engine/core/runtime.h"
#include "tests/support/runtime_fixture.h"

namespace {

using namespace std::chrono_literals;
using Vessmark::Common::Extensions::TimeSpanExtension;

static_assert(std::is_same_v<RxECS::Extensions::TimeSpanExtension, TimeSpanExtension>,
              "the entity framework uses the same helper under its own name");

class TimeSpanExtensionTest : public testing_support::RuntimeFixture {};

template <class Duration>
engine::Task<> PauseFor(Duration duration, double& resumedAt) {
    // The reference is used after the wait, so the caller's variable must outlive the task.
    co_await TimeSpanExtension::GetAwaiter(duration);
    resumedAt = engine::Runtime::Current()->Clock().ScaledTime();
}

TEST_F(TimeSpanExtensionTest, AnAwaitedDurationResumesOnceThatMuchScaledTimeHasPassed) {
    double resumedAt = -1.0;
    engine::Task<> task = PauseFor(500ms, resumedAt);
    // Four frames reach 0.4 s, short of 0.5; the fifth resumes the wait.
    RunFrames(4, 0.1f);
    EXPECT_LT(resumedAt, 0.0);
    RunFrames(2, 0.1f);
    EXPECT_NEAR(resumedAt, 0.5, 1e-4);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(TimeSpanExtensionTest, TheWaitStandsStillWhileTheTimeScaleIsZero) {
    double resumedAt = -1.0;
    engine::Task<> task = PauseFor(1s, resumedAt);
    Rt().Clock().SetTimeScale(0.0f);
    // These 2 s of frames add nothing at scale 0, so the full second is still to come.
    RunFrames(20, 0.1f);
    EXPECT_LT(resumedAt, 0.0);
    Rt().Clock().SetTimeScale(1.0f);
    RunFrames(11, 0.1f);
    EXPECT_NEAR(resumedAt, 1.0, 1e-4);
}

}  // namespace
