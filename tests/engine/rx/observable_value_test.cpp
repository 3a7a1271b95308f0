/*
 * Tests a value that hands its current state to each new subscriber and afterwards reports
 * changes. Expected counts therefore include that first delivery: a handler that has heard one
 * real change has been called twice. The tests go on to what counts as a change, what copies and
 * read-only views share with the value, sets made from inside a handler, and what happens to
 * subscribers when the value is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/rx/observable_value.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::rx::Disposable;
using engine::rx::ObservableValue;
using engine::rx::ReadOnlyObservableValue;

using ObservableValueTest = testing_support::RuntimeFixture;

TEST_F(ObservableValueTest, HandsTheCurrentValueAtOnceThenOnlyChanges) {
    ObservableValue<int> value(5);
    std::vector<int> heard;
    value.Subscribe([&](int v) { heard.push_back(v); });
    EXPECT_EQ(heard, std::vector<int>{5});

    value = 5;
    value.SetValue(5);
    EXPECT_EQ(heard, std::vector<int>{5}) << "an equal value is not news";
    value = 7;
    value.SetValue(7);
    value = 5;
    // Going back to 5 is reported because a new value is compared with the current 7, not with
    // everything heard earlier.
    EXPECT_EQ(heard, (std::vector<int>{5, 7, 5}));
    EXPECT_EQ(value.Value(), 5);
}

TEST_F(ObservableValueTest, SetValueAndNotifyNotifiesEvenWhenUnchanged) {
    ObservableValue<std::string> value("a");
    int notifications = 0;
    value.Subscribe([&](const std::string&) { ++notifications; });
    value.SetValueAndNotify("a");
    // One call comes from subscribing and one from the forced notification, although "a" replaced
    // an equal "a".
    EXPECT_EQ(notifications, 2);
}

TEST_F(ObservableValueTest, RefsCompareByTheObjectTheyPointAt) {
    engine::SceneObject& first = Rt().CreateObject("First");
    engine::SceneObject& second = Rt().CreateObject("Second");
    ObservableValue<engine::Ref<engine::SceneObject>> target;
    std::vector<engine::SceneObject*> heard;
    target.Subscribe(
        [&](const engine::Ref<engine::SceneObject>& ref) { heard.push_back(ref.Get()); });

    target = engine::Ref<engine::SceneObject>(first);
    // This is a separate ref object, but it points at the same scene object, so it is equal and
    // nobody is told.
    target = engine::Ref<engine::SceneObject>(first);
    target = engine::Ref<engine::SceneObject>(second);
    // The leading null is the first delivery, made while the ref was still unset.
    EXPECT_EQ(heard, (std::vector<engine::SceneObject*>{nullptr, &first, &second}));

    Rt().Destroy(second);
    Step();
    target = nullptr;
    EXPECT_EQ(heard.size(), 3u) << "a ref to a destroyed object already reads as null";
}

TEST_F(ObservableValueTest, ACopyTakesTheValueNotTheSubscribers) {
    ObservableValue<int> original(1);
    int heard = 0;
    original.Subscribe([&](int) { ++heard; });
    ObservableValue<int> copy = original;
    EXPECT_EQ(copy.Value(), 1);
    EXPECT_FALSE(copy.HasObservers());
    copy = 2;
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(original.Value(), 1);

    // Unlike copy construction, assignment acts on a value that already has subscribers. They
    // stay, and they hear the 2 as a change.
    original = copy;
    EXPECT_EQ(heard, 2) << "assigning from another value is a set";
    EXPECT_EQ(original.Value(), 2);
}

TEST_F(ObservableValueTest, AReadOnlyViewReadsAndSubscribesAndOutlivesTheValue) {
    // The value is destroyed when the lambda returns, so the view has to keep the last state
    // itself: it still reads 3 afterwards.
    ReadOnlyObservableValue<int> view = [] {
        ObservableValue<int> value(3);
        return value.AsReadOnly();
    }();
    EXPECT_EQ(view.Value(), 3);
    int values = 0;
    int completions = 0;
    view.Subscribe([&](int) { ++values; }, {}, [&] { ++completions; });
    EXPECT_EQ(values, 0) << "the value is gone, so the stream has ended";
    EXPECT_EQ(completions, 1);

    ObservableValue<int> live(1);
    // A value converts to a read-only view without a call to AsReadOnly. The view follows later
    // changes, as the 2 below shows.
    const ReadOnlyObservableValue<int> liveView = live;
    std::vector<int> heard;
    liveView.Subscribe([&](int v) { heard.push_back(v); });
    live = 2;
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(liveView.Value(), 2);
}

TEST_F(ObservableValueTest, DestroyingTheValueCompletesAndReleasesItsSubscribers) {
    auto held = std::make_shared<int>(0);
    int completions = 0;
    {
        ObservableValue<int> value(1);
        value.Subscribe([held](int) {}, {}, [&] { ++completions; });
        // This path goes through the plain observable instead of the value's own Subscribe. Both
        // must complete and release their handlers when the value ends.
        value.AsObservable().Subscribe([held](int) {}, {}, [&] { ++completions; });
    }
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(ObservableValueTest, AHandlerThatSetsTheValueLeavesEveryoneWithTheLatest) {
    ObservableValue<int> gold(10);
    // The first subscriber clamps; the second must not end on the rejected value.
    gold.Subscribe([&](int v) {
        if (v < 0) {
            // This nested set runs to its end before the outer one resumes, so the second
            // subscriber hears the 0 first. The outer delivery still has -5 in hand and must drop
            // it as outdated, otherwise the list would read 10, 0, -5.
            gold = 0;
        }
    });
    std::vector<int> shown;
    gold.Subscribe([&](int v) { shown.push_back(v); });
    gold = -5;
    EXPECT_EQ(gold.Value(), 0);
    EXPECT_EQ(shown, (std::vector<int>{10, 0})) << "-5 never reaches it, not even afterwards";
}

TEST_F(ObservableValueTest, SettingTheValueInsideTheFirstDeliveryReachesTheNewSubscriber) {
    ObservableValue<int> value(1);
    std::vector<int> heard;
    value.Subscribe([&](int v) {
        heard.push_back(v);
        if (v == 1) {
            // This runs while Subscribe is still handing over the 1. The new subscriber must hear
            // the 2 as well, exactly once, and not be left with the old value.
            value = 2;
        }
    });
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
}

TEST_F(ObservableValueTest, DisposedSubscribersHearNothingMore) {
    ObservableValue<int> value(1);
    int heard = 0;
    const Disposable subscription = value.Subscribe([&](int) { ++heard; });
    subscription.Dispose();
    value = 2;
    // The single call is the first delivery on subscribing; the 2 was set after Dispose.
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(value.HasObservers());
}

}  // namespace
