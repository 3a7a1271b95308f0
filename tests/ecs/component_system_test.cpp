/*
 * Steps a runtime frame by frame and checks when component and entity systems take up entities,
 * call their hooks and let go again. Systems, probes and some components write to one shared
 * journal, so a single list shows their order relative to each other. Units stepped before a
 * system is added are found by the pass that ends its start-up, while later ones arrive through
 * the container's notices. Tests therefore depend on what happens before and after each Step, and
 * often clear the journal to look at one phase alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ecs/systems/systems_entity_disposable_extension.h"
#include "tests/ecs/recording_system.h"

namespace ecs_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// GoogleTest builds a new fixture object for each test, so the journal starts empty; within a test
// it grows until it is cleared.
class ComponentSystemTest : public EcsFixture {
protected:
    std::vector<std::string> journal;
};

// Writes "probe:update" each frame, to show where in the frame a registration arrives.
class UpdateProbe : public engine::Behaviour {
public:
    // Must be set before the first frame, because the update hook uses it without a null check.
    std::vector<std::string>* journal = nullptr;

protected:
    void OnObjectUpdate() override { journal->push_back("probe:update"); }
};

// Reads every listed component at each update, as a system's own loop does, and runs
// `whenVisited` on each.
class SWalking : public RecordingComponentSystem<CPlain> {
public:
    std::vector<std::string> visited;
    // May stay empty; the loop tests it first, since calling an empty std::function throws.
    std::function<void(CPlain&)> whenVisited;

protected:
    void OnSystemUpdate() override {
        // The callback may destroy components, including the current one, so the name is recorded
        // first and the component is not touched after the callback returns.
        for (CPlain* component : AffectedComponents()) {
            visited.push_back(component->Owner().Name());
            if (whenVisited) {
                whenVisited(*component);
            }
        }
    }
};

// The Step before AddSystem gives the unit its entity. No Step follows, so all three entries must
// have been written while the system was being added.
TEST_F(ComponentSystemTest, ImmediateEnableInitialisesInsideTheEnableCallback) {
    MakeUnit<CPlain>("Early");
    Step();
    SPlain& system = AddSystem<SPlain>(Rt(), "S", journal);

    EXPECT_TRUE(system.Initialized().Value());
    EXPECT_THAT(journal, ElementsAre("S:enable-start", "S:enable-done", "S:registered:Early"));
    EXPECT_EQ(system.AffectedComponents().Size(), 1u);
}

TEST_F(ComponentSystemTest, NewEntityReachesTheSystemAtItsFirstLateUpdate) {
    AddSystem<SPlain>(Rt(), "S", journal);
    journal.clear();
    engine::SceneObject& unit = Rt().CreateObject("Unit");
    unit.AddComponent<UpdateProbe>().journal = &journal;
    unit.AddComponent<CPlain>();
    // The object gets its entity only in the next frame, so there is nothing to announce yet.
    EXPECT_THAT(journal, IsEmpty());

    Step();
    EXPECT_THAT(journal, ElementsAre("probe:update", "S:registered:Unit"));
}

TEST_F(ComponentSystemTest, RegistrationsWaitForAnAsynchronousEnable) {
    engine::SceneObject& unit = MakeUnit<CPlain>("Unit");
    // Disabled before the system starts and enabled while it waits, so a system that used the set
    // it saw at the start would miss this unit.
    unit.GetComponent<CPlain>()->Disable();
    Step();
    SPlain& system = AddSystem<SPlain>(Rt(), "S", journal, /*holdEnable=*/true);
    RunFrames(3);
    unit.GetComponent<CPlain>()->Enable();
    MakeUnit<CPlain>("Later");
    RunFrames(3);

    EXPECT_THAT(journal, ElementsAre("S:enable-start"));
    EXPECT_FALSE(system.Initialized().Value());
    // The counters cannot be negative, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(system.updates + system.fixedUpdates + system.lateUpdates, 0)
        << "no per-frame hook before the enable completes";

    // The start-up carries on inside this call: both units are announced before it returns,
    // without another frame.
    system.ReleaseEnable();
    EXPECT_THAT(journal, ElementsAre("S:enable-start", "S:enable-done", "S:registered:Unit",
                                     "S:registered:Later"))
        << "each entity once, with its current set, in the container's order";
    EXPECT_TRUE(system.Initialized().Value());
    // The frame is long enough for at least one fixed update. Their number depends on the fixed
    // step, so only a lower bound is checked, whereas update and late update run exactly once.
    Step(0.05f);
    EXPECT_EQ(system.updates, 1);
    EXPECT_EQ(system.lateUpdates, 1);
    EXPECT_GE(system.fixedUpdates, 1);
}

