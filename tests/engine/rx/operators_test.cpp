/*
 * Runs stream operators over subjects, commands and observable values. A table test feeds one
 * input through each filtering operator and compares the values and the way the stream ended. The
 * other tests cover what a table can't show: a change of type, the release of upstream
 * subscriptions, selectors that throw, merging, and throttling against scaled and real time.
 * Subscriptions are checked from the source's side through HasObservers, since a chain that has
 * ended must not stay attached.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/rx/command.h"
#include "engine/rx/observable_value.h"
#include "engine/rx/operators.h"
#include "engine/rx/subject.h"
#include "tests/support/runtime_fixture.h"

namespace {

namespace rx = engine::rx;
using rx::Observable;
using rx::ObservableValue;
using rx::Subject;

using OperatorsTest = testing_support::RuntimeFixture;

TEST_F(OperatorsTest, FilteringOperatorsOverASubject) {
    // One row of the table: chain wraps a fresh source in the operators under test, values is what
    // should come out for the common input, and ending tells completion from error.
    struct Case {
        const char* name;
        std::function<Observable<int>(Observable<int>)> chain;
        std::vector<int> values;
        std::string ending;
    };
    // The 2 and the 4 each appear twice in a row, so that DistinctUntilChanged has something to
    // drop and the other operators show that they keep repeats.
    const std::vector<int> input{1, 2, 2, 3, 4, 4, 5};
    const std::vector<Case> cases{
        {"Where",
         [](auto s) { return s | rx::Where([](int v) { return v % 2 == 0; }); },
         {2, 2, 4, 4},
         "done"},
        {"Select",
         [](auto s) { return s | rx::Select([](int v) { return v * 10; }); },
         {10, 20, 20, 30, 40, 40, 50},
         "done"},
        {"Skip", [](auto s) { return s | rx::Skip(5); }, {4, 5}, "done"},
        {"Take", [](auto s) { return s | rx::Take(3); }, {1, 2, 2}, "done"},
        {"TakeZero", [](auto s) { return s | rx::Take(0); }, {}, "done"},
        {"First", [](auto s) { return s | rx::First(); }, {1}, "done"},
        {"FirstMatching",
         [](auto s) { return s | rx::First([](int v) { return v > 2; }); },
         {3},
         "done"},
        {"DistinctUntilChanged",
         [](auto s) { return s | rx::DistinctUntilChanged(); },
         {1, 2, 3, 4, 5},
         "done"},
        {"Chain",
         [](auto s) {
             // Step by step: dropping repeats gives 1, 2, 3, 4, 5, skipping one gives 2, 3, 4, 5,
             // negating gives -2, -3, -4, -5, and taking two leaves -2, -3. In another order the
             // result could differ.
             return s | rx::DistinctUntilChanged() | rx::Skip(1) |
                    rx::Select([](int v) { return -v; }) | rx::Take(2);
         },
         {-2, -3},
         "done"},
    };
    for (const Case& c : cases) {
        Subject<int> subject;
        std::vector<int> values;
        std::string ending;
        c.chain(subject.AsObservable())
            .Subscribe([&](int v) { values.push_back(v); },
                       [&](std::exception_ptr) { ending = "error"; }, [&] { ending = "done"; });
        for (int v : input) {
            subject.OnNext(v);
        }
        // Ends the chains still open, such as Where. Take and First ended earlier and ignored the
        // rest of the input. The subject outlives the locals the handlers write to, so the
        // subscriptions have to be over before this pass ends.
        subject.OnCompleted();
        EXPECT_EQ(values, c.values) << c.name;
        EXPECT_EQ(ending, c.ending) << c.name;
        EXPECT_FALSE(subject.HasObservers()) << c.name;
    }
}

TEST_F(OperatorsTest, SelectMayChangeTheType) {
    ObservableValue<int> count(3);
    std::vector<std::string> heard;
    (count | rx::Select([](int v) {
         return std::to_string(v) + " left";
     })).Subscribe([&](const std::string& s) { heard.push_back(s); });
    count = 2;
    // The first text comes from the current value, which passes through the operator on
    // subscribing like any later change.
    EXPECT_EQ(heard, (std::vector<std::string>{"3 left", "2 left"}));
}

TEST_F(OperatorsTest, FirstCompletesAndReleasesItsUpstreamSubscription) {
    Subject<int> subject;
    int values = 0;
    bool done = false;
    (subject | rx::First()).Subscribe([&](int) { ++values; }, {}, [&] { done = true; });
    // Checked before the value is sent, so that the later false means First has let go rather than
    // never been attached.
    EXPECT_TRUE(subject.HasObservers());
    subject.OnNext(1);
    EXPECT_TRUE(done);
    EXPECT_FALSE(subject.HasObservers());
    subject.OnNext(2);
    EXPECT_EQ(values, 1);
}

TEST_F(OperatorsTest, FirstOfAnObservableValueGivesTheCurrentValueAtOnceAndLetsGo) {
    ObservableValue<int> value(4);
    std::vector<int> heard;
    bool done = false;
    (value | rx::First()).Subscribe([&](int v) { heard.push_back(v); }, {}, [&] { done = true; });
    // The current value arrives during Subscribe, so First is finished before that call returns.
    // It must still detach from the value, even though the subscription was only just being set
    // up.
    EXPECT_EQ(heard, std::vector<int>{4});
    EXPECT_TRUE(done);
    EXPECT_FALSE(value.HasObservers());

    // The first true of a flag that is still false waits for it.
    ObservableValue<bool> ready(false);
    int readyCalls = 0;
    (ready | rx::First([](bool b) { return b; })).Subscribe([&](bool) { ++readyCalls; });
    ready = true;
    ready = false;
    // The flag turns true a second time, but First ended with the first true, so the count stays
    // at 1.
    ready = true;
    EXPECT_EQ(readyCalls, 1);
    EXPECT_FALSE(ready.HasObservers());
}

TEST_F(OperatorsTest, DisposingAChainReleasesEveryUpstreamSubscription) {
    Subject<int> subject;
    const auto subscription =
        (subject | rx::Where([](int) { return true; }) | rx::Select([](int v) {
             return v;
         })).Subscribe([](int) {});
    EXPECT_TRUE(subject.HasObservers());
    // The handle belongs to the last link of the chain; disposing it has to travel back through
    // Select and Where to the subject.
    subscription.Dispose();
    EXPECT_FALSE(subject.HasObservers());
}

TEST_F(OperatorsTest, AThrowingSelectorIsLoggedAndTheStreamGoesOn) {
    Subject<int> subject;
    std::vector<int> heard;
    (subject | rx::Select([](int v) {
         if (v == 2) {
             // The exception costs only the value being converted: 2 is missing from the output, 3
             // still comes through, and one entry is logged.
             throw std::runtime_error("bad selector input");
         }
         return v;
     })).Subscribe([&](int v) { heard.push_back(v); });
    subject.OnNext(1);
    subject.OnNext(2);
    subject.OnNext(3);
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
    EXPECT_EQ(CountLogged(engine::LogType::Exception, "bad selector input"), 1);
}

TEST_F(OperatorsTest, MergeInterleavesAndCompletesWhenAllHave) {
    Subject<int> a;
    Subject<int> b;
    rx::Command<int> c;
    std::vector<int> heard;
    bool done = false;
    // Sources of different types can be merged as long as they carry the same value type. Values
    // come out in the order they were sent, not grouped by source.
    rx::Merge(a, b, c).Subscribe([&](int v) { heard.push_back(v); }, {}, [&] { done = true; });
    a.OnNext(1);
    b.OnNext(2);
    c.Execute(3);
    a.OnNext(4);
    a.OnCompleted();
    b.OnCompleted();
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3, 4}));
    // Two of the three sources have completed, and the merged stream waits for the last one.
    EXPECT_FALSE(done) << "the command never completes";
}

TEST_F(OperatorsTest, MergeEndsEverythingOnTheFirstError) {
    Subject<int> a;
    Subject<int> b;
    bool failed = false;
    bool done = false;
    rx::Merge(a, b).Subscribe([](int) {}, [&](std::exception_ptr) { failed = true; },
                              [&] { done = true; });
    // One failing source ends the merged stream for all, so the subscription to the other source
    // has to be released too.
    b.OnError(std::make_exception_ptr(std::runtime_error("b failed")));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(a.HasObservers());
    // Completing the remaining source must not add a completion after the error; a stream ends
    // once.
    a.OnCompleted();
    EXPECT_FALSE(done);

    bool emptyDone = false;
    // With no sources there is nothing to wait for, so the stream completes on subscribing.
    rx::Merge(std::vector<Observable<int>>{}).Subscribe([](int) {}, {}, [&] { emptyDone = true; });
    EXPECT_TRUE(emptyDone);
}

TEST_F(OperatorsTest, ThrottleFirstOnScaledTimePassesTheFirstAndThenWaits) {
    rx::Command<> click;
    std::vector<double> passedAt;
    (click | rx::ThrottleFirst(0.5)).Subscribe([&](rx::Unit) {
        passedAt.push_back(Rt().Clock().ScaledTime());
    });
    // Clicks at 0, 0.3 and 0.6 seconds.
    click.Execute();
    // The wait of 0.5 s runs from the last click that passed, not from the last click made. The
    // one at 0.3 is dropped without restarting it, so the one at 0.6 passes.
    RunFrames(3, 0.1f);
    click.Execute();
    RunFrames(3, 0.1f);
    click.Execute();
    // Stops the test when the size is wrong, because the next line reads the second element.
    ASSERT_EQ(passedAt.size(), 2u);
    EXPECT_NEAR(passedAt[1], 0.6, 1e-5);

    // Frozen scaled time keeps the gate shut; real time does not.
    Rt().Clock().SetTimeScale(0.0f);
    // A second of frames goes by, but scaled time stays at about 0.6, so no time has passed since
    // the last accepted click.
    RunFrames(10, 0.1f);
    click.Execute();
    EXPECT_EQ(passedAt.size(), 2u);

    int realPassed = 0;
    (click | rx::ThrottleFirst(0.5, rx::TimeBase::Real)).Subscribe([&](rx::Unit) { ++realPassed; });
    // The new chain has a gate of its own, so this click passes. The next comes after 0.4 s and is
    // dropped, the third after 0.6 s and passes, which makes two.
    click.Execute();
    AdvanceRealTime(0.4);
    click.Execute();
    AdvanceRealTime(0.2);
    click.Execute();
    EXPECT_EQ(realPassed, 2);
}

}  // namespace
