/*
 * Ties tasks to a stretch that Begin opens on a scope. Tasks started through Run count frames
 * until End or another Begin cancels them, and the counters are locals of the test, so they can be
 * read after the task has stopped.
 */
#include <gtest/gtest.h>

#include "engine/async/frame_waits.h"
#include "engine/async/operation_canceled.h"
#include "engine/async/task.h"
#include "engine/async/task_scope.h"
#include "tests/support/runtime_fixture.h"

namespace {

using TaskScopeTest = testing_support::RuntimeFixture;

engine::Task<> CountFrames(int& frames) {
    while (true) {
        co_await engine::NextFrame();
        ++frames;
    }
}

TEST_F(TaskScopeTest, EndingOrBeginningAnewStopsTheTasksOfTheStretch) {
    engine::TaskScope scope;
    int first = 0;
    int second = 0;
    scope.Begin();
    // The Ref turns false once its object is gone, which shows the end of the stretch without
    // asking the scope.
    const engine::Ref<engine::Object> stretch = scope.Current();
    engine::Task<> firstTask = scope.Run([&] { return CountFrames(first); });
    RunFrames(2);
    scope.Begin();
    EXPECT_FALSE(stretch) << "a new stretch ends the old one";
    engine::Task<> secondTask = scope.Run([&] { return CountFrames(second); });
    RunFrames(2);
    scope.End();
    // A counter still running after End would reach 4 here instead of 2.
    RunFrames(2);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(firstTask.IsCanceled());
    EXPECT_TRUE(secondTask.IsCanceled());
}

TEST_F(TaskScopeTest, WithNoStretchOpenNothingRunsAndCopiesStartClosed) {
    engine::TaskScope scope;
    bool ran = false;
    engine::Task<> task = scope.Run([&]() -> engine::Task<> {
        ran = true;
        co_return;
    });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(task.IsCanceled());

    scope.Begin();
    engine::TaskScope copy = scope;
    EXPECT_FALSE(copy.Current());
}

}  // namespace
