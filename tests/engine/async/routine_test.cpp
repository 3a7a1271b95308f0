/*
 * Checks routines, which are tasks started for a behaviour that stop when asked, when their object
 * becomes inactive, or when the object or behaviour is destroyed. StartRoutine runs the code up to
 * its first wait and returns a handle, through which the tests see whether it runs and how it
 * ended. Frames are then stepped by hand, and a journal shows what resumed and in which order.
 * Probes and the count of live frames show that a stopped routine leaves neither its locals nor
 * its helpers behind.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/delay.h"
#include "engine/async/frame_waits.h"
#include "engine/async/routine.h"
#include "engine/async/task_scheduler.h"
#include "engine/async/wait_until.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "tests/engine/async/async_test_support.h"
#include "tests/support/runtime_fixture.h"

namespace {

using async_test::DestructionProbe;
using async_test::Host;
using engine::Task;

class RoutineTest : public testing_support::RuntimeFixture {
protected:
    // The host below is added to this object, so the object has to be declared first: members are
    // initialised in the order of declaration.
    engine::SceneObject& object = Rt().CreateObject("Blinker");
    Host& host = object.AddComponent<Host>();
    std::vector<std::string> journal;
    bool localDestroyed = false;

    // Notes each frame it sees until it has seen `frames` of them.
    Task<> CountFrames(int frames) {
        DestructionProbe probe(localDestroyed);
        for (int i = 1; i <= frames; ++i) {
            co_await engine::NextFrame();
            journal.push_back("frame " + std::to_string(i));
        }
        journal.push_back("done");
    }

    engine::RoutineHandle StartCounting(int frames) {
        // The frame count is captured by value, because the parameter is gone once this function
        // returns.
        return engine::StartRoutine(host, [this, frames] { return CountFrames(frames); });
    }
};

TEST_F(RoutineTest, ARoutineRunsToItsFirstWaitInsideTheStartAndThenOnceAFrame) {
    engine::RoutineHandle routine = StartCounting(2);
    EXPECT_TRUE(routine.IsRunning());
    // The first entry comes after the first wait, so nothing is noted inside the start although
    // the routine is running.
    EXPECT_TRUE(journal.empty());
    // One frame more than the routine needs. "frame 2" and "done" fall in the same frame, and the
    // third adds nothing.
    RunFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"frame 1", "frame 2", "done"}));
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_TRUE(routine.Completion().IsCompleted() && !routine.Completion().IsFaulted());
}

TEST_F(RoutineTest, RoutinesStopWhenTheirObjectIsDeactivatedOrDestroyed) {
    struct Case {
        const char* name;
        void (*stop)(engine::Runtime&, engine::SceneObject& object, Host& host);
    };
    const Case cases[] = {
        {"deactivated",
         [](engine::Runtime&, engine::SceneObject& o, Host&) { o.SetActive(false); }},
        {"parent deactivated",
         [](engine::Runtime&, engine::SceneObject& o, Host&) { o.Parent()->SetActive(false); }},
        {"object destroyed",
         [](engine::Runtime& rt, engine::SceneObject& o, Host&) { rt.DestroyImmediate(o); }},
        {"behaviour destroyed",
         [](engine::Runtime& rt, engine::SceneObject&, Host& h) { rt.DestroyImmediate(h); }},
    };
    for (const Case& c : cases) {
        // Each case gets its own parent and child, since some of them destroy the object or the
        // behaviour.
        engine::SceneObject& parent = Rt().CreateObject("Parent");
        engine::SceneObject& child = parent.CreateChild("Child");
        Host& childHost = child.AddComponent<Host>();
        bool destroyed = false;
        std::vector<std::string> seen;
        // The closure and the locals it refers to live for one pass of the loop. That is long
        // enough, as the routine is stopped within the pass.
        auto counter = [&]() -> Task<> {
            DestructionProbe probe(destroyed);
            co_await engine::NextFrame();
            seen.push_back("resumed");
        };
        engine::RoutineHandle routine = engine::StartRoutine(childHost, counter);
        ASSERT_TRUE(routine.IsRunning()) << c.name;
        c.stop(Rt(), child, childHost);
        EXPECT_TRUE(destroyed) << c.name << ": the frame and its locals are gone";
        EXPECT_FALSE(routine.IsRunning()) << c.name;
        EXPECT_TRUE(routine.Completion().IsCanceled()) << c.name;
        // Time for a wait left in the queue to resume by mistake, which would leave an entry in
        // the list.
        RunFrames(2);
        EXPECT_TRUE(seen.empty()) << c.name;
        // No case destroys the parent, so it is still there to be removed along with what is left
        // of the child.
        Rt().DestroyImmediate(parent);
    }
}

TEST_F(RoutineTest, DisablingOnlyTheBehaviourDoesNotStopItsRoutines) {
    engine::RoutineHandle routine = StartCounting(1);
    // Only the behaviour is switched off and its object stays active, so the routine goes on to
    // its end. Compare the deactivated cases above.
    host.SetEnabled(false);
    Step();
    EXPECT_EQ(journal.back(), "done");
}

TEST_F(RoutineTest, ARoutineCannotStartOnAnInactiveObject) {
    object.SetActive(false);
    bool started = false;
    engine::RoutineHandle routine = engine::StartRoutine(host, [&]() -> Task<> {
        started = true;
        co_return;
    });
    EXPECT_FALSE(started);
    EXPECT_FALSE(routine.IsRunning());
    // Nothing was started, so the handle has no task behind it, which is different from a task
    // that was cancelled.
    EXPECT_FALSE(routine.Completion().IsValid());
    EXPECT_EQ(CountLogged(engine::LogType::Error,
                          "A routine could not be started because the object \"Blinker\" is "
                          "inactive"),
              1);
    // Stopping by such an empty handle must be accepted without harm.
    engine::StopRoutine(routine);
}

TEST_F(RoutineTest, StopOneOrAllRoutinesOfABehaviour) {
    Host& other = Rt().CreateObject("Other").AddComponent<Host>();
    engine::RoutineHandle first = StartCounting(5);
    engine::RoutineHandle second = StartCounting(5);
    engine::RoutineHandle third = StartCounting(5);
    // Runs the same counting code but belongs to another host. Ownership follows the behaviour
    // passed to StartRoutine and not the object whose method is called.
    engine::RoutineHandle elsewhere =
        engine::StartRoutine(other, [this] { return CountFrames(5); });
    engine::StopRoutine(first);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    engine::StopAllRoutines(host);
    EXPECT_FALSE(second.IsRunning());
    EXPECT_FALSE(third.IsRunning());
    EXPECT_TRUE(elsewhere.IsRunning()) << "another behaviour's routine carries on";
    // The handle's routine ended long ago; a second stop must do nothing.
    engine::StopRoutine(first);
}

TEST_F(RoutineTest, TasksARoutineStartsStopWithIt) {
    struct Case {
        const char* name;
        void (*stop)(const engine::RoutineHandle&, engine::SceneObject&);
    };
    const Case cases[] = {
        {"stopped",
         [](const engine::RoutineHandle& h, engine::SceneObject&) { engine::StopRoutine(h); }},
        {"deactivated",
         [](const engine::RoutineHandle&, engine::SceneObject& o) { o.SetActive(false); }},
    };
    for (const Case& c : cases) {
        // Undoes the deactivation a case may have left behind, since no routine can start on an
        // inactive object. This keeps the cases independent of their order.
        object.SetActive(true);
        int checks = 0;
        bool helperDestroyed = false;
        auto helper = [&]() -> Task<> {
            DestructionProbe probe(helperDestroyed);
            co_await engine::Delay(10.0);
        };
        auto routine = [&]() -> Task<> {
            int seen = 0;
            // Started but not awaited: the helper is tied to the routine because it starts inside
            // it, and its delay of 10 s cannot run out during the test.
            Task<> waiting = helper();
            // The predicate reads a local of the routine: it must stop when the routine does.
            co_await engine::WaitUntil([&] {
                ++checks;
                // The limit of 100 is far beyond the few checks made here, so only the stop can
                // end the wait.
                return ++seen > 100;
            });
        };
        engine::RoutineHandle handle = engine::StartRoutine(host, routine);
        c.stop(handle, object);
        EXPECT_TRUE(helperDestroyed) << c.name;
        // Both frames, the routine's and its helper's, are gone as soon as the stop returns.
        EXPECT_EQ(Rt().Service<engine::TaskScheduler>().LiveFrameCount(), 0u) << c.name;
        RunFrames(2);
        // The one check happened when the wait began. Another would read `seen` in a frame that no
        // longer exists.
        EXPECT_EQ(checks, 1) << c.name;
    }
}

TEST_F(RoutineTest, RoutineWaitsForScaledTimeEndOfFrameAndPhysicsSteps) {
    auto routine = [&]() -> Task<> {
        co_await engine::Delay(0.5);
        journal.push_back("half a second");
        co_await engine::EndOfFrame();
        journal.push_back("end of frame");
        co_await engine::NextPhysicsStep();
        journal.push_back("physics step");
    };
    engine::RoutineHandle handle = engine::StartRoutine(host, routine);
    RunFrames(1, 0.25f);
    EXPECT_TRUE(journal.empty());
    // Reaches the 0.5 s. The wait for the end of the frame begins during this step and is met in
    // the same step, so two entries appear together.
    Step(0.25f);
    EXPECT_EQ(journal, (std::vector<std::string>{"half a second", "end of frame"}));
    // The wait for physics began only at the end of the previous step, so it takes this one to
    // meet it.
    Step(0.25f);
    EXPECT_EQ(journal.back(), "physics step");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ARoutineResumesInTheRoutinePhaseAfterTaskContinuations) {
    auto task = [&]() -> Task<> {
        co_await engine::NextFrame();
        journal.push_back("task");
    };
    auto routine = [&]() -> Task<> {
        co_await engine::NextFrame();
        journal.push_back("routine");
    };
    // The routine starts first, yet the task's entry comes first: the phase of the frame decides
    // and not the order of starting.
    engine::RoutineHandle handle = engine::StartRoutine(host, routine);
    Task<> plain = task();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"task", "routine"}));
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAtOnce) {
    auto routine = [&]() -> Task<> {
        co_await engine::NextFrame();
        throw std::runtime_error("routine broke");
    };
    engine::RoutineHandle handle = engine::StartRoutine(host, routine);
    Step();
    // One step is enough, and the log entry is there before anything has looked at the routine's
    // completion, which keeps the failure as well.
    EXPECT_EQ(CountLogged(engine::LogType::Exception, "routine broke"), 1);
    EXPECT_TRUE(handle.Completion().IsFaulted());
}

}  // namespace
