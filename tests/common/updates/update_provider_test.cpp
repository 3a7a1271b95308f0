#include "common/updates/update_provider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/updates/updatable_behaviour.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "tests/support/runtime_fixture.h"

namespace {

using testing::ElementsAre;
using Vessmark::Common::UpdatableBehaviour;
using Vessmark::Common::UpdateProvider;

// Journals its dispatcher calls as "<object>:update(<dt>)", ":fixed" and ":late", and runs
// `duringUpdate` from inside its update.
class Subscriber final : public UpdatableBehaviour {
public:
    std::vector<std::string>* journal = nullptr;
    std::function<void()> duringUpdate;

    using UpdatableBehaviour::SubscribeFixedUpdate;
    using UpdatableBehaviour::SubscribeLateUpdate;
    using UpdatableBehaviour::SubscribeUpdate;
    using UpdatableBehaviour::UnsubscribeFixedUpdate;
    using UpdatableBehaviour::UnsubscribeLateUpdate;
    using UpdatableBehaviour::UnsubscribeUpdate;

protected:
    void OnProviderUpdate(float dt) override {
        Write("update(" + std::to_string(dt).substr(0, 4) + ")");
        if (duringUpdate) {
            duringUpdate();
        }
    }
    void OnProviderFixedUpdate() override { Write("fixed"); }
    void OnProviderLateUpdate() override { Write("late"); }

private:
    void Write(const std::string& call) { journal->push_back(Name() + ":" + call); }
};

class UpdateProviderTest : public testing_support::RuntimeFixture {
protected:
    Subscriber& Make(const std::string& name) {
        Subscriber& subscriber = Rt().CreateObject(name).AddComponent<Subscriber>();
        subscriber.journal = &journal;
        return subscriber;
    }

