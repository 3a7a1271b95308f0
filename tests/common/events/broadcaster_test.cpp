/*
 * Exercises the event hub, which keeps listeners by event code in one global channel and in a
 * channel per scene object. Receivers write their name to a shared journal when called, so the
 * journal shows who was called and in what order, while the fixture collects reported errors in a
 * second list. The tests cover registration, invocation, changes made during an invocation, and
 * the life of an object's channel.
 */
#include "common/events/broadcaster.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "tests/common/events/reported_errors.h"
#include "tests/support/runtime_fixture.h"

namespace broadcaster_test {

// PrintListenersFor shows the full name broadcaster_test.Receiver.OnEvent, so renaming the
// namespace, type or method changes what the printing test expects.
struct Receiver {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    void OnEvent(Vessmark::Utils::EventParams) { journal->push_back(name); }
};

class Part final : public engine::Behaviour {};

}  // namespace broadcaster_test

namespace {

using broadcaster_test::Receiver;
using testing::ElementsAre;
using Vessmark::Utils::Broadcaster;
using Vessmark::Utils::EventListener;
using Vessmark::Utils::EventParams;

// Builds a new listener on each call. Listeners bound to the same receiver and method compare
// equal, so a fresh Bound(f) can remove one added earlier.
EventListener Bound(Receiver& receiver) {
    return MB_LISTENER(void(EventParams), receiver, Receiver, OnEvent);
}

class BroadcasterTest : public testing_support::RuntimeFixture {
protected:
    BroadcasterTest() {
        f.journal = g.journal = &journal;
        f.name = "f";
        g.name = "g";
    }

