/*
 * Tests when destroyed objects and components stop being reachable, when their callbacks run and
 * when their memory goes. Destroy leaves the target alive until the frame ends, which Step brings
 * about, while DestroyImmediate makes refs read null at once. Freeing the memory is a separate,
 * later moment if the target's own callback is still running. Most of the harder tests destroy or
 * create things from inside a callback or destructor, so the runtime's lists change while it is
 * working through them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/runtime.h"
#include "tests/engine/core/recording_behaviour.h"
#include "tests/support/runtime_fixture.h"

namespace {

class Marker : public engine::Behaviour {};

using DestructionTest = testing_support::RuntimeFixture;

TEST_F(DestructionTest, RefsReadNullOnlyAfterTheEndOfTheFrame) {
    engine::SceneObject& object = Rt().CreateObject("A");
    engine::SceneObject& child = object.CreateChild("Child");
    engine::Ref<engine::SceneObject> objectRef(object);
    // The component sits on the child, not on the object destroyed below, so this ref shows that
    // destruction reaches down the tree.
    engine::Ref<Marker> markerRef(child.AddComponent<Marker>());
    engine::Ref<engine::SceneObject> copy = objectRef;

    Rt().Destroy(object);
    EXPECT_TRUE(objectRef) << "still there until the frame ends";
    Step();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(markerRef) << "components of children die with the object";
    EXPECT_EQ(objectRef.Get(), nullptr);
}

TEST_F(DestructionTest, DestroyingTwiceAndDestroyingAChildWithItsParentIsHarmless) {
    engine::SceneObject& parent = Rt().CreateObject("P");
    engine::SceneObject& child = parent.CreateChild("C");
    // Queues the child ahead of its parent, and the parent twice, so the end of the frame meets
    // objects that an earlier request may already have dealt with.
    Rt().Destroy(child);
    Rt().Destroy(parent);
    Rt().Destroy(parent);
    Step();
    EXPECT_EQ(Rt().Scenes().Active().RootCount(), 0u);
}

TEST_F(DestructionTest, DestroyedNotificationFiresOnceWhileTheRefStillWorks) {
    engine::SceneObject& object = Rt().CreateObject("A");
    engine::Ref<engine::SceneObject> ref(object);
    int fired = 0;
    bool refLiveInside = false;
    // The connection has to be kept in a variable, as the handler is dropped when a
    // ScopedConnection goes out of scope.
    const engine::ScopedConnection kept = object.OnDestroying([&] {
        ++fired;
        refLiveInside = static_cast<bool>(ref);
    });
    // Release gives up the scoped hold and returns the id, which is then cancelled by hand. The
    // amounts 1, 100 and 1000 differ so that a wrong total tells which handler ran.
    object.CancelOnDestroying(object.OnDestroying([&] { fired += 100; }).Release());
    {
        // Ends with this block, before the object is destroyed, so its 1000 must not be counted.
        const engine::ScopedConnection ended = object.OnDestroying([&] { fired += 1000; });
    }
    Rt().Destroy(object);
    Step();
    Step();
    // The second Step shows that the notification is not repeated in a later frame.
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(refLiveInside);
}

TEST_F(DestructionTest, SlotsAreReusedButOldRefsAndIdsStayDistinct) {
    engine::SceneObject& first = Rt().CreateObject("First");
    const int firstId = first.InstanceId();
    engine::Ref<engine::SceneObject> stale(first);
    // Destroyed at once, so that its slot can be free by the time the second object is made.
    Rt().DestroyImmediate(first);
    engine::SceneObject& second = Rt().CreateObject("Second");
    EXPECT_FALSE(stale) << "a reused slot must not revive an old handle";
    EXPECT_NE(second.InstanceId(), firstId);
}

TEST_F(DestructionTest, DestroyingAComponentLeavesTheObject) {
    engine::SceneObject& object = Rt().CreateObject("A");
    engine::Ref<Marker> marker(object.AddComponent<Marker>());
    Rt().Destroy(*marker);
    Step();
    EXPECT_FALSE(marker);
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
    // The component left is the transform, which each object has from the start.
    EXPECT_EQ(object.ComponentCount(), 1u);
}

TEST_F(DestructionTest, TheTransformCannotBeDestroyedAlone) {
    engine::SceneObject& object = Rt().CreateObject("A");
    Rt().DestroyImmediate(object.GetTransform());
    // The request is turned down with an error instead of taking the object along, and the
    // transform still counts as its one component.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "cannot be destroyed"), 1);
    EXPECT_EQ(object.ComponentCount(), 1u);
}

TEST_F(DestructionTest, TemplateObjectsAreDestroyedImmediately) {
    engine::Template tmpl("T");
    engine::SceneObject& part = tmpl.Root().CreateChild("Part");
    engine::Ref<engine::SceneObject> ref(part);
    Rt().DestroyImmediate(part);
    // No Step is needed here: the ref is null and the part has left its parent as soon as the call
    // returns.
    EXPECT_FALSE(ref);
    EXPECT_EQ(tmpl.Root().ChildCount(), 0u);
}

}  // namespace

namespace {

// Runs a given action from the destroyed callback, which lets a test act in the middle of a
// destruction. The action may be left unset; calling an empty std::function would throw.
class OnDestroyed : public engine::Behaviour {
public:
    std::function<void()> action;

protected:
    void OnObjectDestroyed() override {
        if (action) {
            action();
        }
    }
};

TEST_F(DestructionTest, ManySiblingsDestroyedInOneFrameAllGoInRequestOrder) {
    std::vector<int> order;
    std::vector<engine::Ref<engine::SceneObject>> refs;
    engine::SceneObject& parent = Rt().CreateObject("Parent");
    for (int i = 0; i < 1000; ++i) {
        engine::SceneObject& child = parent.CreateChild("Child");
        // The index is captured by value, so each child reports its own number; the journal is
        // shared by reference.
        child.AddComponent<OnDestroyed>().action = [&order, i] { order.push_back(i); };
        refs.emplace_back(child);
    }
    // Made last and never destroyed, so it must be the sole child left once the other thousand
    // have gone.
    engine::SceneObject& keeper = parent.CreateChild("Keeper");
    for (const auto& ref : refs) {
        // The refs can still be followed while looping, because Destroy only queues the object.
        Rt().Destroy(*ref);
    }
    Step();
    ASSERT_EQ(order.size(), 1000u);
    // Sorted numbers mean that the callbacks ran in the order of the Destroy calls.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(parent.Children(), std::vector<engine::SceneObject*>{&keeper});
}

TEST_F(DestructionTest, AnObjectWaitingToBeFreedMayGoWithAnImmediatelyDestroyedParent) {
    engine::SceneObject& parent = Rt().CreateObject("Parent");
    engine::SceneObject& child = parent.CreateChild("Child");
    engine::SceneObject& other = Rt().CreateObject("Other");
    // Both Child and Other are waiting at the end of the frame. When the action destroys Parent,
    // Child goes with it although its own request was already under way, so the freeing must not
    // touch Child again.
    other.AddComponent<OnDestroyed>().action = [&] { Rt().DestroyImmediate(parent); };
    engine::Ref<engine::SceneObject> parentRef(parent);
    Rt().Destroy(child);
    Rt().Destroy(other);
    Step();
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(Rt().Scenes().Active().RootCount(), 0u);
}

}  // namespace

namespace {

// Runs code from its destructor, as a component holding a stream does when it completes its
// subscribers.
class RunsCodeWhenFreed : public engine::Behaviour {
public:
    std::function<void()> onFreed;
    // Acts later than a destroyed callback would: here the component is already being destructed,
    // so the action may use only what it captured.
    ~RunsCodeWhenFreed() override {
        if (onFreed) {
            onFreed();
        }
    }
};

TEST_F(DestructionTest, CodeRunFromADestructorMayChangeTheHierarchy) {
    engine::SceneObject& parent = Rt().CreateObject("Parent");
    engine::SceneObject& doomed = Rt().CreateObject("Doomed");
    // A hundred new roots are likely to make the list of scene objects grow while the runtime is
    // still freeing from it, so no reference into that list may be held across a destructor.
    doomed.AddComponent<RunsCodeWhenFreed>().onFreed = [this] {
        for (int i = 0; i < 100; ++i) {
            Rt().CreateObject("Made while freeing");
        }
    };
    auto& component = parent.AddComponent<RunsCodeWhenFreed>();
    // The same for the components of one object. Parent itself is not destroyed, so the captured
    // reference stays valid.
    component.onFreed = [&parent] {
        for (int i = 0; i < 100; ++i) {
            parent.AddComponent<Marker>();
        }
    };
    Rt().Destroy(doomed);
    Rt().Destroy(component);
    Step();
    // Parent and the 100 new objects; Doomed is gone.
    EXPECT_EQ(Rt().Scenes().Active().RootCount(), 101u);
    // The transform and 100 markers; the component that added them is no longer counted.
    EXPECT_EQ(parent.ComponentCount(), 101u);
}

}  // namespace

namespace {

using testing_support::RecordingBehaviour;

// How many journal lines read "<label>:<callback>".
int CountEntries(const std::vector<std::string>& journal, const std::string& entry) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

// A child's destroyed callback destroys its parent at once, while the child is being destroyed
// in each of the ways below.
TEST_F(DestructionTest, DestroyingTheParentAtOnceFromAChildBeingDestroyedRunsEachCallbackOnce) {
    // One way to start the destruction. Each gets both the child and its component and uses just
    // the one it needs.
    struct Way {
        const char* name;
        std::function<void(engine::Runtime&, engine::SceneObject& child, engine::Component&)> go;
    };
    const Way ways[] = {
        {"the child at the end of the frame", [](engine::Runtime& rt, engine::SceneObject& child,
                                                 engine::Component&) { rt.Destroy(child); }},
        {"the child at once", [](engine::Runtime& rt, engine::SceneObject& child,
                                 engine::Component&) { rt.DestroyImmediate(child); }},
        {"the child's component at the end of the frame",
         [](engine::Runtime& rt, engine::SceneObject&, engine::Component& component) {
             rt.Destroy(component);
         }},
        {"the child's component at once",
         [](engine::Runtime& rt, engine::SceneObject&, engine::Component& component) {
             rt.DestroyImmediate(component);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        std::vector<std::string> journal;
        engine::SceneObject& parent = Rt().CreateObject("Parent");
        parent.AddComponent<RecordingBehaviour>(journal, "parent");
        engine::SceneObject& child = parent.CreateChild("Child");
        auto& destroyer = child.AddComponent<RecordingBehaviour>(journal, "destroyer");
        child.AddComponent<RecordingBehaviour>(journal, "sibling");
        child.CreateChild("Grandchild").AddComponent<RecordingBehaviour>(journal, "grandchild");
        engine::Ref<engine::SceneObject> parentRef(parent);
        // Re-enters the destruction: the parent's removal comes back down to the child whose
        // callback is still running. The child must be recognised as already being destroyed, or
        // its callbacks would run a second time.
        destroyer.onCallback = [this, &parent](const std::string& callback) {
            if (callback == "destroyed") {
                Rt().DestroyImmediate(parent);
            }
        };

        // The ways that act at once have finished with the parent before Step, while the others do
        // all their work inside it.
        way.go(Rt(), child, destroyer);
        Step();

        EXPECT_FALSE(parentRef);
        EXPECT_EQ(Rt().Scenes().Active().RootCount(), 0u);
        // When only the component was asked for, the sibling and grandchild are destroyed through
        // the parent alone. Exactly 1 rules out both a callback that was skipped and one that ran
        // twice.
        for (const char* label : {"parent", "destroyer", "sibling", "grandchild"}) {
            SCOPED_TRACE(label);
            EXPECT_EQ(CountEntries(journal, std::string(label) + ":disabled"), 1);
            EXPECT_EQ(CountEntries(journal, std::string(label) + ":destroyed"), 1);
        }
    }
}

// Notes when its memory is freed.
class NotesItsFreeing : public engine::Behaviour {
public:
    // The flag belongs to the test and not to the component, because it is read after the
    // component's memory is gone. It must outlive the component.
    explicit NotesItsFreeing(bool& freed) : freed_(&freed) {}
    ~NotesItsFreeing() override { *freed_ = true; }

private:
    bool* freed_;
};

// Destroys its own object, or itself, at once from one of its per-frame callbacks, and goes on
// using its members afterwards.
class DestroysAtOnceWhileRunning : public NotesItsFreeing {
public:
    // Which thing is destroyed and from which callback; the test runs all 2 * 3 = 6 pairs.
    enum class Target { ItsObject, Itself };
    enum class Callback { PhysicsStep, Update, LateUpdate };

    DestroysAtOnceWhileRunning(bool& freed, int& finishedCalls, Target target, Callback callback)
        : NotesItsFreeing(freed),
          finishedCalls_(&finishedCalls),
          target_(target),
          callback_(callback) {}

protected:
    // Each callback passes its own name to Run, which acts only on the one chosen, so the
    // destruction starts from a single known place.
    void OnObjectPhysicsStep() override { Run(Callback::PhysicsStep); }
    void OnObjectUpdate() override { Run(Callback::Update); }
    void OnObjectLateUpdate() override { Run(Callback::LateUpdate); }

private:
    void Run(Callback callback) {
        if (callback != callback_) {
            return;
        }
        // Fetched before the destruction, so the call does not depend on asking a dead component
        // for its runtime.
        engine::Runtime& runtime = OwningRuntime();
        if (target_ == Target::ItsObject) {
            runtime.DestroyImmediate(Owner());
        } else {
            runtime.DestroyImmediate(*this);
        }
        // Its members are still there to use, though it is dead.
        ++*finishedCalls_;
    }

    // Points outside the component, but the pointer itself is a member. Following it after the
    // destruction reads the component's own memory, which AddressSanitizer would report if that
    // had been freed.
    int* finishedCalls_;
    Target target_;
    Callback callback_;
};

// Counts in all three callbacks, so the total rises whichever of them the destruction happens in.
class CountsUpdates : public engine::Behaviour {
public:
    int updates = 0;

protected:
    void OnObjectPhysicsStep() override { ++updates; }
    void OnObjectUpdate() override { ++updates; }
    void OnObjectLateUpdate() override { ++updates; }
};

TEST_F(DestructionTest, ABehaviourDestroyedAtOnceFromItsOwnFrameCallbackIsFreedOnlyAfterIt) {
    using Target = DestroysAtOnceWhileRunning::Target;
    using Callback = DestroysAtOnceWhileRunning::Callback;
    for (const Target target : {Target::ItsObject, Target::Itself}) {
        for (const Callback callback :
             {Callback::PhysicsStep, Callback::Update, Callback::LateUpdate}) {
            SCOPED_TRACE(testing::Message() << "target " << static_cast<int>(target)
                                            << ", callback " << static_cast<int>(callback));
            bool freed = false;
            int finishedCalls = 0;
            engine::SceneObject& object = Rt().CreateObject("Doomed");
            auto& doomed = object.AddComponent<DestroysAtOnceWhileRunning>(freed, finishedCalls,
                                                                           target, callback);
            // Made after the doomed object, so its turn comes later in the same frame; an update
            // list damaged by the destruction would show up as a count of 0.
            auto& later = Rt().CreateObject("Later").AddComponent<CountsUpdates>();
            engine::Ref<DestroysAtOnceWhileRunning> doomedRef(doomed);
            // Starts as true so that the check below also fails if the probe never runs.
            bool freedInsideTheFrame = true;
            // Looks at the flag in the end-of-frame phase, after the three callbacks but before
            // the memory is released. Together with the check after Step this places the freeing
            // between the two.
            engine::ScopedConnection probe =
                Rt().Phases().Add(engine::FramePhase::EndOfFrame,
                                  [&freed, &freedInsideTheFrame] { freedInsideTheFrame = freed; });

            // A whole fixed step of time, so that the frame includes a physics step; without one
            // the PhysicsStep rounds would destroy nothing.
            Step(engine::Time::kFixedDeltaTime);

            EXPECT_FALSE(doomedRef);
            EXPECT_EQ(finishedCalls, 1);
            EXPECT_FALSE(freedInsideTheFrame) << "freed while its callback still ran";
            EXPECT_TRUE(freed) << "freed at the end of the frame";
            EXPECT_GT(later.updates, 0) << "the behaviours after it still ran";
            probe.Disconnect();
            // Leaves no counting object behind for the next of the six rounds.
            Rt().DestroyImmediate(later.Owner());
        }
    }
}

// Its enabled callback destroys its object at once, inside the call that adds it.
class DestroysItsObjectWhenEnabled : public NotesItsFreeing {
public:
    using NotesItsFreeing::NotesItsFreeing;

protected:
    // Runs while AddComponent has yet to return, so the object and the new component must both
    // stay in memory until that call is done with them.
    void OnObjectEnabled() override { OwningRuntime().DestroyImmediate(Owner()); }
};

TEST_F(DestructionTest, AnObjectDestroyedAtOnceFromACallbackOutsideAFrameOutlivesTheCall) {
    bool freed = false;
    engine::SceneObject& object = Rt().CreateObject("Doomed");
    engine::Ref<engine::SceneObject> ref(object);
    object.AddComponent<DestroysItsObjectWhenEnabled>(freed);
    // Dead and out of the scene as soon as the call returns, yet not freed: with no frame running,
    // the memory waits for the next Step.
    EXPECT_FALSE(ref);
    EXPECT_EQ(Rt().Scenes().Active().RootCount(), 0u);
    EXPECT_FALSE(freed);
    Step();
    EXPECT_TRUE(freed);
}

}  // namespace
