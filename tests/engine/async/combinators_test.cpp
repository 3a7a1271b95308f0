/*
 * Checks the helpers that join tasks with each other and with streams: waiting for a whole list,
 * taking a stream's first value, and reading a task as a stream. Small coroutines finish or fail
 * after chosen delays, while completion sources and subjects let a test decide the exact moment by
 * hand. Outcomes are compared as values or as text, so that success, failure and cancellation can
 * be told apart. Several tests also check what is left behind: observers, live coroutine frames
 * and logged exceptions.
 */
#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/delay.h"
#include "engine/async/first_value.h"
#include "engine/async/frame_waits.h"
#include "engine/async/operation_canceled.h"
#include "engine/async/task.h"
#include "engine/async/task_completion_source.h"
#include "engine/async/task_scheduler.h"
#include "engine/async/to_observable.h"
#include "engine/async/when_all.h"
#include "engine/rx/observable_value.h"
#include "engine/rx/subject.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::Task;
using engine::TaskCompletionSource;
using CombinatorsTest = testing_support::RuntimeFixture;

// Suspends for scaled time before giving its value, so a test can make tasks finish in another
// order than they are listed.
Task<int> ValueAfter(double seconds, int value) {
    co_await engine::Delay(seconds);
    co_return value;
}

// The co_await makes this a coroutine, so the exception is kept in the task and does not reach the
// caller. Only the pointer to the message is held during the wait, so the text must outlive it, as
// literals do.
Task<int> FailAfter(double seconds, const char* message) {
    co_await engine::Delay(seconds);
    throw std::runtime_error(message);
}

TEST_F(CombinatorsTest, WhenAllCollectsTheValuesInTheOrderOfTheTasks) {
    Task<std::vector<int>> all =
        engine::WhenAll({ValueAfter(0.3, 1), ValueAfter(0.1, 2), Task<int>::FromResult(3)});
    // At 0.2 s the second and third tasks are done and only the first, due at 0.3 s, is open. It
    // ends last, yet its value comes first in the result.
    RunFrames(2, 0.1f);
    EXPECT_FALSE(all.IsCompleted());
    Step(0.1f);
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

    // With no task to wait for, the result is there at once and no frame is needed.
    EXPECT_TRUE(engine::WhenAll(std::vector<Task<int>>{}).IsCompleted());
}

TEST_F(CombinatorsTest, WhenAllWaitsForEveryTaskThenFailsWithTheFirstFailureInOrder) {
    TaskCompletionSource<int> last;
    // Position decides and not time: the task at the front fails later, at 0.2 s, but its "second"
    // is the error reported, while "first" fails at 0.1 s.
    Task<std::vector<int>> all =
        engine::WhenAll({FailAfter(0.2, "second"), FailAfter(0.1, "first"), last.GetTask()});
    RunFrames(3, 0.1f);
    EXPECT_FALSE(all.IsCompleted()) << "still waiting for the last task";
    // The joined task completes inside this call, without another frame.
    last.SetResult(3);
    ASSERT_TRUE(all.IsFaulted());
    try {
        all.Result();
        FAIL() << "expected the failure";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "second");
    }
    // Gives the scheduler a frame in which it could report the other failure as unobserved.
    RunFrames(1);
    EXPECT_EQ(CountLogged(engine::LogType::Exception, "first"), 0) << "observed by WhenAll";
}

TEST_F(CombinatorsTest, WhenAllOfValuelessTasks) {
    TaskCompletionSource<> a;
    TaskCompletionSource<> b;
    Task<> all = engine::WhenAll({a.GetTask(), b.GetTask()});
    // Completed in reverse order, to show that the joined task waits for both and not just for the
    // last in the list.
    b.SetResult();
    EXPECT_FALSE(all.IsCompleted());
    a.SetResult();
    EXPECT_TRUE(all.IsCompleted());
    EXPECT_FALSE(all.IsFaulted());
}

// The outcome of awaiting the first value of `source`: the value, or the error's text.
template <class Source>
Task<std::string> FirstAsText(const Source& source, engine::CancellationToken token = {}) {
    // The source is held by reference across the wait, so the caller's stream must outlive the
    // task. Cancellation has its own handler ahead of the general one, so it reads as "canceled"
    // and not as some error's text.
    try {
        co_return std::to_string(co_await engine::FirstValue(source, token));
    } catch (const engine::OperationCanceled&) {
        co_return "canceled";
    } catch (const std::exception& error) {
        co_return error.what();
    }
}