    std::vector<std::string> journal;
};

TEST_F(UpdateProviderTest, CallsEachHandlerOncePerFrameInSubscriptionOrderWithScaledTime) {
    Subscriber& a = Make("a");
    Subscriber& b = Make("b");
    b.SubscribeUpdate();
    a.SubscribeUpdate();
    a.SubscribeUpdate();
    b.SubscribeUpdate();
    a.SubscribeLateUpdate();
    a.SubscribeLateUpdate();
    Rt().Clock().SetTimeScale(0.5f);

    Step(0.1f);

    EXPECT_THAT(journal, ElementsAre("b:update(0.05)", "a:update(0.05)", "a:late"));
    EXPECT_EQ(UpdateProvider::Instance().OnUpdate.Count(), 2u);
}

TEST_F(UpdateProviderTest, PhysicsStepsReachTheFixedUpdateHandlers) {
    Subscriber& a = Make("a");
    a.SubscribeFixedUpdate();

    Step(0.045f);

    EXPECT_THAT(journal, ElementsAre("a:fixed", "a:fixed"));
}

TEST_F(UpdateProviderTest, AHandlerRemovedDuringADispatchIsCalledInItButNotInTheNext) {
    Subscriber& a = Make("a");
    Subscriber& b = Make("b");
    Subscriber& c = Make("c");
    a.SubscribeUpdate();
    b.SubscribeUpdate();
    a.duringUpdate = [&] {
        b.UnsubscribeUpdate();
        // Added during the dispatch: first called by the next one.
        c.SubscribeUpdate();
    };

    Step(0.1f);
    a.duringUpdate = nullptr;
    Step(0.1f);

    EXPECT_THAT(journal, ElementsAre("a:update(0.10)", "b:update(0.10)", "a:update(0.10)",
                                     "c:update(0.10)"));
}

TEST_F(UpdateProviderTest, AHandlerWhoseObjectIsDestroyedAtOnceDuringADispatchIsSkipped) {
    Subscriber& a = Make("a");
    Subscriber& b = Make("b");
    Subscriber& c = Make("c");
    a.SubscribeUpdate();
    b.SubscribeUpdate();
    c.SubscribeUpdate();
    a.duringUpdate = [&] { Rt().DestroyImmediate(b.Owner()); };

    Step(0.1f);

    EXPECT_THAT(journal, ElementsAre("a:update(0.10)", "c:update(0.10)"));
    EXPECT_EQ(UpdateProvider::Instance().OnUpdate.Count(), 2u);
}

TEST_F(UpdateProviderTest, AHandlerThatThrowsIsLoggedAndTheDispatchGoesOn) {
    Subscriber& a = Make("a");
    Make("b").SubscribeUpdate();
    a.SubscribeUpdate();
    Make("c").SubscribeUpdate();
    a.duringUpdate = [] { throw std::runtime_error("update failed"); };

    Step(0.1f);

    EXPECT_THAT(journal, ElementsAre("b:update(0.10)", "a:update(0.10)", "c:update(0.10)"));
    EXPECT_EQ(CountLogged(engine::LogType::Exception, "update failed"), 1);
}

TEST_F(UpdateProviderTest, UnsubscribingBeforeAnySubscriptionMakesNoDispatcher) {
    Subscriber& a = Make("a");
    a.UnsubscribeUpdate();
    a.UnsubscribeFixedUpdate();
    a.UnsubscribeLateUpdate();
    Rt().DestroyImmediate(a.Owner());

    EXPECT_FALSE(UpdateProvider::IsAlive());
    EXPECT_EQ(Rt().Scenes().FindFirstOfType<UpdateProvider>(true), nullptr);
}

TEST_F(UpdateProviderTest, TheFirstSubscriptionMakesOnePersistentDispatcher) {
    Make("a").SubscribeUpdate();
    Make("b").SubscribeLateUpdate();

    ASSERT_TRUE(UpdateProvider::IsAlive());
    UpdateProvider& provider = UpdateProvider::Instance();
    EXPECT_EQ(provider.Owner().Name(), "UpdateProvider");
    engine::Ref<UpdateProvider> kept(provider);
    Rt().Scenes().Register("Next", [](engine::Scene&) {});
    Rt().Scenes().Load("Next");
    EXPECT_TRUE(kept);
    EXPECT_EQ(&UpdateProvider::Instance(), kept.Get());
}

TEST_F(UpdateProviderTest, ADispatcherPlacedByHandIsAdoptedAndKeptAcrossLoads) {
    UpdateProvider& placed = Rt().CreateObject("Placed").AddComponent<UpdateProvider>();
    engine::Ref<UpdateProvider> kept(placed);

    EXPECT_FALSE(UpdateProvider::IsAlive());
    EXPECT_EQ(&UpdateProvider::Instance(), &placed);
    EXPECT_TRUE(UpdateProvider::IsAlive());
    Rt().Scenes().Register("Next", [](engine::Scene&) {});
    Rt().Scenes().Load("Next");

    EXPECT_TRUE(kept);
    EXPECT_EQ(&UpdateProvider::Instance(), kept.Get());
}

TEST_F(UpdateProviderTest, AfterQuittingADestroyedSubscriberMakesNoNewDispatcher) {
    Subscriber& a = Make("a");
    a.SubscribeUpdate();
    engine::Ref<UpdateProvider> first(UpdateProvider::Instance());

    Rt().App().Quitting.Emit();
    EXPECT_FALSE(UpdateProvider::IsAlive());
    Rt().DestroyImmediate(first->Owner());
    Rt().DestroyImmediate(a.Owner());

    EXPECT_EQ(Rt().Scenes().FindFirstOfType<UpdateProvider>(true), nullptr);
}

TEST_F(UpdateProviderTest, ADestroyedDispatcherIsNoLongerAlive) {
    Make("a").SubscribeUpdate();
    Rt().DestroyImmediate(UpdateProvider::Instance().Owner());

    EXPECT_FALSE(UpdateProvider::IsAlive());
}

}  // namespace
