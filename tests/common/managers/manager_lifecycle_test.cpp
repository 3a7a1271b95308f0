/*
 * Follows managers through enabling, initialisation, registration, disabling and destruction. A
 * manager initialises when it is enabled and, unless registration is forced, registers only once
 * that initialisation completes; Managers::Resolve then finds it until it is disabled. Gates and
 * FinishInitialization hold an initialisation open, so that a test can disable, re-enable or
 * destroy a manager halfway through. The last tests cover the error lines for classes that declare
 * callbacks reserved to the manager base.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "tests/common/managers/test_managers.h"

namespace managers_test {
namespace {

// Notes what Managers::Resolve gives at its enable and at its first frame.
class ResolveProbe : public engine::Behaviour {
public:
    MPlain* atEnable = nullptr;
    MPlain* atFirstFrame = nullptr;

protected:
    void OnObjectEnabled() override { atEnable = Managers::Resolve<MPlain>(); }
    void OnObjectFirstFrame() override { atFirstFrame = Managers::Resolve<MPlain>(); }
};

class ManagerLifecycleTest : public ManagersTest {
protected:
    // The start-up walk still waits for the class, and gives up on it after the limit.
    template <class M>
    void ExpectCataloguedButNeverRegistered(const std::string& typeName) {
        // A type missing from the catalogue would let the walk complete at once, so a walk still
        // waiting 0.5 s before the limit proves that the type is there. The class must be the only
        // unregistered one in the test, because the walk gives each type a limit of its own and
        // the times would add up.
        auto walk = Managers::AllManagersRegistration();
        AdvanceRealTime(Vessmark::Common::ManagersContainer::DEFAULT_TIMEOUT - 0.5);
        EXPECT_FALSE(walk.IsCompleted());
        AdvanceRealTime(0.5);
        EXPECT_TRUE(walk.IsCompleted());
        EXPECT_EQ(CountLogged(engine::LogType::Error, "[ManagersContainer]: Awaiting for " +
                                                          typeName + " Manager timed out!"),
                  1);
        EXPECT_EQ(Resolve<M>(), nullptr);
    }
};

TEST_F(ManagerLifecycleTest, AManagerThatAwaitsNothingRegistersInsideItsEnable) {
    MPlain* manager = nullptr;
    ResolveProbe* probe = nullptr;
    Rt().Scenes().Register("Main", [&](engine::Scene& scene) {
        engine::SceneObject& object = scene.CreateObject("Services");
        manager = &object.AddComponent<MPlain>();
        // The probe is added after the manager, so its enable can already find a manager that
        // registered during its own. Registration that was put off to a later frame would leave
        // atEnable null.
        probe = &object.AddComponent<ResolveProbe>();
    });
    ASSERT_TRUE(Rt().Scenes().Load("Main"));

    EXPECT_EQ(probe->atEnable, manager);
    EXPECT_EQ(Resolve<MPlain>(), manager);
    Step();
    EXPECT_EQ(probe->atFirstFrame, manager);
}

TEST_F(ManagerLifecycleTest, AManagerBecomesResolvableOnlyWhenItsInitialisationCompletes) {
    MGated& manager = AddManager<MGated>("Gated");
    // Frames are run first to show that the passing of time does not register the manager; only
    // the finished initialisation does.
    RunFrames(3);
    EXPECT_EQ(Resolve<MGated>(), nullptr);

    manager.FinishInitialization();
    EXPECT_EQ(Resolve<MGated>(), &manager);
}

TEST_F(ManagerLifecycleTest, ADependentRegistersAfterItsDependencyAndHoldsIt) {
    // The dependent is added before its dependency exists, so its initialisation has to wait.
    // Finishing the dependency registers it, which resumes the dependent and registers that too,
    // all within the one call.
    auto& dependent = AddManager<MDependsOn<MGated>>("Dependent");
    MGated& dependency = AddManager<MGated>("Gated");
    EXPECT_EQ(Resolve<MDependsOn<MGated>>(), nullptr);

    dependency.FinishInitialization();
    EXPECT_EQ(dependent.received.Get(), &dependency);
    EXPECT_EQ(Resolve<MDependsOn<MGated>>(), &dependent);
}

TEST_F(ManagerLifecycleTest, DisablingUnregistersThenEndsSubscriptionsThenCallsTheHook) {
    MPlain& manager = AddManager<MPlain>("Plain");
    ASSERT_FALSE(manager.subscriptionEnded);

    // The manager records what it sees inside its own disable hook, because the order of the three
    // steps can no longer be told once SetEnabled has returned.
    manager.SetEnabled(false);

    EXPECT_EQ(Resolve<MPlain>(), nullptr);
    EXPECT_FALSE(manager.registeredDuringHook);
    EXPECT_TRUE(manager.subscriptionEndedBeforeHook);
}

TEST_F(ManagerLifecycleTest, AReEnabledManagerInitialisesAgainAndReachesWaitersThatBeganMeanwhile) {
    MGated& manager = AddManager<MGated>("Gated");
    manager.FinishInitialization();
    SetActive(manager, false);
    EXPECT_EQ(manager.disables, 1);
    EXPECT_EQ(Resolve<MGated>(), nullptr);

    auto waiter = Managers::ResolveAsync<MGated>();
    EXPECT_FALSE(waiter.IsCompleted()) << "a disabled manager is not ready";

    SetActive(manager, true);
    // Enabling starts a second initialisation, and the finish given to the first does not count
    // for it. The waiter therefore stays pending until FinishInitialization is called again.
    EXPECT_EQ(manager.initializations, 2);
    EXPECT_FALSE(waiter.IsCompleted());

    manager.FinishInitialization();
    ASSERT_TRUE(waiter.IsCompleted());
    EXPECT_EQ(waiter.Result().Get(), &manager);
    EXPECT_EQ(Resolve<MGated>(), &manager);
}

TEST_F(ManagerLifecycleTest, AManagerThatRegistersAgainReachesAWaiterThoughItWasTheLastRegistered) {
    MPlain& manager = AddManager<MPlain>("Plain");
    manager.SetEnabled(false);
    auto waiter = Managers::ResolveAsync<MPlain>();
    EXPECT_FALSE(waiter.IsCompleted());

    // The same instance registers twice in a row with no other manager between. A notification
    // that skipped a value equal to the last one would leave the waiter pending.
    manager.SetEnabled(true);
    ASSERT_TRUE(waiter.IsCompleted());
    EXPECT_EQ(waiter.Result().Get(), &manager);
}

TEST_F(ManagerLifecycleTest, ADisabledManagersPendingInitialisationRegistersNothing) {
    auto& dependent = AddManager<MDependsOn<MGated>>("Dependent");
    MGated& dependency = AddManager<MGated>("Gated");
    // The dependent is disabled while it waits for MGated. Its wait must not lead to a
    // registration when the dependency arrives.
    dependent.SetEnabled(false);

    dependency.FinishInitialization();
    EXPECT_EQ(Resolve<MDependsOn<MGated>>(), nullptr);

    // Enabling begins a fresh initialisation, which finds the dependency already registered and so
    // completes without a further wait.
    dependent.SetEnabled(true);
    EXPECT_EQ(Resolve<MDependsOn<MGated>>(), &dependent);
    EXPECT_EQ(dependent.received.Get(), &dependency);
}

TEST_F(ManagerLifecycleTest, ADisabledManagersPendingInitialisationStopsWhereItWaits) {
    MSubscribesAfterWait& manager = AddManager<MSubscribesAfterWait>("Subscriber");
    manager.SetEnabled(false);

    manager.gate.SetResult();
    RunFrames(2);
    // Sends a value that would raise received to 1 if the stopped initialisation had gone past its
    // gate and subscribed.
    manager.source.OnNext(1);
    EXPECT_EQ(manager.resumedInitializations, 0);
    EXPECT_EQ(manager.received, 0) << "nothing is subscribed on behalf of a disabled manager";
    EXPECT_EQ(Resolve<MSubscribesAfterWait>(), nullptr);
    EXPECT_TRUE(Logged().empty()) << "a stopped initialisation is no failure";
}

TEST_F(ManagerLifecycleTest, AManagerReEnabledWhileItsInitialisationWaitsRunsOnlyTheNewOne) {
    MSubscribesAfterWait& manager = AddManager<MSubscribesAfterWait>("Subscriber");
    manager.SetEnabled(false);
    // Two initialisations have now begun, and the first was ended by the disable. If both went on
    // when the gate opens, the counters below would read 2.
    manager.SetEnabled(true);

    manager.gate.SetResult();
    manager.source.OnNext(1);
    EXPECT_EQ(manager.resumedInitializations, 1);
    EXPECT_EQ(manager.received, 1);
    EXPECT_EQ(Resolve<MSubscribesAfterWait>(), &manager);
}

TEST_F(ManagerLifecycleTest, AManagerThatDisablesItselfWhileInitialisingRegistersNothing) {
    MDisablesItself& manager = AddManager<MDisablesItself>("Disabling");
    // The manager turned itself off within its own initialisation, so completing that
    // initialisation must not register it, neither at once nor in the frames that follow.
    RunFrames(2);
    EXPECT_FALSE(manager.IsActiveAndEnabled());
    EXPECT_EQ(Resolve<MDisablesItself>(), nullptr);
    EXPECT_TRUE(Logged().empty());
}

TEST_F(ManagerLifecycleTest, ADestroyedManagersPendingInitialisationEndsWithIt) {
    auto& dependent = AddManager<MDependsOn<MGated>>("Dependent");
    Rt().DestroyImmediate(dependent.Owner());

    // Supplies the dependency that the destroyed manager was waiting for. Its initialisation must
    // not resume on the destroyed object, and its ending is not logged as a failure.
    AddManager<MGated>("Gated").FinishInitialization();
    RunFrames(2);
    EXPECT_EQ(Resolve<MDependsOn<MGated>>(), nullptr);
    EXPECT_TRUE(Logged().empty());
}

TEST_F(ManagerLifecycleTest, AManagerAbortingInAnInitialisationThatEndsAtOnceNeverRegisters) {
    // The initialisation runs to its end inside the enable, so the abort must hold back a
    // registration that would otherwise follow at once.
    AddManager<MAborting<1>>("Aborting");
    EXPECT_EQ(Resolve<MAborting<1>>(), nullptr);
    ExpectCataloguedButNeverRegistered<MAborting<1>>("managers_test.MAborting<1>");
}

TEST_F(ManagerLifecycleTest, AManagerAbortingAfterAWaitNeverRegisters) {
    // The gate opens only after the manager has been added, so here the abort happens in the
    // resumed part of the initialisation.
    AddManager<MAbortsAfterWait>("Aborting").gate.SetResult();
    EXPECT_EQ(Resolve<MAbortsAfterWait>(), nullptr);
    ExpectCataloguedButNeverRegistered<MAbortsAfterWait>("managers_test.MAbortsAfterWait");
}

TEST_F(ManagerLifecycleTest, AFailedInitialisationRegistersNothingAndIsReported) {
    AddManager<MFailing>("Failing");
    EXPECT_EQ(Resolve<MFailing>(), nullptr);
    // The error thrown during initialisation comes out as a single Exception line and does not
    // reach the caller of AddManager.
    EXPECT_EQ(CountLogged(engine::LogType::Exception, "the failing manager's reference is missing"),
              1);
}

TEST_F(ManagerLifecycleTest, AForcedRegistrationHappensAtOnceAndOnlyOnce) {
    MForced& manager = AddManager<MForced>("Forced");
    EXPECT_EQ(Resolve<MForced>(), &manager);

    // The manager is already registered when its initialisation completes. That completion must
    // not try to register it again, which would bring a "Couldn't register manager" error.
    manager.gate.SetResult();
    EXPECT_EQ(Resolve<MForced>(), &manager);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Couldn't register manager"), 0);

    // An explicit second request is harmless: it changes nothing and leaves a plain Log line
    // rather than an error.
    manager.ForceRegistration();
    EXPECT_EQ(CountLogged(engine::LogType::Log,
                          "[Manager]: Manager managers_test.MForced is already registered."),
              1);
}

TEST_F(ManagerLifecycleTest, EachInstanceOfAClassThatDeclaresACallbackIsReported) {
    struct Case {
        const char* name;
        // Each case creates a different manager class, so the creation is wrapped in a function
        // that the common loop can call.
        std::function<void()> createInstance;
        // Holds one line for each reported method and is empty where nothing is reported. A
        // callback left to managers may be overridden, and a declaration in an intermediate base
        // is not charged to the class derived from it.
        std::vector<std::string> linesPerInstance;
    };
    const std::string prefix = "[Manager]: Prohibited method declared! Manager = managers_test.";
    const Case cases[] = {
        {"a public declaration",
         [this] { AddManager<MHidesEnabled>("Hides"); },
         {prefix + "MHidesEnabled; methodName = OnObjectEnabled"}},
        {"two protected declarations",
         [this] { AddManager<MHidesTwo>("Hides"); },
         {prefix + "MHidesTwo; methodName = OnObjectCreated",
          prefix + "MHidesTwo; methodName = OnObjectDestroyed"}},
        {"a final class",
         [this] { AddManager<MHidesFinal>("Hides"); },
         {prefix + "MHidesFinal; methodName = OnObjectFirstFrame"}},
        {"a private declaration",
         [this] { AddManager<MHidesPrivate>("Hides"); },
         {prefix + "MHidesPrivate; methodName = OnObjectDisabled"}},
        {"an overloaded declaration",
         [this] { AddManager<MHidesOverloaded>("Hides"); },
         {prefix + "MHidesOverloaded; methodName = OnObjectEnabled"}},
        {"an override of a callback left to managers",
         [this] { AddManager<MUpdates>("Updates"); },
         {}},
        {"a declaration of an intermediate base",
         [this] { AddManager<MInheritsHiding>("Hides"); },
         {}},
        {"no declaration", [this] { AddManager<MPlain>("Plain"); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLogged();
        c.createInstance();
        // The second instance shows that the report is made for each instance and not once for
        // each class.
        c.createInstance();
        // Counts only this text, because a second instance of a class also draws the container's
        // errors about duplicates. With two reported methods, two instances give 4 lines, and each
        // method's line is found twice.
        EXPECT_EQ(CountLogged(engine::LogType::Error, "Prohibited method declared!"),
                  2 * static_cast<int>(c.linesPerInstance.size()));
        for (const std::string& line : c.linesPerInstance) {
            EXPECT_EQ(CountLogged(engine::LogType::Error, line), 2) << line;
        }
    }
}

TEST_F(ManagerLifecycleTest, AReportedManagerWorksOn) {
    // The report is only a message: a class that hides a callback still initialises and registers.
    MHidesEnabled& manager = AddManager<MHidesEnabled>("Hides");
    EXPECT_EQ(Resolve<MHidesEnabled>(), &manager);
}

}  // namespace
}  // namespace managers_test
