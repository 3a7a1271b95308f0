#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/runtime.h"
#include "tests/support/runtime_fixture.h"

namespace {

class Marker : public engine::Behaviour {};

using DestructionTest = testing_support::RuntimeFixture;

TEST_F(DestructionTest, RefsReadNullOnlyAfterTheEndOfTheFrame) {
    engine::SceneObject& object = Rt().CreateObject("A");
    engine::SceneObject& child = object.CreateChild("Child");
    engine::Ref<engine::SceneObject> objectRef(object);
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
    object.OnDestroying([&] {
        ++fired;
        refLiveInside = static_cast<bool>(ref);
    });
    const engine::ConnectionId cancelled = object.OnDestroying([&] { fired += 100; });
    object.CancelOnDestroying(cancelled);
    Rt().Destroy(object);
    Step();
    Step();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(refLiveInside);
}

TEST_F(DestructionTest, SlotsAreReusedButOldRefsAndIdsStayDistinct) {
    engine::SceneObject& first = Rt().CreateObject("First");
    const int firstId = first.InstanceId();
    engine::Ref<engine::SceneObject> stale(first);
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
    EXPECT_EQ(object.ComponentCount(), 1u);
}

TEST_F(DestructionTest, TheTransformCannotBeDestroyedAlone) {
    engine::SceneObject& object = Rt().CreateObject("A");
    Rt().DestroyImmediate(object.GetTransform());
    EXPECT_EQ(CountLogged(engine::LogType::Error, "cannot be destroyed"), 1);
    EXPECT_EQ(object.ComponentCount(), 1u);
}

TEST_F(DestructionTest, TemplateObjectsAreDestroyedImmediately) {
    engine::Template tmpl("T");
    engine::SceneObject& part = tmpl.Root().CreateChild("Part");
    engine::Ref<engine::SceneObject> ref(part);
    Rt().DestroyImmediate(part);
    EXPECT_FALSE(ref);
    EXPECT_EQ(tmpl.Root().ChildCount(), 0u);
}

}  // namespace

namespace {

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
        child.AddComponent<OnDestroyed>().action = [&order, i] { order.push_back(i); };
        refs.emplace_back(child);
    }
    engine::SceneObject& keeper = parent.CreateChild("Keeper");
    for (const auto& ref : refs) {
        Rt().Destroy(*ref);
    }
    Step();
    ASSERT_EQ(order.size(), 1000u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(parent.Children(), std::vector<engine::SceneObject*>{&keeper});
}

TEST_F(DestructionTest, AnObjectWaitingToBeFreedMayGoWithAnImmediatelyDestroyedParent) {
    engine::SceneObject& parent = Rt().CreateObject("Parent");
    engine::SceneObject& child = parent.CreateChild("Child");
    engine::SceneObject& other = Rt().CreateObject("Other");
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
    ~RunsCodeWhenFreed() override {
        if (onFreed) {
            onFreed();
        }
    }
};

TEST_F(DestructionTest, CodeRunFromADestructorMayChangeTheHierarchy) {
    engine::SceneObject& parent = Rt().CreateObject("Parent");
    engine::SceneObject& doomed = Rt().CreateObject("Doomed");
    doomed.AddComponent<RunsCodeWhenFreed>().onFreed = [this] {
        for (int i = 0; i < 100; ++i) {
            Rt().CreateObject("Made while freeing");
        }
    };
    auto& component = parent.AddComponent<RunsCodeWhenFreed>();
    component.onFreed = [&parent] {
        for (int i = 0; i < 100; ++i) {
            parent.AddComponent<Marker>();
        }
    };
    Rt().Destroy(doomed);
    Rt().Destroy(component);
    Step();
    EXPECT_EQ(Rt().Scenes().Active().RootCount(), 101u);
    EXPECT_EQ(parent.ComponentCount(), 101u);
}

}  // namespace
