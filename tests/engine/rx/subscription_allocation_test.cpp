// What a subscription costs the heap: one allocation for the observer, nothing for its handle,
// its place in the source's list or its place in a group that has room.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "bench/allocation_counter.h"
#include "engine/rx/command.h"
#include "engine/rx/disposable_group.h"
#include "engine/rx/observable_value.h"
#include "engine/rx/subject.h"

namespace {

using engine::rx::Command;
using engine::rx::Disposable;
using engine::rx::DisposableGroup;
using engine::rx::ObservableValue;
using engine::rx::Subject;

// Measures heap allocations around repeated subscriptions to three kinds of source, then checks
// how long a source holds on to a handler. The parameterised test reaches each source through a
// function that subscribes a small handler, and compares the allocation counter before and after a
// round with the number of subscriptions made. The two plain tests let the handler capture a
// shared pointer, so its lifetime can be seen from outside.
constexpr int kSubscriptions = 50;

struct Source {
    std::string name;
    // Subscribes a handler that captures one pointer, as the game's handlers do.
    std::function<Disposable(int*)> subscribe;

    // Found by gtest through argument-dependent lookup, so a failing case is printed by its name
    // and not as raw bytes.
    friend void PrintTo(const Source& source, std::ostream* out) { *out << source.name; }
};

class SubscriptionAllocationTest : public ::testing::TestWithParam<Source> {};

TEST_P(SubscriptionAllocationTest, KeptInAGroupOrDisposedAtOnceASubscriptionAllocatesOnce) {
    int sink = 0;
    DisposableGroup group;
    // Grows the source's list and the group first: what is measured is the subscription alone.
    for (int i = 0; i < kSubscriptions; ++i) {
        GetParam().subscribe(&sink).AddTo(group);
    }
    group.Clear();
    for (int i = 0; i < kSubscriptions; ++i) {
        GetParam().subscribe(&sink).AddTo(group);
    }
    // The rounds below count on the group and the source keeping their room after a clear; storage
    // taken again would be counted.
    group.Clear();

    long before = bench::AllocationCount();
    for (int i = 0; i < kSubscriptions; ++i) {
        GetParam().subscribe(&sink).AddTo(group);
    }
    // One observer each makes exactly 50, so a single allocation more fails the test.
    EXPECT_LE(bench::AllocationCount() - before, kSubscriptions) << "kept in a group";

    group.Clear();
    before = bench::AllocationCount();
    for (int i = 0; i < kSubscriptions; ++i) {
        GetParam().subscribe(&sink).Dispose();
    }
    EXPECT_LE(bench::AllocationCount() - before, kSubscriptions) << "disposed at once";
}

INSTANTIATE_TEST_SUITE_P(
    Sources, SubscriptionAllocationTest,
    ::testing::Values(Source{"Subject",
                             [](int* sink) {
                                 // Static, so that each call subscribes to the same source. A new
                                 // subject per call would start with no room in its list, and the
                                 // warm-up would be lost.
                                 static Subject<int> subject;
                                 return subject.Subscribe([sink](const int& v) { *sink += v; });
                             }},
                      Source{"ObservableValue",
                             [](int* sink) {
                                 static ObservableValue<int> value{0};
                                 return value.Subscribe([sink](const int& v) { *sink += v; });
                             }},
                      Source{"Command",
                             [](int* sink) {
                                 static Command<int> command;
                                 return command.Subscribe([sink](const int& v) { *sink += v; });
                             }}),
    [](const auto& info) { return info.param.name; });

TEST(SubscriptionHandleTest, AStoppedSubscriptionsHandleNoLongerHoldsItsHandler) {
    Subject<int> source;
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    const Disposable handle = source.Subscribe([captured](const int& v) { *captured += v; });
    // Only the stored handler owns the int from here on, so watch expires when the handler is
    // destroyed.
    captured.reset();
    EXPECT_FALSE(watch.expired()) << "the source holds the handler while it may deliver";
    handle.Dispose();
    EXPECT_TRUE(watch.expired()) << "the handle keeps no handler alive";
    EXPECT_TRUE(handle.IsDisposed());
    EXPECT_FALSE(source.HasObservers());
}

TEST(SubscriptionHandleTest, AHandlerThatEndsItsOwnSubscriptionFinishesItsCall) {
    Subject<int> source;
    Disposable self;
    auto text = std::make_shared<std::string>("kept until the call returns");
    std::string seen;
    self = source.Subscribe([&self, &seen, text](const int&) {
        // The source may let go of the handler here, while it is still running. Reading text on
        // the next line needs the captures to outlive the call.
        self.Dispose();
        seen = *text;
    });
    text.reset();
    source.OnNext(1);
    source.OnNext(2);
    EXPECT_EQ(seen, "kept until the call returns");
    EXPECT_TRUE(self.IsDisposed());
}

}  // namespace
