/*
 * Checks that the count of running observers returns to where it started, however a subscription
 * ends: by its handle, its group, the end of its source, its own handler or completion.
 */
#include <gtest/gtest.h>

#include "engine/rx/command.h"
#include "engine/rx/disposable_group.h"
#include "engine/rx/filtering.h"
#include "engine/rx/observable_value.h"
#include "engine/rx/pipe.h"
#include "engine/rx/running_observers.h"
#include "engine/rx/subject.h"

namespace {

using engine::rx::RunningObserverCount;

TEST(RunningObserversTest, EverySubscriptionCountsUntilItEndsHoweverItEnds) {
    // The count is not tied to one source, so the test compares with this first reading instead of
    // assuming zero.
    const long before = RunningObserverCount();
    engine::rx::Command<int> command;
    engine::rx::Disposable plain = command.Subscribe([](int) {});
    EXPECT_EQ(RunningObserverCount(), before + 1);
    plain.Dispose();
    EXPECT_EQ(RunningObserverCount(), before);

    {
        engine::rx::ObservableValue<int> value{1};
        engine::rx::DisposableGroup group;
        (value | engine::rx::Where([](int v) { return v > 0; })).Subscribe([](int) {}).AddTo(group);
        EXPECT_EQ(RunningObserverCount(), before + 2) << "one more for the operator";
        group.Clear();
        EXPECT_EQ(RunningObserverCount(), before);
        // The handle is dropped, so only the end of the value at the closing brace can take this
        // observer off the count.
        value.Subscribe([](int) {});
    }
    EXPECT_EQ(RunningObserverCount(), before) << "a source that goes completes its observers";

    engine::rx::Subject<int> subject;
    engine::rx::Disposable own;
    // The handle is captured by reference and is assigned before the first value is sent. The
    // observer must leave the count even though it ends in the middle of its own call.
    own = subject.Subscribe([&own](int) { own.Dispose(); });
    subject.OnNext(1);
    EXPECT_EQ(RunningObserverCount(), before) << "disposed from inside its own handler";
    subject.Subscribe([](int) {});
    subject.OnCompleted();
    EXPECT_EQ(RunningObserverCount(), before);
}

}  // namespace