TEST_F(ComponentSystemTest, SystemsOfOneComponentClassAreCalledInTheOrderTheirEnableCompleted) {
    MakeUnit<CPlain>("Early");
    Step();
    SPlain& first = AddSystem<SPlain>(Rt(), "A", journal, true);
    SPlainToo& second = AddSystem<SPlainToo>(Rt(), "B", journal, true);
    journal.clear();

    // B completes first although A was added first. The unit made afterwards must then reach B
    // before A, which shows that completion decides the order and not creation.
    second.ReleaseEnable();
    first.ReleaseEnable();
    MakeUnit<CPlain>("Late");
    Step();
    EXPECT_THAT(journal,
                ElementsAre("B:enable-done", "B:registered:Early", "A:enable-done",
                            "A:registered:Early", "B:registered:Late", "A:registered:Late"));
}

TEST_F(ComponentSystemTest, ComponentChangesArriveAtTheNextLateUpdateAfterTheComponentsOwnSteps) {
    SJournaled& system = AddSystem<SJournaled>(Rt(), "S", journal);
    CJournaled& component = MakeJournaled("Unit", journal);
    Step();
    journal.clear();

    component.Disable();
    // The component's own subscriptions end before its disable hook runs, and the system has not
    // heard of the change yet.
    EXPECT_THAT(journal, ElementsAre("disable(after clear)"));
    // Until the next late update the disabled component is still listed, so a system's loop can
    // meet it during that time.
    EXPECT_EQ(system.AffectedComponents().Size(), 1u);
    Step();
    EXPECT_THAT(journal, ElementsAre("disable(after clear)", "S:unregistered:Unit"));

    journal.clear();
    component.Enable();
    EXPECT_THAT(journal, ElementsAre("enable"));
    Step();
    EXPECT_THAT(journal, ElementsAre("enable", "S:registered:Unit"));
}

TEST_F(ComponentSystemTest, WholeObjectDeactivationAndReactivationArriveAtOnce) {
    SPlain& system = AddSystem<SPlain>(Rt(), "S", journal);
    engine::SceneObject& unit = MakeUnit<CPlain>("Unit");
    Step();
    journal.clear();

    // Unlike disabling a single component, this reaches the system inside the call, so no Step is
    // needed before the check.
    unit.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("S:unregistered:Unit"));
    EXPECT_TRUE(system.AffectedComponents().Empty());
    unit.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("S:unregistered:Unit", "S:registered:Unit"));
    Step();
    // The frame recomputes the entity's classes after the reactivation; a second announcement of
    // the same set would make this 3.
    EXPECT_EQ(journal.size(), 2u) << "the recomputed set is unchanged";

    // Destroy takes effect at the end of the frame, so the third entry appears only after the
    // Step.
    Rt().Destroy(unit);
    Step();
    EXPECT_THAT(journal,
                ElementsAre("S:unregistered:Unit", "S:registered:Unit", "S:unregistered:Unit"));
    EXPECT_TRUE(system.AffectedComponents().Empty());
}

TEST_F(ComponentSystemTest, ComponentDestroyedOnItsOwnLeavesWithoutAHook) {
    SPlain& system = AddSystem<SPlain>(Rt(), "S", journal);
    engine::SceneObject& unit = MakeUnit<CPlain, COther>("Unit");
    Step();
    journal.clear();

    // Only the component goes; the object, its entity and COther stay. The first frame carries out
    // the destruction and the second lets the entity's late update drop it from the system.
    Rt().Destroy(*unit.GetComponent<CPlain>());
    RunFrames(2);
    EXPECT_TRUE(journal.empty()) << "there is no component left to hand over";
    EXPECT_TRUE(system.AffectedComponents().Empty());
    EXPECT_TRUE(system.AffectedEntities().Empty());
}

