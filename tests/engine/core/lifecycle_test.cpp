/*
 * Fixes the order in which behaviours get their callbacks. Each recording behaviour appends
 * "label:callback" to a shared journal, and tests compare that journal after adding, activating,
 * disabling or destroying objects and stepping frames. Creation and enabling happen inside the
 * call that makes an object active, the first-frame callback waits for a frame, and destruction
 * waits for the end of one. Tests often clear the journal after a warm-up Step, so that only the
 * callbacks under study remain.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "tests/engine/core/recording_behaviour.h"
#include "tests/support/runtime_fixture.h"

namespace {

using ::testing::ElementsAre;
using testing_support::RecordingBehaviour;

class LifecycleTest : public testing_support::RuntimeFixture {
protected:
    // On an active object the created and enabled entries are in the journal before this returns.
    // On an inactive one nothing is written until activation.
    RecordingBehaviour& Record(engine::SceneObject& object, const std::string& label) {
        return object.AddComponent<RecordingBehaviour>(journal, label);
    }
    // The journal without physics steps (their count depends on the frame lengths) and, unless
    // asked for, without updates and late updates.
    std::vector<std::string> Events(bool keepFrameCallbacks = false) const {
        std::vector<std::string> events;
        for (const std::string& entry : journal) {
            // Physics entries are dropped even when frame callbacks are kept, so a test that wants
            // them must read the journal itself.
            if (entry.ends_with(":physics")) {
                continue;
            }
            const bool perFrame = entry.ends_with(":update") || entry.ends_with(":late");
            if (keepFrameCallbacks || !perFrame) {
                events.push_back(entry);
            }
        }
        return events;
    }
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, AddingToAnActiveObjectRunsCreatedAndEnabledInsideTheCall) {
    engine::SceneObject& object = Rt().CreateObject("A");
    Record(object, "a");
    EXPECT_THAT(journal, ElementsAre("a:created", "a:enabled"));

    // A frame of 0.02 s gives exactly one physics step here, which lets the raw journal be
    // compared. The first-frame callback comes before that step.
    Step(0.02f);
    EXPECT_THAT(journal, ElementsAre("a:created", "a:enabled", "a:first", "a:physics", "a:update",
                                     "a:late"));
}

TEST_F(LifecycleTest, AFrameRunsTheBehavioursAndThePhasesInTheWrittenOrder) {
    engine::SceneObject& object = Rt().CreateObject("A");
    Record(object, "a");
    using engine::FramePhase;
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::PhysicsSimulation, "PhysicsSimulation"},
        {FramePhase::PhysicsStepWaits, "PhysicsStepWaits"},
        {FramePhase::Navigation, "Navigation"},
        {FramePhase::PointerEvents, "PointerEvents"},
        {FramePhase::TaskContinuations, "TaskContinuations"},
        {FramePhase::RoutineWaits, "RoutineWaits"},
        {FramePhase::PerFrameStreams, "PerFrameStreams"},
        {FramePhase::Tweens, "Tweens"},
        {FramePhase::Animation, "Animation"},
        {FramePhase::CameraRig, "CameraRig"},
        {FramePhase::Commit, "Commit"},
        {FramePhase::Layout, "Layout"},
        {FramePhase::Render, "Render"},
        {FramePhase::EndOfFrame, "EndOfFrame"},
    };
    // A new phase makes this fail to compile until it is added to the table. Its place in the
    // expected order below must then be added too.
    static_assert(std::size(phases) == static_cast<std::size_t>(FramePhase::Count),
                  "every phase is in the journal");
    // Keeps the connections alive through the Step, since a scoped connection ends its
    // subscription when it is destroyed.
    std::vector<engine::ScopedConnection> hooks;
    for (const auto& [phase, name] : phases) {
        hooks.push_back(Rt().Phases().Add(
            phase, [this, name = std::string(name)] { journal.push_back(name); }));
    }
    Step(0.02f);
    // Behaviour callbacks sit between the phases: update follows PointerEvents, and late update
    // falls between Animation and CameraRig. A move made in late update therefore still reaches
    // the camera in the same frame.
    EXPECT_THAT(journal,
                ElementsAre("a:created", "a:enabled", "a:first", "a:physics", "PhysicsSimulation",
                            "PhysicsStepWaits", "Navigation", "PointerEvents", "a:update",
                            "TaskContinuations", "RoutineWaits", "PerFrameStreams", "Tweens",
                            "Animation", "a:late", "CameraRig", "Commit", "Layout", "Render",
                            "EndOfFrame"));
}

// Activating the object runs created even for a disabled behaviour, but enabled, first and the
// frame callbacks all wait until it is switched on.
TEST_F(LifecycleTest, DisabledBehaviourIsCreatedButNotEnabledUntilItIsEnabled) {
    engine::SceneObject& object = Rt().CreateObject("A");
    object.SetActive(false);
    RecordingBehaviour& behaviour = Record(object, "a");
    behaviour.SetEnabled(false);
    EXPECT_TRUE(journal.empty()) << "nothing runs on an inactive object";

    object.SetActive(true);
    Step();
    EXPECT_THAT(Events(true), ElementsAre("a:created"));

    behaviour.SetEnabled(true);
    Step();
    EXPECT_THAT(Events(true),
                ElementsAre("a:created", "a:enabled", "a:first", "a:update", "a:late"));
}

TEST_F(LifecycleTest, SceneLoadCreatesAndEnablesEverythingBeforeAnyFirstFrame) {
    Rt().Scenes().Register("Main", [this](engine::Scene& scene) {
        engine::SceneObject& root = scene.CreateObject("Root");
        Record(root, "root");
        Record(root.CreateChild("Child"), "child");
        // This object stays inactive, so its label never appears in the journal, neither at the
        // load nor in the frame after it.
        engine::SceneObject& inactive = scene.CreateObject("Off");
        inactive.SetActive(false);
        Record(inactive, "off");
        Record(scene.CreateObject("Other"), "other");
        EXPECT_TRUE(journal.empty()) << "building a scene runs no callbacks";
    });
    ASSERT_TRUE(Rt().Scenes().Load("Main"));
    // Each behaviour is created and enabled before the next one is created, parent before child
    // and then the next root. Code in an enabled callback thus cannot count on later objects
    // having been created; the first-frame callback can.
    EXPECT_THAT(journal, ElementsAre("root:created", "root:enabled", "child:created",
                                     "child:enabled", "other:created", "other:enabled"));
    Step();
    EXPECT_THAT(Events(), ElementsAre("root:created", "root:enabled", "child:created",
                                      "child:enabled", "other:created", "other:enabled",
                                      "root:first", "child:first", "other:first"));
}

TEST_F(LifecycleTest, EnableDisableAndLateUpdateWalkParentsBeforeChildren) {
    engine::SceneObject& root = Rt().CreateObject("Root");
    root.SetActive(false);
    engine::SceneObject& child = root.CreateChild("Child");
    // Added from the deepest object upwards on purpose for this check: the expected order follows
    // the hierarchy and not the order of adding. Adding order decides only between root1 and
    // root2, which share an object.
    Record(child.CreateChild("Grandchild"), "grandchild");
    Record(child, "child");
    Record(root, "root1");
    Record(root, "root2");

    root.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("root1:created", "root1:enabled", "root2:created",
                                     "root2:enabled", "child:created", "child:enabled",
                                     "grandchild:created", "grandchild:enabled"));
    journal.clear();
    // This frame uses up the first-frame callbacks. The next one then holds plain updates and late
    // updates only.
    Step();
    journal.clear();
    Step();
    EXPECT_THAT(Events(true),
                ElementsAre("root1:update", "root2:update", "child:update", "grandchild:update",
                            "root1:late", "root2:late", "child:late", "grandchild:late"));
    journal.clear();
    root.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("root1:disabled", "root2:disabled", "child:disabled",
                                     "grandchild:disabled"));
}

// An object made during update gets created, enabled, first and late in that same frame, but no
// update until the next frame.
TEST_F(LifecycleTest, ObjectMadeMidFrameGetsItsFirstFrameBeforeItsFirstLateUpdate) {
    engine::SceneObject& spawner = Rt().CreateObject("Spawner");
    RecordingBehaviour& behaviour = Record(spawner, "spawner");
    Step();
    journal.clear();
    bool spawned = false;
    behaviour.onCallback = [&](const std::string& callback) {
        // The flag limits this to one spawn, as the callback runs again on every later update.
        if (callback == "update" && !spawned) {
            spawned = true;
            Record(Rt().CreateObject("New"), "new");
        }
    };
    Step();
    EXPECT_THAT(Events(true), ElementsAre("spawner:update", "new:created", "new:enabled",
                                          "new:first", "spawner:late", "new:late"));
    journal.clear();
    Step();
    EXPECT_THAT(Events(true),
                ElementsAre("spawner:update", "new:update", "spawner:late", "new:late"));
}

// Destroying only marks the object, and the callbacks come when the next frame ends. The behaviour
// that was never active was never created, so it gets neither disabled nor destroyed.
TEST_F(LifecycleTest, DisabledComesBeforeDestroyedAndDestroyedNeedsCreated) {
    engine::SceneObject& live = Rt().CreateObject("Live");
    Record(live, "live");
    engine::SceneObject& neverActive = Rt().CreateObject("Never");
    neverActive.SetActive(false);
    Record(neverActive, "never");
    Step();
    journal.clear();

    Rt().Destroy(live);
    Rt().Destroy(neverActive);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    Step();
    EXPECT_THAT(Events(), ElementsAre("live:disabled", "live:destroyed"));
}

TEST_F(LifecycleTest, ChangesMadeFromInsideCallbacksAreSafe) {
    engine::SceneObject& a = Rt().CreateObject("A");
    engine::SceneObject& b = Rt().CreateObject("B");
    RecordingBehaviour& recorderA = Record(a, "a");
    Record(b, "b");
    Step();
    journal.clear();

    bool done = false;
    recorderA.onCallback = [&](const std::string& callback) {
        if (callback == "update" && !done) {
            done = true;
            // Three changes during one update. A is marked for destruction yet still gets its late
            // update. B is disabled at once and so misses the update it was due. C joins in time
            // for its first frame and late update.
            Rt().Destroy(a);
            b.SetActive(false);
            Record(Rt().CreateObject("C"), "c");
        }
    };
    Step();
    EXPECT_THAT(Events(true),
                ElementsAre("a:update", "b:disabled", "c:created", "c:enabled", "c:first", "a:late",
                            "c:late", "a:disabled", "a:destroyed"));
}

TEST_F(LifecycleTest, DeactivatingAChildFromItsParentsEnabledCallbackSkipsTheChild) {
    engine::SceneObject& root = Rt().CreateObject("Root");
    root.SetActive(false);
    engine::SceneObject& child = root.CreateChild("Child");
    Record(child, "child");
    // The callback is attached while root is still inactive, so it is in place before root's
    // enabled runs. The walk has not reached the child by then, and switching it off there means
    // it is not even created.
    Record(root, "root").onCallback = [&](const std::string& callback) {
        if (callback == "enabled") {
            child.SetActive(false);
        }
    };
    root.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("root:created", "root:enabled"));
    EXPECT_FALSE(child.ActiveInHierarchy());
}

// The frame that passes while the behaviour is disabled does not use up its first-frame callback.
// It comes once, in the first frame after enabling.
TEST_F(LifecycleTest, FirstFrameWaitsWhileTheBehaviourIsDisabled) {
    engine::SceneObject& object = Rt().CreateObject("A");
    RecordingBehaviour& behaviour = Record(object, "a");
    behaviour.SetEnabled(false);
    Step();
    behaviour.SetEnabled(true);
    Step();
    EXPECT_THAT(Events(),
                ElementsAre("a:created", "a:enabled", "a:disabled", "a:enabled", "a:first"));
}

// Overrides no callbacks, so it has nothing for the frame loop to call.
class Quiet : public engine::Behaviour {};

TEST_F(LifecycleTest, BehavioursWithoutAnUpdateLeaveTheFrameLoop) {
    engine::SceneObject& object = Rt().CreateObject("A");
    object.AddComponent<Quiet>();
    Record(object, "a");
    // Both behaviours count at first. One without an update of its own is dropped only once a
    // frame has run.
    EXPECT_EQ(Rt().Loop().UpdateCount(), 2u);
    Step();
    EXPECT_EQ(Rt().Loop().UpdateCount(), 1u);
}

}  // namespace

namespace {

// Only root is switched, yet the child's listeners hear of it, after the child's behaviours were
// disabled. Destruction announces it again, between disabled and destroyed.
TEST_F(LifecycleTest, DeactivationIsAnnouncedForTheObjectAndItsDescendants) {
    engine::SceneObject& root = Rt().CreateObject("Root");
    engine::SceneObject& child = root.CreateChild("Child");
    Record(child, "child");
    const engine::ScopedConnection deactivated =
        child.OnDeactivated([&] { journal.push_back("child:deactivated"); });
    root.SetActive(false);
    root.SetActive(true);
    Rt().Destroy(root);
    Step();
    // No frame ran between the two activations, so the first-frame callback follows the second
    // enabled, in the frame that ends with the destruction.
    EXPECT_THAT(Events(), ElementsAre("child:created", "child:enabled", "child:disabled",
                                      "child:deactivated", "child:enabled", "child:first",
                                      "child:disabled", "child:deactivated", "child:destroyed"));
}

}  // namespace
