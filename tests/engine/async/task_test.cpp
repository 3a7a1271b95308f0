/*
 * Pins down how tasks start, suspend, fail, get cancelled and are torn down. Coroutine bodies
 * begin inside the call and write to journals or flags owned by the test. Step then runs a frame
 * to resume frame waits, while a completion source resumes its awaiters from within SetResult,
 * SetException or SetCanceled. Several log counts depend on whether somebody looked at a failure
 * before the last handle to it went.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/frame_waits.h"
#include "engine/async/operation_canceled.h"
#include "engine/async/task.h"
#include "engine/async/task_completion_source.h"
#include "engine/async/task_scheduler.h"
#include "tests/engine/async/async_test_support.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::Task;
using engine::TaskCompletionSource;
using TaskTest = testing_support::RuntimeFixture;

Task<int> Immediate(int value, std::vector<std::string>& journal) {
    journal.push_back("body");
    co_return value;
}

Task<int> AfterNextFrame(int value, std::vector<std::string>& journal) {
    journal.push_back("before wait");
    co_await engine::NextFrame();
    journal.push_back("after wait");
    co_return value;
}

TEST_F(TaskTest, ATaskRunsInsideTheCallUpToItsFirstRealWait) {
    std::vector<std::string> journal;
    Task<int> immediate = Immediate(7, journal);
    EXPECT_TRUE(immediate.IsCompleted()) << "a task that awaits nothing has finished";
    EXPECT_EQ(immediate.Result(), 7);

    Task<int> waiting = AfterNextFrame(8, journal);
    // "body" comes from the Immediate call above, since both tasks share the journal; the second
    // task has stopped at its frame wait.
    EXPECT_EQ(journal, (std::vector<std::string>{"body", "before wait"}));
    EXPECT_FALSE(waiting.IsCompleted());
    // Asking a pending task for its result throws instead of blocking.
    EXPECT_THROW(waiting.Result(), std::logic_error);
    Step();
    EXPECT_EQ(journal.back(), "after wait");
    EXPECT_EQ(waiting.Result(), 8);
}

TEST_F(TaskTest, AwaitingCompletedTasksDoesNotSuspend) {
    auto sum = []() -> Task<int> {
        int total = co_await Task<int>::FromResult(2);
        co_await engine::CompletedTask();
        total += co_await Task<int>::FromResult(3);
        co_return total;
    };
    // No Step follows: 2 + 3 must be ready when the call returns, or one of the three awaits has
    // suspended.
    Task<int> task = sum();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 5);
}

Task<int> FailAfterAFrame() {
    co_await engine::NextFrame();
    throw std::runtime_error("late failure");
}

Task<int> FailAtOnce() {
    throw std::runtime_error("early failure");
    // Never reached, but it makes the function a coroutine. Without it the exception would leave
    // the call itself instead of being stored in the returned task.
    co_return 0;
}

TEST_F(TaskTest, ExceptionsReachTheAwaiterAtTheCoAwait) {
    std::vector<std::string> caught;
    auto awaiter = [&]() -> Task<> {
        // One maker fails before the co_await can suspend, the other a frame later; both must
        // throw at the same co_await, inside the try.
        const std::array<Task<int> (*)(), 2> makers = {&FailAtOnce, &FailAfterAFrame};
        for (auto make : makers) {
            try {
                co_await make();
                caught.push_back("no exception");
            } catch (const std::runtime_error& error) {
                caught.push_back(error.what());
            }
        }
    };
    Task<> task = awaiter();
    // The loop has already handled the early failure and is now suspended on the second task.
    EXPECT_EQ(caught, std::vector<std::string>{"early failure"});
    Step();
    EXPECT_EQ(caught, (std::vector<std::string>{"early failure", "late failure"}));
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(CountLogged(engine::LogType::Exception, "failure"), 0) << "both were observed";

    Task<int> failed = FailAtOnce();
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), std::runtime_error);
}

TEST_F(TaskTest, AnUnobservedFailureIsLoggedOnceWhenTheLastHandleGoes) {
    {
        Task<int> failed = FailAtOnce();
        // Both handles share one failure, so their two destructors must produce a single log
        // entry.
        Task<int> copy = failed;
        EXPECT_EQ(CountLogged(engine::LogType::Exception, "early failure"), 0);
    }
    EXPECT_EQ(CountLogged(engine::LogType::Exception, "early failure"), 1);

    // A fire-and-forget task: the frame holds the task until it fails.
    { [[maybe_unused]] Task<int> dropped = FailAfterAFrame(); }
    // The handle is gone, but the task has not failed yet, so there is nothing to report before
    // the frame runs.
    EXPECT_EQ(CountLogged(engine::LogType::Exception, "late failure"), 0);
    Step();
    EXPECT_EQ(CountLogged(engine::LogType::Exception, "late failure"), 1);
}

TEST_F(TaskTest, ObservedOrCancelledFailuresAreNotLogged) {
    { EXPECT_TRUE(FailAtOnce().Exception() != nullptr); }
    { EXPECT_THROW(FailAtOnce().Result(), std::runtime_error); }
    {
        // Cancellation is carried as a stored OperationCanceled, which is why such a task is both
        // canceled and faulted; the log leaves it out even though nobody reads the exception.
        Task<> canceled =
            Task<>::FromException(std::make_exception_ptr(engine::OperationCanceled()));
        EXPECT_TRUE(canceled.IsCanceled());
        EXPECT_TRUE(canceled.IsFaulted());
    }
    EXPECT_EQ(CountLogged(engine::LogType::Exception, ""), 0);
}

TEST_F(TaskTest, CompletingASourceResumesEveryAwaiterInsideTheCallInOrder) {
    TaskCompletionSource<std::string> source;
    std::vector<std::string> journal;
    // The captured references live in the closure, not in the coroutine frame, so this named
    // lambda has to outlive the tasks it starts. The name is a by-value parameter and is kept in
    // the frame.
    auto awaiter = [&](std::string name) -> Task<> {
        const std::string value = co_await source.GetTask();
        journal.push_back(name + ":" + value);
    };
    Task<> first = awaiter("first");
    Task<> second = awaiter("second");
    EXPECT_TRUE(journal.empty());

    EXPECT_TRUE(source.SetResult("ready"));
    EXPECT_EQ(journal, (std::vector<std::string>{"first:ready", "second:ready"}));
    EXPECT_TRUE(first.IsCompleted() && second.IsCompleted());

    EXPECT_FALSE(source.SetResult("again")) << "the first outcome stands";
    EXPECT_FALSE(source.SetException(std::make_exception_ptr(std::runtime_error("late"))));
    EXPECT_EQ(source.GetTask().Result(), "ready");
}

TEST_F(TaskTest, ASourceCanFailOrCancelItsTask) {
    TaskCompletionSource<> failing;
    TaskCompletionSource<> canceling;
    std::vector<std::string> journal;
    auto awaiter = [&](Task<> task) -> Task<> {
        try {
            co_await task;
        } catch (const engine::OperationCanceled&) {
            journal.push_back("canceled");
        } catch (const std::exception& error) {
            journal.push_back(error.what());
        }
    };
    Task<> a = awaiter(failing.GetTask());
    Task<> b = awaiter(canceling.GetTask());
    failing.SetException(std::make_exception_ptr(std::runtime_error("broken")));
    canceling.SetCanceled();
    EXPECT_EQ(journal, (std::vector<std::string>{"broken", "canceled"}));
    // The null argument throws although this source already has its outcome; a valid second
    // exception would merely return false.
    EXPECT_THROW(failing.SetException(nullptr), std::invalid_argument);
}

TEST_F(TaskTest, AnAbandonedSourceCancelsItsAwaitersAtTheNextPump) {
    bool canceled = false;
    auto awaiter = [&](Task<int> task) -> Task<> {
        try {
            co_await task;
        } catch (const engine::OperationCanceled&) {
            canceled = true;
        }
    };
    Task<> waiting;
    {
        TaskCompletionSource<int> source;
        waiting = awaiter(source.GetTask());
        // Both copies go at the closing brace while the awaiter is still suspended, and the
        // cancellation is left for the next pump.
        TaskCompletionSource<int> copy = source;
    }
    EXPECT_FALSE(canceled) << "not resumed from inside the destructor";
    Step();
    EXPECT_TRUE(canceled);
    EXPECT_TRUE(waiting.IsCompleted());
}

TEST_F(TaskTest, ALongChainOfTasksFinishingOneAnotherKeepsAFlatStack) {
    constexpr int kLength = 100000;
    TaskCompletionSource<int> source;
    // The await binds tighter than the plus, so each link returns its predecessor's result plus
    // one. Starting from 0, three links would give 3, and the whole chain gives kLength.
    auto next = [](Task<int> previous) -> Task<int> { co_return co_await previous + 1; };
    Task<int> last = source.GetTask();
    for (int i = 0; i < kLength; ++i) {
        last = next(last);
    }
    // This one call finishes 100000 tasks in turn. If each completion resumed the next awaiter in
    // a nested call, the stack would grow with the length of the chain.
    source.SetResult(0);
    ASSERT_TRUE(last.IsCompleted());
    EXPECT_EQ(last.Result(), kLength);
}

TEST_F(TaskTest, TeardownDestroysTheFramesOfPendingTasks) {
    bool localDestroyed = false;
    auto pending = [&]() -> Task<> {
        async_test::DestructionProbe probe(localDestroyed);
        // The temporary source lives in the suspended frame until the full expression ends.
        // Nothing outside can complete it, so the wait stays pending until teardown.
        co_await TaskCompletionSource<>().GetTask();
    };
    auto sleeper = []() -> Task<> { co_await engine::NextFrame(); };
    Task<> forever = pending();
    Task<> sleeping = sleeper();
    // Fetched before Shutdown, because the frame count is read again after it.
    engine::TaskScheduler& scheduler = Rt().Service<engine::TaskScheduler>();
    EXPECT_EQ(scheduler.LiveFrameCount(), 2u);

    // Destroying a suspended frame runs the destructors of its locals, which is how the probe sets
    // its flag.
    Rt().Shutdown();
    EXPECT_TRUE(localDestroyed);
    EXPECT_EQ(scheduler.LiveFrameCount(), 0u);
    EXPECT_TRUE(forever.IsCanceled());
    EXPECT_TRUE(sleeping.IsCanceled());
    EXPECT_EQ(CountLogged(engine::LogType::Exception, ""), 0);
}

TEST_F(TaskTest, ATaskThatShutsTheRuntimeDownStopsAtItsNextWait) {
    bool localDestroyed = false;
    std::vector<std::string> journal;
    engine::TaskScheduler& scheduler = Rt().Service<engine::TaskScheduler>();
    auto quitter = [&]() -> Task<> {
        async_test::DestructionProbe probe(localDestroyed);
        co_await engine::NextFrame();
        // The coroutine calls Shutdown from its own running frame, which cannot be destroyed under
        // it. It runs on to its next co_await, and there the frame goes, so the last journal entry
        // is not written.
        Rt().Shutdown();
        journal.push_back("same step goes on");
        co_await engine::NextFrame();
        journal.push_back("after the wait");
    };
    Task<> task = quitter();
    Step();
    EXPECT_EQ(journal, std::vector<std::string>{"same step goes on"});
    EXPECT_TRUE(localDestroyed);
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(scheduler.LiveFrameCount(), 0u);
}

}  // namespace