TEST_F(CombinatorsTest, FirstValueGivesTheFirstValueAndLetsTheStreamGo) {
    engine::rx::Subject<int> subject;
    Task<std::string> first = FirstAsText(subject);
    EXPECT_TRUE(subject.HasObservers());
    subject.OnNext(4);
    // The task ended with the 4, so this value changes nothing. Its subscription must be gone as
    // well, or the stream would keep a finished waiter.
    subject.OnNext(5);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(first.Result(), "4");
    EXPECT_FALSE(subject.HasObservers());
}

TEST_F(CombinatorsTest, FirstValueOfAValueIsItsCurrentValueWithoutWaiting) {
    engine::rx::ObservableValue<int> value(9);
    Task<std::string> first = FirstAsText(value);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(first.Result(), "9");
}

TEST_F(CombinatorsTest, FirstValueFailsWhenTheStreamEndsFirst) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*end)(engine::rx::Subject<int>&);
        std::string expected;
    };
    const Case cases[] = {
        {"error",
         [](engine::rx::Subject<int>& s) {
             s.OnError(std::make_exception_ptr(std::runtime_error("stream broke")));
         },
         "stream broke"},
        {"completion", [](engine::rx::Subject<int>& s) { s.OnCompleted(); },
         "The stream completed without a value"},
    };
    for (const Case& c : cases) {
        engine::rx::Subject<int> subject;
        Task<std::string> first = FirstAsText(subject);
        c.end(subject);
        ASSERT_TRUE(first.IsCompleted()) << c.name;
        EXPECT_EQ(first.Result(), c.expected) << c.name;

        // Subscribing after the end must give the same outcome as waiting through it, or a late
        // caller would wait forever.
        Task<std::string> afterTheEnd = FirstAsText(subject);
        ASSERT_TRUE(afterTheEnd.IsCompleted()) << c.name << ": ended streams end at once";
        EXPECT_EQ(afterTheEnd.Result(), c.expected) << c.name;
    }
}

TEST_F(CombinatorsTest, FirstValueWithAThirtySecondLimitGivesUpOnRealTime) {
    engine::rx::Subject<int> registrations;
    engine::CancellationSource timeout;
    timeout.CancelAfter(30.0);
    Task<std::string> first = FirstAsText(registrations, timeout.Token());
    // Only real time moves here. One second before the limit the wait is still open, and the frame
    // count of 0 at the end shows that the timeout needed no frame.
    AdvanceRealTime(29.0);
    EXPECT_FALSE(first.IsCompleted());
    AdvanceRealTime(1.0);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(first.Result(), "canceled");
    EXPECT_FALSE(registrations.HasObservers());
    EXPECT_EQ(Rt().Clock().FrameCount(), 0);
}

TEST_F(CombinatorsTest, ATaskAsAStreamGivesItsResultThenCompletes) {
    TaskCompletionSource<int> source;
    auto stream = engine::ToObservable(source.GetTask());
    std::vector<std::string> events;
    // The handlers outlive this call, so each copies the name and refers only to the list, which
    // belongs to the test.
    auto record = [&](const std::string& who) {
        return stream.Subscribe(
            [&events, who](int v) { events.push_back(who + ":" + std::to_string(v)); },
            [&events, who](std::exception_ptr) { events.push_back(who + ":error"); },
            [&events, who] { events.push_back(who + ":done"); });
    };
    engine::rx::Disposable early = record("early");
    engine::rx::Disposable leaving = record("leaving");
    // Leaves before there is a result, so no "leaving" event may appear, and the continuation
    // waiting on its behalf must go too.
    leaving.Dispose();
    source.SetResult(6);
    // Subscribes after the result is known and still gets the value followed by the completion.
    engine::rx::Disposable late = record("late");
    EXPECT_EQ(events, (std::vector<std::string>{"early:6", "early:done", "late:6", "late:done"}));
    EXPECT_EQ(Rt().Service<engine::TaskScheduler>().LiveFrameCount(), 0u)
        << "the disposed subscription dropped its continuation";
}

TEST_F(CombinatorsTest, AFailedTaskAsAStreamErrorsAndCountsAsObserved) {
    TaskCompletionSource<> source;
    std::string error;
    engine::rx::Disposable subscription =
        engine::ToObservable(source.GetTask())
            .Subscribe([](engine::rx::Unit) { FAIL() << "no value expected"; },
                       [&](std::exception_ptr e) {
                           // An exception_ptr cannot be read directly, so it is thrown again to
                           // reach its message.
                           try {
                               std::rethrow_exception(e);
                           } catch (const std::exception& x) {
                               error = x.what();
                           }
                       });
    source.SetException(std::make_exception_ptr(std::runtime_error("no luck")));
    EXPECT_EQ(error, "no luck");
    // Handing the failure to the stream's error handler counts as observing it, so it is not
    // logged as well.
    EXPECT_EQ(CountLogged(engine::LogType::Exception, "no luck"), 0);
}

}  // namespace
