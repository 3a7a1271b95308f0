/*
 * Checks that tasks bound to an engine object end with it: their frames are destroyed at a wait
 * and the code after it does not run. Tasks get their binding through StartFor or by awaiting
 * BindTo, and helpers they start take it over. A journal shows which code ran, a probe inside the
 * coroutine shows when its frame went, and the task's state shows what awaiters will see. The
 * later tests destroy the owner at awkward moments: from the task itself, from a handler, or in
 * the same timer pump.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/delay.h"
#include "engine/async/frame_waits.h"
#include "engine/async/operation_canceled.h"
#include "engine/async/owner_binding.h"
#include "engine/async/task.h"
#include "engine/async/task_completion_source.h"
#include "engine/async/task_scheduler.h"
#include "engine/async/wait_until.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "tests/engine/async/async_test_support.h"
#include "tests/support/runtime_fixture.h"

namespace {

using async_test::DestructionProbe;
using engine::Task;

class OwnerBindingTest : public testing_support::RuntimeFixture {
protected:
    engine::SceneObject& owner = Rt().CreateObject("Owner");
    std::vector<std::string> journal;
    bool localDestroyed = false;

    // Waits on behalf of whatever it belongs to, noting each step.
    Task<> WaitAFrame(int frames = 1) {
        // The probe also sets the flag when the coroutine ends normally, so the flag means
        // "dropped" only together with a journal that lacks the last entry.
        DestructionProbe probe(localDestroyed);
        journal.push_back("started");
        for (int i = 0; i < frames; ++i) {
            co_await engine::NextFrame();
        }
        journal.push_back("after the wait");
    }

    // The binding holds from the first co_await onwards, so the helper below starts under it
    // without naming the target.
    Task<> BindThenWait(engine::Object& target) {
        co_await engine::BindTo(target);
        co_await WaitAFrame();
        journal.push_back("after the helper");
    }
};

TEST_F(OwnerBindingTest, ATaskStartedForAnObjectIsDroppedWhenTheObjectIsDestroyed) {
    // Two frames are needed: the step below resumes the first wait before the destruction at the
    // end of that frame. With one frame the task would finish and nothing would be left to drop.
    Task<> task = engine::StartFor(owner, [this] { return WaitAFrame(2); });
    EXPECT_EQ(journal, std::vector<std::string>{"started"});
    Rt().Destroy(owner);
    EXPECT_FALSE(localDestroyed) << "destruction waits for the end of the frame";
    Step();
    EXPECT_TRUE(localDestroyed) << "the frame was destroyed with its locals";
    RunFrames(3);
    EXPECT_EQ(journal, std::vector<std::string>{"started"}) << "the code after the wait never ran";
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(Rt().Service<engine::TaskScheduler>().LiveFrameCount(), 0u);
}

TEST_F(OwnerBindingTest, BindToTiesTheRestOfATaskAndTheHelpersItStartsToTheObject) {
    engine::SceneObject& other = Rt().CreateObject("Other");
    Task<> task = BindThenWait(other);
    // Immediate destruction drops the waiting tasks inside this call, so the flag can be checked
    // without a step.
    Rt().DestroyImmediate(other);
    EXPECT_TRUE(localDestroyed) << "the helper task was dropped too";
    RunFrames(2);
    EXPECT_EQ(journal, std::vector<std::string>{"started"});
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(CountLogged(engine::LogType::Exception, ""), 0);
}

TEST_F(OwnerBindingTest, NothingRunsForAnObjectAlreadyDestroyed) {
    engine::SceneObject& dead = Rt().CreateObject("Dead");
    engine::Ref<engine::SceneObject> deadRef(dead);
    bool started = false;
    Task<> task;
    // The handler runs while the object is dying but its reference can still be used, which is the
    // moment to try StartFor. The connection must be kept, since the handler is connected only as
    // long as it lives.
    const engine::ScopedConnection destroying = dead.OnDestroying([&] {
        task = engine::StartFor(dead, [&]() -> Task<> {
            started = true;
            co_return;
        });
    });
    Rt().DestroyImmediate(dead);
    EXPECT_FALSE(started);
    EXPECT_TRUE(task.IsCanceled());

    Task<> bound = BindThenWait(owner);
    Rt().DestroyImmediate(owner);
    // Holding a reference to a dead object as a parameter binds nothing, so this coroutine runs to
    // its end.
    Task<> late = [](engine::Ref<engine::SceneObject>) -> Task<> { co_return; }(deadRef);
    EXPECT_TRUE(late.IsCompleted());
}

TEST_F(OwnerBindingTest, AwaitersOfADroppedTaskGetOperationCanceledAtTheNextPump) {
    Task<> bound = engine::StartFor(owner, [this] { return WaitAFrame(); });
    std::string outcome = "pending";
    // Kept in a variable because the waiting coroutine reads its captures through the closure,
    // which must still exist when it resumes.
    auto awaiter = [&]() -> Task<> {
        try {
            co_await bound;
            outcome = "completed";
        } catch (const engine::OperationCanceled&) {
            outcome = "canceled";
        }
    };
    Task<> watching = awaiter();
    Rt().DestroyImmediate(owner);
    EXPECT_EQ(outcome, "pending") << "not resumed from inside the destruction";
    // The cancellation reaches the awaiter here, in ordinary scheduling, where its code cannot
    // disturb a destruction in progress.
    Step();
    EXPECT_EQ(outcome, "canceled");
}

// Destroys its own object in the middle of its code.
class SelfDestroyer : public engine::Behaviour {
public:
    std::vector<std::string>* journal = nullptr;

    Task<> Run() {
        co_await engine::BindTo(*this);
        // Copied out: the members die with the object.
        std::vector<std::string>* log = journal;
        log->push_back("destroying");
        // The coroutine is running, so its frame cannot go yet. The code carries on to the next
        // co_await, and until then it must not touch a member.
        OwningRuntime().DestroyImmediate(Owner());
        log->push_back("same step goes on");
        co_await engine::NextFrame();
        log->push_back("after the wait");
    }
};

TEST_F(OwnerBindingTest, ATaskThatDestroysItsOwnObjectStopsAtItsNextWait) {
    auto& destroyer = owner.AddComponent<SelfDestroyer>();
    destroyer.journal = &journal;
    // Everything happens inside this call: binding, destruction and the drop at the next wait. The
    // task is therefore cancelled before any frame has run.
    Task<> task = destroyer.Run();
    EXPECT_EQ(journal, (std::vector<std::string>{"destroying", "same step goes on"}));
    EXPECT_TRUE(task.IsCanceled());
    RunFrames(2);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(OwnerBindingTest, HelpersStartedAfterTheOwnerDiedInTheSameStepNeverRun) {
    Task<> first;
    Task<> second;
    auto caller = [&]() -> Task<> {
        co_await engine::NextFrame();
        Rt().DestroyImmediate(owner);
        journal.push_back("same step goes on");
        // The binding is already dead, so neither helper gets as far as its "started" entry. Two
        // are started because the first must not clear the binding that the second has to meet.
        first = WaitAFrame();
        second = WaitAFrame();
        // Also a wait under a dead binding, so the caller is dropped here and its last entry is
        // never written.
        co_await first;
        journal.push_back("after the helpers");
    };
    Task<> task = engine::StartFor(owner, caller);
    RunFrames(3);
    EXPECT_EQ(journal, std::vector<std::string>{"same step goes on"});
    EXPECT_TRUE(first.IsCanceled());
    EXPECT_TRUE(second.IsCanceled()) << "the first helper left the dead binding current";
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(Rt().Service<engine::TaskScheduler>().LiveFrameCount(), 0u);
    EXPECT_EQ(CountLogged(engine::LogType::Exception, ""), 0);
}

TEST_F(OwnerBindingTest, AContinuationResumedWhileTheOwnerIsBeingDestroyedIsDroppedInstead) {
    engine::TaskCompletionSource<> signal;
    // Connected before the task binds, so this handler runs first and completes the source
    // while the owner is already dying.
    const engine::ScopedConnection destroying = owner.OnDestroying([&] { signal.SetResult(); });
    auto waiter = [&]() -> Task<> {
        DestructionProbe probe(localDestroyed);
        // The handler above completes the source during the destruction. Resuming then would run
        // code on a half-destroyed owner, so the frame is dropped and the journal stays empty.
        co_await signal.GetTask();
        journal.push_back("resumed on a dying object");
    };
    Task<> task = engine::StartFor(owner, waiter);
    Rt().DestroyImmediate(owner);
    EXPECT_TRUE(localDestroyed);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(OwnerBindingTest, ATimedWaitDroppedByAnotherDueInTheSameTimerPumpNeverResumes) {
    auto destroyer = [&]() -> Task<> {
        co_await engine::Delay(0.2);
        Rt().DestroyImmediate(owner);
    };
    auto victim = [&]() -> Task<> {
        DestructionProbe probe(localDestroyed);
        co_await engine::Delay(0.2);
        journal.push_back("resumed");
    };
    // Started before the victim, with the same delay. One step of 0.25 s makes both due at 0.2 s,
    // and the first to resume destroys the other's owner, so a wait that is already due must still
    // be droppable.
    Task<> first = destroyer();
    Task<> second = engine::StartFor(owner, victim);
    Step(0.25f);
    EXPECT_TRUE(localDestroyed);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(second.IsCanceled());
}

TEST_F(OwnerBindingTest, UnboundTasksAndTasksOfOtherObjectsCarryOn) {
    engine::SceneObject& other = Rt().CreateObject("Other");
    // Started from the test itself and so bound to nothing; destroying the owner does not concern
    // it.
    Task<> unbound = WaitAFrame();
    Task<> ofOther = engine::StartFor(other, [this] { return WaitAFrame(); });
    Rt().DestroyImmediate(owner);
    Step();
    EXPECT_TRUE(unbound.IsCompleted() && !unbound.IsFaulted());
    EXPECT_TRUE(ofOther.IsCompleted() && !ofOther.IsFaulted());
}

TEST_F(OwnerBindingTest, AHelperStartedForAnotherObjectOutlivesTheCaller) {
    engine::SceneObject& keeper = Rt().CreateObject("Keeper");
    Task<> helper;
    auto caller = [&]() -> Task<> {
        // An explicit StartFor replaces the binding that the helper would have taken from its
        // caller.
        helper = engine::StartFor(keeper, [this] { return WaitAFrame(); });
        co_await helper;
    };
    Task<> task = engine::StartFor(owner, caller);
    Rt().DestroyImmediate(owner);
    Step();
    // The caller was waiting for the helper and is dropped alone. Awaiting a task does not pass
    // cancellation down to it.
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(helper.IsCompleted() && !helper.IsFaulted());
    EXPECT_EQ(journal.back(), "after the wait");
}

}  // namespace