    Broadcaster& hub = Broadcaster::Instance();
    std::vector<std::string> journal;
    events_test::ReportedErrors errors{Rt()};
    std::vector<std::string>& reported = errors.lines;
    Receiver f;
    Receiver g;
};

TEST_F(BroadcasterTest, DuplicatesCountTwiceAndRemovalTakesTheLastRegistration) {
    hub.AddListener(3, Bound(f));
    hub.AddListener(3, Bound(g));
    hub.AddListener(3, Bound(f));
    hub.Invoke(3, EventParams::Empty());
    EXPECT_THAT(journal, ElementsAre("f", "g", "f"));

    journal.clear();
    // The list is f, g, f. Taking the last match leaves f, g; taking the first would leave g, f,
    // and the journal would show it.
    hub.RemoveListener(3, Bound(f));
    hub.Invoke(3, EventParams::Empty());
    EXPECT_THAT(journal, ElementsAre("f", "g"));

    // With false, SetListener removes. The entry for a code disappears with its last listener, so
    // Find then returns null.
    hub.SetListener(false, 3, Bound(f));
    hub.SetListener(false, 3, Bound(g));
    EXPECT_EQ(hub.GlobalChannel().Find(3), nullptr);
    hub.Invoke(3, EventParams::Empty());  // an unregistered code does nothing
    EXPECT_TRUE(reported.empty());
}

TEST_F(BroadcasterTest, LambdasAreEqualOnlyToTheirOwnCopies) {
    int calls = 0;
    // The two callables have the same body and are still different listeners, so removal needs a
    // copy of the very listener that was added.
    const auto first = EventListener::FromCallable([&](EventParams) { ++calls; });
    const auto second = EventListener::FromCallable([&](EventParams) { ++calls; });
    hub.AddListener(1, first);
    hub.AddListener(1, second);
    hub.RemoveListener(1, first);
    hub.Invoke(1, EventParams::Empty());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(hub.GlobalChannel().Find(1)->ListenerCount(), 1);
}

TEST_F(BroadcasterTest, AListenerChangingTheListMidInvocationLeavesThisInvocationAlone) {
    // An invocation works through the list as it was at the start: g is still called although just
    // removed, and the newly added f waits for the next invocation.
    const auto removeG = EventListener::FromCallable([&](EventParams) {
        journal.push_back("remover");
        hub.RemoveListener(2, Bound(g));
        hub.AddListener(2, Bound(f));
    });
    hub.AddListener(2, removeG);
    hub.AddListener(2, Bound(g));
    hub.Invoke(2, EventParams::Empty());
    EXPECT_THAT(journal, ElementsAre("remover", "g"));
    journal.clear();
    hub.RemoveListener(2, removeG);
    hub.Invoke(2, EventParams::Empty());
    EXPECT_THAT(journal, ElementsAre("f"));
}

TEST_F(BroadcasterTest, AThrowingListenerStopsTheInvocationAndReachesTheSender) {
    hub.AddListener(5, Bound(f));
    // The exception leaves Invoke at once, so f, ahead of the thrower, has run and g, behind it,
    // has not.
    hub.AddListener(5, EventListener::FromCallable(
                           [](EventParams) { throw std::runtime_error("listener failed"); }));
    hub.AddListener(5, Bound(g));
    EXPECT_THROW(hub.Invoke(5, EventParams::Empty()), std::runtime_error);
    EXPECT_THAT(journal, ElementsAre("f"));
}

TEST_F(BroadcasterTest, AnObjectsChannelGoesWithItsLastCodeAndTheReportsSayWhichIsGone) {
    engine::SceneObject& object = Rt().CreateObject("Target");
    hub.AddListener(&object, 3, Bound(f));
    hub.RemoveListener(&object, 3, Bound(f));
    // Removing the last listener of the last code drops the whole channel, so the invocation below
    // reports an object that is not registered.
    EXPECT_EQ(hub.ObjectChannel(object), nullptr);
    hub.Invoke(&object, 3, true, EventParams::Empty());

    hub.AddListener(&object, 3, Bound(f));
    hub.AddListener(&object, 4, Bound(g));
    hub.RemoveListener(&object, 3, Bound(f));
    // Code 4 keeps the channel alive now, so the report names the missing code instead. The third
    // argument turns reporting on; with false the same miss is silent, which leaves two reports
    // from three invocations.
    hub.Invoke(&object, 3, true, EventParams::Empty());
    hub.Invoke(&object, 3, false, EventParams::Empty());
    EXPECT_THAT(reported,
                ElementsAre("Target game object Target doesn't registered",
                            "Unable to find any event with code 3 that is registered for game "
                            "object Target"));

    engine::Behaviour& component = object.AddComponent<broadcaster_test::Part>();
    // A component as target leads to the channel of its object, so g is called here and once more
    // through the object itself.
    hub.Invoke(&component, 4, true, EventParams::Empty());
    hub.Invoke(&object, 4, true, EventParams::Empty());
    EXPECT_THAT(journal, ElementsAre("g", "g"));
}

TEST_F(BroadcasterTest, NullTargetsAreReportedAndSkipped) {
    // The casts choose between the overloads for scene objects and components, which a bare
    // nullptr could not.
    hub.AddListener(static_cast<engine::SceneObject*>(nullptr), 1, Bound(f));
    hub.RemoveListener(static_cast<engine::SceneObject*>(nullptr), 1, Bound(f));
    hub.Invoke(static_cast<engine::SceneObject*>(nullptr), 1, true, EventParams::Empty());
    hub.Invoke(static_cast<engine::Component*>(nullptr), 1, true, EventParams::Empty());
    EXPECT_THAT(reported, ElementsAre("Trying to add listener, but target game object in null",
                                      "Trying to remove listener, but target game object in null",
                                      "Target game object is null", "Target component is null"));
}

TEST_F(BroadcasterTest, ADestroyedObjectTakesItsChannelAndListenersWithIt) {
    engine::SceneObject& object = Rt().CreateObject("Doomed");
    hub.AddListener(&object, 1, Bound(f));
    EXPECT_EQ(hub.ObjectChannelCount(), 1u);
    Rt().Destroy(object);
    // The channel count is checked after a step, when the destruction has been carried out. The
    // next object must start without listeners, even if it were to get the old address.
    Step();
    EXPECT_EQ(hub.ObjectChannelCount(), 0u);
    engine::SceneObject& next = Rt().CreateObject("Next");
    hub.Invoke(&next, 1, true, EventParams::Empty());
    EXPECT_TRUE(journal.empty());
    EXPECT_THAT(reported, ElementsAre("Target game object Next doesn't registered"));
}

TEST_F(BroadcasterTest, ClearingForgetsEveryChannel) {
    engine::SceneObject& object = Rt().CreateObject("Target");
    hub.AddListener(1, Bound(f));
    hub.AddListener(&object, 1, Bound(g));
    hub.ClearAndRemoveAllListeners();
    hub.Invoke(1, EventParams::Empty());
    hub.Invoke(&object, 1, false, EventParams::Empty());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(hub.ObjectChannel(object), nullptr);
}

TEST_F(BroadcasterTest, ClearingFromInsideAListenerLetsThatInvocationFinish) {
    engine::SceneObject& object = Rt().CreateObject("Target");
    const auto clear = EventListener::FromCallable([&](EventParams) {
        journal.push_back("clear");
        hub.ClearAndRemoveAllListeners();
    });
    // Null stands for the global channel in this loop only; the hub itself reports a null object
    // as an error.
    for (engine::SceneObject* target : {static_cast<engine::SceneObject*>(nullptr), &object}) {
        journal.clear();
        if (target == nullptr) {
            hub.AddListener(1, clear);
            hub.AddListener(1, Bound(f));
            hub.Invoke(1, EventParams::Empty());
            // This second call finds nothing registered, so the journal keeps one clear and one f,
            // both from the first.
            hub.Invoke(1, EventParams::Empty());
        } else {
            hub.AddListener(target, 1, clear);
            hub.AddListener(target, 1, Bound(f));
            hub.Invoke(target, 1, false, EventParams::Empty());
            hub.Invoke(target, 1, false, EventParams::Empty());
        }
        EXPECT_THAT(journal, ElementsAre("clear", "f"));
    }
}

TEST_F(BroadcasterTest, PrintsEachListenersTypeAndMethod) {
    // Both outcomes, a listener's name and the message that there is none, arrive in the list of
    // reported errors.
    hub.AddListener(7, Bound(f));
    hub.PrintListenersFor(7);
    hub.PrintListenersFor(8);
    EXPECT_THAT(reported, ElementsAre("broadcaster_test.Receiver.OnEvent",
                                      "No listeners for event with code 8"));
}

}  // namespace
