/*
 * Pins down how long subscriptions and the things they capture stay alive, largely by reading the
 * use count of a shared pointer held by the handlers. A falling count shows that a handler was
 * destroyed, be it through Dispose, the end of the stream or the end of its source. The other
 * tests tie subscriptions to groups, scene objects and the runtime, and check what remains when
 * one side goes first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/runtime.h"
#include "engine/rx/disposable_group.h"
#include "engine/rx/observable_value.h"
#include "engine/rx/operators.h"
#include "engine/rx/subject.h"
#include "engine/rx/timers.h"
#include "tests/support/runtime_fixture.h"

// What a subscription keeps alive and for how long. Under AddressSanitizer these also catch
// reference cycles between a source and its subscriptions, as leaks.
namespace {

namespace rx = engine::rx;

using LifetimeTest = testing_support::RuntimeFixture;

TEST_F(LifetimeTest, ADroppedHandleLeavesTheSubscriptionRunning) {
    rx::ObservableValue<int> value(0);
    int heard = 0;
    value.Subscribe([&](int) { ++heard; });
    value = 1;
    // One call hands over the initial 0 on subscribing and one reports the change to 1, although
    // the handle was dropped in between.
    EXPECT_EQ(heard, 2);
    EXPECT_TRUE(value.HasObservers());
}

TEST_F(LifetimeTest, AHandlerHoldingItsOwnSourceIsReleasedByDisposeOrByTheSourceEnding) {
    auto held = std::make_shared<int>(0);
    rx::Subject<int> subject;
    const rx::Observable<int> source = subject | rx::Select([](int v) { return v; });
    // The handler captures the observable it is subscribed to, so the two could keep each other
    // alive. Dispose has to break that loop, which leaves the local pointer as the only owner.
    const rx::Disposable subscription = source.Subscribe([source, held](int) {});
    subscription.Dispose();
    EXPECT_EQ(held.use_count(), 1);

    {
        rx::Subject<int> shortLived;
        const rx::Observable<int> view = shortLived.AsObservable();
        // No handle is kept here, so nothing but the end of shortLived can release the handler and
        // the view inside it.
        view.Subscribe([view, held](int) {});
        EXPECT_EQ(held.use_count(), 2);
    }
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(LifetimeTest, FirstLetsGoOfItsHandlersOnceItHasItsValue) {
    auto held = std::make_shared<int>(0);
    rx::Subject<int> subject;
    (subject | rx::Where([held](int) { return true; }) | rx::First()).Subscribe([held](int) {});
    // The three owners are the local pointer, the Where predicate and the final handler. One value
    // completes First, and both captures must go without a call to Dispose.
    EXPECT_EQ(held.use_count(), 3);
    subject.OnNext(1);
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(LifetimeTest, AHandleReadsDisposedOnceItsStreamHasEnded) {
    rx::Subject<int> subject;
    rx::DisposableGroup group;
    // First ends after one value, so this handle reads disposed by itself, while the plain
    // subscription below stays open until the subject completes.
    const rx::Disposable first = (subject | rx::First()).Subscribe([](int) {}).AddTo(group);
    const rx::Disposable open = subject.Subscribe([](int) {}).AddTo(group);
    subject.OnNext(1);
    EXPECT_TRUE(first.IsDisposed());
    EXPECT_FALSE(open.IsDisposed());
    EXPECT_EQ(group.Count(), 1u) << "a group does not count finished subscriptions";

    subject.OnCompleted();
    EXPECT_TRUE(open.IsDisposed());
    const rx::Disposable late = subject.Subscribe([](int) {});
    EXPECT_TRUE(late.IsDisposed()) << "subscribing to an ended stream ends at once";
}

TEST_F(LifetimeTest, AStreamSubscriptionTiedToAnObjectEndsWhenTheObjectIsDestroyed) {
    engine::SceneObject& owner = Rt().CreateObject("Owner");
    rx::Subject<int> subject;
    int heard = 0;
    subject.Subscribe([&](int) { ++heard; }).AddTo(owner);
    (subject | rx::Where([](int v) { return v > 0; }))
        .Subscribe([&](int) { ++heard; })
        .AddTo(owner);
    subject.OnNext(1);
    // Each of the two subscriptions heard the 1. After the owner's end the 2 reaches neither, and
    // the one behind Where has let go of the subject as well.
    EXPECT_EQ(heard, 2);

    Rt().Destroy(owner);
    Step();
    subject.OnNext(2);
    EXPECT_EQ(heard, 2);
    EXPECT_FALSE(subject.HasObservers());
}

TEST_F(LifetimeTest, SubscriptionsMayOutliveTheRuntime) {
    rx::DisposableGroup group;
    rx::Subject<int> subject;
    rx::Timer(5.0).Subscribe([](rx::Unit) {}).AddTo(group);
    subject.Subscribe([](int) {}).AddTo(group);
    // Called by hand to end the runtime while the timer is still pending; the test framework calls
    // it once more after the body. Disposing the group afterwards must work without a runtime.
    TearDown();
    group.Dispose();
    EXPECT_FALSE(subject.HasObservers());
}

}  // namespace