// A component leaves AffectedComponents as soon as it is destroyed, but its entity leaves
// AffectedEntities only at its next late update. Both ways of destroying must end in the same
// state, so the checks after the branch are shared.
TEST_F(ComponentSystemTest, DestroyedComponentLeavesTheListAtOnceAndNoHookSeesIt) {
    struct Case {
        const char* name;
        bool atTheEndOfTheFrame;
    };
    const std::vector<Case> cases{{"at the end of the frame", true}, {"immediately", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        SWalking& system = AddSystem<SWalking>(Rt(), "S", journal);
        engine::SceneObject& doomed = MakeUnit<CPlain, COther>("Doomed");
        engine::SceneObject& kept = MakeUnit<CPlain>("Kept");
        Step();
        journal.clear();

        CPlain& component = *doomed.GetComponent<CPlain>();
        if (c.atTheEndOfTheFrame) {
            Rt().Destroy(component);
            // The deferred destruction happens at the end of this frame, after that frame's late
            // update, so the entity is still listed below just as in the immediate case.
            Step();
        } else {
            Rt().DestroyImmediate(component);
        }
        EXPECT_EQ(system.AffectedComponents().Size(), 1u)
            << "out of the list before anything can read the freed component";
        EXPECT_EQ(system.AffectedEntities().Size(), 2u) << "the entity leaves at its late update";

        // Drops the names from earlier frames, so that the next Step shows only what a walk after
        // the destruction can reach.
        system.visited.clear();
        Step();
        EXPECT_THAT(system.visited, ElementsAre("Kept"));
        EXPECT_TRUE(journal.empty()) << "no hook is handed a destroyed component";
        EXPECT_EQ(system.AffectedEntities().Size(), 1u);

        // Both cases share one runtime, so everything made here is removed; otherwise the second
        // case would start with an extra system and a leftover unit, and its sizes would be wrong.
        for (engine::SceneObject* object : {&system.Owner(), &doomed, &kept}) {
            Rt().DestroyImmediate(*object);
        }
    }
}

TEST_F(ComponentSystemTest, ComponentsDestroyedDuringAWalkOfTheListAreSkipped) {
    SWalking& system = AddSystem<SWalking>(Rt(), "S", journal);
    MakeUnit<CPlain>("A");
    engine::SceneObject& b = MakeUnit<CPlain>("B");
    MakeUnit<CPlain>("C");
    Step();
    system.visited.clear();
    system.whenVisited = [&](CPlain& component) {
        if (component.Owner().Name() == "A") {
            // B is ahead of the walk and A is the element being visited. Removing both must
            // neither skip C nor lead to a freed component: the names are A, C and the list
            // shrinks from 3 to 1.
            Rt().DestroyImmediate(*b.GetComponent<CPlain>());
            Rt().DestroyImmediate(component);
        }
    };

    Step();
    EXPECT_THAT(system.visited, ElementsAre("A", "C"));
    EXPECT_EQ(system.AffectedComponents().Size(), 1u);
}

// A follower that stopped following must not be called back when the component is destroyed
// later: by then the system or the entity it would reach may be gone.
TEST_F(ComponentSystemTest, DestroyingAComponentLaterReachesNoFollowerThatIsGone) {
    struct Case {
        const char* name;
        // Ends the link between system and component from one side, leaving the component alive to
        // be destroyed afterwards.
        std::function<void(SPlain&, engine::SceneObject&)> endFollowing;
    };
    const std::vector<Case> cases{
        {"system destroyed",
         [this](SPlain& system, engine::SceneObject&) { Rt().DestroyImmediate(system.Owner()); }},
        {"entity destroyed",
         [this](SPlain&, engine::SceneObject& unit) {
             // Only the Entity component is destroyed, so the object can still hand out its CPlain
             // below.
             Rt().DestroyImmediate(*unit.GetComponent<Entity>());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SPlain& system = AddSystem<SPlain>(Rt(), "S", journal);
        // This reference tests false once the object is destroyed, which lets the clean-up tell
        // the two cases apart.
        const engine::Ref<engine::SceneObject> systemObject = &system.Owner();
        engine::SceneObject& unit = MakeUnit<CPlain>("Unit");
        Step();
        ASSERT_EQ(system.AffectedComponents().Size(), 1u);

        c.endFollowing(system, unit);
        // By now the system or the entity is gone, so a callback left on the component would run
        // into a destroyed object here.
        Rt().DestroyImmediate(*unit.GetComponent<CPlain>());
        Step();

        // In the first case the system's object is already destroyed and must not be destroyed a
        // second time.
        if (systemObject) {
            Rt().DestroyImmediate(*systemObject);
        }
        Rt().DestroyImmediate(unit);
    }
}

TEST_F(ComponentSystemTest, ComponentJoinsTheListAfterItsRegistrationAndLeavesBeforeItsEnd) {
    SPlain& system = AddSystem<SPlain>(Rt(), "S", journal);
    engine::SceneObject& unit = MakeUnit<CPlain>("Unit");
    Step();
    unit.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("S:enable-start", "S:enable-done", "S:registered:Unit",
                                     "S:unregistered:Unit"));

    unit.SetActive(true);
    Step();
    journal.clear();
    // Turning the system off and on repeats the initial pass, so the unit is registered again
    // without an unregistration before it.
    system.SetEnabled(false);
    system.SetEnabled(true);
    EXPECT_THAT(journal,
                ElementsAre("S:disable", "S:enable-start", "S:enable-done", "S:registered:Unit"));
    std::vector<bool> entityListed;
    // Records at the moment of the hook whether the entity is already listed, which differs
    // between the two ways of registering.
    system.whenRegistered = [&](CPlain& component) {
        entityListed.push_back(system.AffectedEntities().Contains(component.GetEntity()));
    };
    // This pair goes through the initial pass and records true; the pair on the unit below sends a
    // later registration and records false.
    system.SetEnabled(false);
    system.SetEnabled(true);
    unit.SetActive(false);
    unit.SetActive(true);
    EXPECT_THAT(entityListed, ElementsAre(true, false))
        << "listed during the initial pass, and only afterwards for a later registration";
}

// One subscription is tied to the component, one to the followed entity and one to the system, so
// the test can tell which of the three groups disabling the system ends.
TEST_F(ComponentSystemTest, DisablingCallsNoUnregistrationAndEnablingRegistersEveryComponentAgain) {
    SPlain& system = AddSystem<SPlain>(Rt(), "S", journal);
    engine::SceneObject& a = MakeUnit<CPlain>("A");
    MakeUnit<CPlain>("B");
    Step();
    CPlain& componentA = *a.GetComponent<CPlain>();
    const engine::rx::Disposable onComponent =
        engine::rx::Disposable::Create([] {}).AddTo(componentA.LifetimeDisposables);
    engine::rx::Disposable onEntity = engine::rx::Disposable::Create([] {});
    // The system has to follow the entity already, which is why this comes after the Step.
    system.AddToEntityDisposable(*componentA.GetEntity(), onEntity);
    const engine::rx::Disposable onSystem =
        engine::rx::Disposable::Create([] {}).AddTo(system.LifetimeDisposables);
    journal.clear();

    system.SetEnabled(false);
    EXPECT_THAT(journal, ElementsAre("S:disable"));
    EXPECT_TRUE(system.AffectedComponents().Empty());
    EXPECT_TRUE(system.AffectedEntities().Empty());
    EXPECT_TRUE(onEntity.IsDisposed()) << "the per-entity groups end";
    EXPECT_TRUE(onSystem.IsDisposed()) << "the system's own group ends";
    EXPECT_FALSE(onComponent.IsDisposed()) << "the components' groups are left alone";
    EXPECT_TRUE(system.Initialized().Value()) << "Initialized keeps its value";
    RunFrames(2);
    // The single update comes from the Step near the start; the two frames while disabled add
    // none.
    EXPECT_EQ(system.updates, 1) << "no per-frame hook while disabled";

    system.SetEnabled(true);
    EXPECT_THAT(journal, ElementsAre("S:disable", "S:enable-start", "S:enable-done",
                                     "S:registered:A", "S:registered:B"));
}

TEST_F(ComponentSystemTest, OnSystemDisableSeesEntitiesButNoComponents) {
    struct Seen {
        std::size_t components = 0;
        std::size_t entities = 0;
    };
    class SCounting : public OnComponentSystem<CPlain> {
    public:
        Seen* seen = nullptr;

    protected:
        // Runs after the component list has been emptied but before the entity list is, so
        // clean-up here can go through entities but finds no components.
        void OnSystemDisable() override {
            seen->components = AffectedComponents().Size();
            seen->entities = AffectedEntities().Size();
        }
    };
    MakeUnit<CPlain>("A");
    Step();
    Seen seen;
    SCounting& system = Rt().CreateObject("S").AddComponent<SCounting>();
    // Set after the system has started, which is early enough because only the disable hook reads
    // it.
    system.seen = &seen;
    system.SetEnabled(false);
    EXPECT_EQ(seen.components, 0u);
    EXPECT_EQ(seen.entities, 1u);
}

// Covers both ways of abandoning a start-up that is still waiting. Each system writes its disable
// entry but never its enable-done entry, and neither registers the unit.
TEST_F(ComponentSystemTest, StartUpDisabledOrDestroyedWhileWaitingNeverCarriesOn) {
    MakeUnit<CPlain>("Unit");
    Step();
    SPlain& disabled = AddSystem<SPlain>(Rt(), "Disabled", journal, true);
    SPlain& destroyed = AddSystem<SPlain>(Rt(), "Destroyed", journal, true);

    disabled.SetEnabled(false);
    // The release comes after the disable, so it must not revive the abandoned start-up.
    disabled.ReleaseEnable();
    Rt().Destroy(destroyed.Owner());
    RunFrames(2);
    EXPECT_THAT(journal, ElementsAre("Disabled:enable-start", "Destroyed:enable-start",
                                     "Disabled:disable", "Destroyed:disable"))
        << "the waiting OnSystemEnable stops where it waits";
    EXPECT_FALSE(disabled.Initialized().Value());
    EXPECT_TRUE(disabled.AffectedComponents().Empty());

    // Without the hold the next start-up completes inside SetEnabled, which shows that the
    // abandoned one does not block a new one.
    disabled.holdEnable = false;
    disabled.SetEnabled(true);
    EXPECT_TRUE(disabled.Initialized().Value());
    EXPECT_EQ(disabled.AffectedComponents().Size(), 1u);
}

TEST_F(ComponentSystemTest, ReenabledWhileTheFirstStartUpWaitsOnlyTheSecondCounts) {
    MakeUnit<CPlain>("Unit");
    Step();
    SPlain& system = AddSystem<SPlain>(Rt(), "S", journal, true);
    system.SetEnabled(false);
    system.SetEnabled(true);
    // Two start-ups have begun but only the second is still valid, so one release gives one
    // enable-done and one registration, not two.
    system.ReleaseEnable();
    RunFrames(2);
    EXPECT_THAT(journal, ElementsAre("S:enable-start", "S:disable", "S:enable-start",
                                     "S:enable-done", "S:registered:Unit"));
}

TEST_F(ComponentSystemTest, FailedStartUpLeavesTheSystemUninitialisedUntilEnabledAgain) {
    MakeUnit<CPlain>("Unit");
    Step();
    SPlain& system =
        AddConfiguredSystem<SPlain>(Rt(), "S", journal, [](SPlain& s) { s.failEnable = true; });
    RunFrames(2);

    EXPECT_FALSE(system.Initialized().Value());
    EXPECT_TRUE(system.AffectedComponents().Empty());
    EXPECT_EQ(system.updates, 0);
    // Exactly one entry after two frames: the failure is reported and the start-up is not tried
    // again by itself.
    EXPECT_EQ(CountLogged(engine::LogType::Exception, "enable failed"), 1);

    system.failEnable = false;
    // Clearing the flag alone starts nothing; the system is still enabled, so it has to go off
    // before it can be enabled anew.
    system.SetEnabled(false);
    system.SetEnabled(true);
    EXPECT_EQ(system.AffectedComponents().Size(), 1u);
}

TEST_F(ComponentSystemTest, HooksThatDeactivateEntitiesLeaveNoStaleFollowers) {
    engine::SceneObject& a = MakeUnit<CPlain>("A");
    engine::SceneObject& b = MakeUnit<CPlain>("B");
    Step();
    SPlain& system = AddConfiguredSystem<SPlain>(Rt(), "S", journal, [&](SPlain& s) {
        s.whenRegistered = [&](CPlain& component) {
            if (&component.Owner() == &a) {
                // Runs in the middle of the initial pass. B is still waiting for its turn and
                // drops out unannounced, while A is inside its own registration, so its
                // unregistration has to wait until that hook returns.
                b.SetActive(false);
                a.SetActive(false);
            }
        };
    });

    EXPECT_THAT(journal, ElementsAre("S:enable-start", "S:enable-done", "S:registered:A",
                                     "S:unregistered:A"))
        << "B left before its turn and is never announced; A's end follows its start";
    EXPECT_TRUE(system.AffectedComponents().Empty());
    EXPECT_TRUE(system.AffectedEntities().Empty());

    // The same situation outside the initial pass: B leaves during its own registration and must
    // still get the matching unregistration and vanish from the list.
    system.whenRegistered = [&](CPlain&) { b.SetActive(false); };
    journal.clear();
    b.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("S:registered:B", "S:unregistered:B"));
    EXPECT_TRUE(system.AffectedEntities().Empty());
    // Destroying the unit and running a frame would reach any follower left behind by the
    // deactivations above.
    Rt().Destroy(b);
    Step();
}

TEST_F(ComponentSystemTest, SystemsForgetTheirEntitiesWhenTheContainerGoes) {
    SPlain& system = AddSystem<SPlain>(Rt(), "S", journal);
    engine::SceneObject& unit = MakeUnit<CPlain>("Unit");
    Step();
    ASSERT_EQ(system.AffectedComponents().Size(), 1u);

    // With the container gone the system empties its lists by itself and calls no unregistration
    // hook, so the journal below holds none.
    Rt().DestroyImmediate(Container().Owner());
    EXPECT_TRUE(system.AffectedComponents().Empty());
    EXPECT_TRUE(system.AffectedEntities().Empty());
    Rt().Destroy(unit);
    Step();
    system.SetEnabled(false);
    // Enabling without a container still completes; it just finds no entities to register.
    system.SetEnabled(true);
    EXPECT_THAT(journal, ElementsAre("S:enable-start", "S:enable-done", "S:registered:Unit",
                                     "S:disable", "S:enable-start", "S:enable-done"));
}

TEST_F(ComponentSystemTest, ThrowingHookIsReportedAndTheOthersGoOn) {
    engine::SceneObject& a = MakeUnit<CPlain>("A");
    MakeUnit<CPlain>("B");
    Step();
    SPlain& system = AddConfiguredSystem<SPlain>(Rt(), "S", journal, [&](SPlain& s) {
        s.whenRegistered = [&](CPlain& component) {
            if (&component.Owner() == &a) {
                // Thrown during the initial pass, where it must neither stop B's registration nor
                // keep the system from becoming initialised.
                throw std::runtime_error("registration failed");
            }
        };
    });

    EXPECT_EQ(CountLogged(engine::LogType::Exception, "registration failed"), 1);
    EXPECT_TRUE(system.Initialized().Value());
    // A counts although its hook failed, which is why its later deactivation still brings an
    // unregistration.
    EXPECT_EQ(system.AffectedComponents().Size(), 2u);
    a.SetActive(false);
    EXPECT_EQ(journal.back(), "S:unregistered:A") << "a started registration is ended";
}

TEST_F(ComponentSystemTest, AddToEntityDisposableKeepsOnlyForFollowedEntities) {
    SPlain& system = AddSystem<SPlain>(Rt(), "S", journal);
    engine::SceneObject& followed = MakeUnit<CPlain>("Followed");
    engine::SceneObject& other = MakeUnit<COther>("Other");
    Step();
    Entity& followedEntity = *followed.GetComponent<Entity>();

    using RxECS::Core::SystemsEntityDisposableExtension;
    const engine::rx::Disposable kept = SystemsEntityDisposableExtension::AddToEntityDisposable(
        engine::rx::Disposable::Create([] {}), &system, &followedEntity);
    // The other unit has only COther, so the system does not follow its entity; the disposable is
    // ended at once and not stored.
    const engine::rx::Disposable refused = SystemsEntityDisposableExtension::AddToEntityDisposable(
        engine::rx::Disposable::Create([] {}), &system, other.GetComponent<Entity>());
    EXPECT_FALSE(kept.IsDisposed());
    EXPECT_TRUE(refused.IsDisposed()) << "nothing would ever end it";

    followed.GetComponent<CPlain>()->Disable();
    // The disabled component changes the entity's set at the late update, and the group ends only
    // then.
    Step();
    EXPECT_TRUE(kept.IsDisposed()) << "the entity's group ends when it is no longer followed";
}

TEST_F(ComponentSystemTest, AddToEntityDisposableNamesTheFirstMissingArgument) {
    SPlain& system = AddSystem<SPlain>(Rt(), "S", journal);
    engine::SceneObject& unit = MakeUnit<CPlain>("Unit");
    Step();
    using RxECS::Core::ArgumentNullError;
    using RxECS::Core::SystemsEntityDisposableExtension;
    // With both arguments missing the system is the one named, so it is checked before the entity.
    const struct {
        OnEntitySystem* system;
        Entity* entity;
        const char* missing;
    } cases[] = {
        {nullptr, nullptr, "system"},
        {nullptr, unit.GetComponent<Entity>(), "system"},
        {&system, nullptr, "entity"},
    };
    for (const auto& c : cases) {
        try {
            SystemsEntityDisposableExtension::AddToEntityDisposable({}, c.system, c.entity);
            // Reached only when nothing was thrown; it records a failure without leaving the test,
            // so the remaining cases still run.
            ADD_FAILURE() << "no error for missing " << c.missing;
        } catch (const ArgumentNullError& error) {
            EXPECT_EQ(error.ParamName(), c.missing);
        }
    }
}

TEST_F(ComponentSystemTest, EntitySystemStopsFollowingOnceAnExcludedClassIsEnabled) {
    AddSystem<EPlainWithoutOther>(Rt(), "E", journal);
    engine::SceneObject& unit = MakeUnit<CPlain, COther>("Unit");
    COther& other = *unit.GetComponent<COther>();
    // Disabled before the first Step, so the entity's first set lacks the excluded class and the
    // system takes it up.
    other.Disable();
    Step();
    EXPECT_THAT(journal, ElementsAre("E:enable-start", "E:enable-done", "E:registered:Unit"));

    other.Enable();
    // Enabling the excluded class is not noticed inside the call: the journal keeps its three
    // entries until the next late update.
    EXPECT_EQ(journal.size(), 3u);
    Step();
    EXPECT_THAT(journal, ElementsAre("E:enable-start", "E:enable-done", "E:registered:Unit",
                                     "E:unregistered:Unit"))
        << "an entity leaves AffectedEntities before its unregistration hook";
}

// With no required classes even an entity with an empty set matches, so it need not wait for its
// components to be collected.
TEST_F(ComponentSystemTest, SystemWithoutRequiredClassesFollowsEveryEntityAtOnce) {
    class SEverything : public Recording<OnEntitySystem> {
    protected:
        void OnEntityRegistered(Entity& entity) override {
            Write("registered:" + entity.Owner().Name());
        }
    };
    SEverything& system = AddSystem<SEverything>(Rt(), "E", journal);
    engine::SceneObject& unit = Rt().CreateObject("Bare");
    // Added by hand because the object has no component that would bring an entity along; the
    // registration hook runs inside this call, with no Step.
    unit.AddComponent<Entity>();
    EXPECT_THAT(journal, ElementsAre("E:enable-start", "E:enable-done", "E:registered:Bare"))
        << "even before its first recomputation";
    EXPECT_EQ(system.AffectedEntities().Size(), 1u);
}

}  // namespace
}  // namespace ecs_testing
