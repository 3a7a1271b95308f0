/*
 * Drives BaseGameObject in a simulated runtime: its deferred actions, its broadcast of marks and
 * its lookup of neighbouring components. The fixture puts a Probe on a new object; the timing
 * tests hand it actions that raise `runs` or append to `journal`, then advance frames and check
 * what ran and when. Handles are read in two ways: an invalid Completion means that no routine was
 * started, while a valid one with IsRunning false means that the routine has already ended.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/behaviours/base_game_object.h"
#include "engine/anim/animator.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/runtime_fixture.h"

namespace {

using ::testing::ElementsAre;
using Vessmark::Common::BaseGameObject;
using Vessmark::Common::TriggerMark;

// Opens the protected operations and journals its frames and the marks it hears.
class Probe : public BaseGameObject {
public:
    using BaseGameObject::Call;
    using BaseGameObject::OnEndOfFrame;
    using BaseGameObject::OnFixedUpdate;
    using BaseGameObject::OnNextFrame;
    using BaseGameObject::Trigger;
    using BaseGameObject::WaitForFrames;
    using BaseGameObject::WaitingForInitialize;

    // Not owned. While it is null the frame hooks leave no trace, so a test opts in by pointing it
    // at its own list.
    std::vector<std::string>* journal = nullptr;
    std::function<void()> onUpdate;
    std::vector<TriggerMark> heard;

protected:
    void OnObjectUpdate() override {
        Note("update");
        if (onUpdate) {
            // The hook is emptied before it runs, so it fires in a single update, and it may
            // install a new hook for a later frame without that one being wiped.
            std::exchange(onUpdate, nullptr)();
        }
    }
    void OnObjectLateUpdate() override { Note("late update"); }
    void OnTrigger(TriggerMark mark) override { heard.push_back(mark); }

private:
    void Note(const std::string& what) {
        if (journal != nullptr) {
            journal->push_back(what);
        }
    }
};

class BaseGameObjectTest : public testing_support::RuntimeFixture {
protected:
    BaseGameObjectTest() : probe(Rt().CreateObject("Probe").AddComponent<Probe>()) {}

    // The returned action keeps its own copy of `what` but only a pointer to the fixture, so it
    // may run long after this call, as long as the fixture lives.
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }

    // A reference to the component on the scene object. Once a test destroys the owner, it must
    // not be used again.
    Probe& probe;
    std::vector<std::string> journal;
    int runs = 0;
};

TEST_F(BaseGameObjectTest, DeferredActionsRunInTheirFramePhases) {
    probe.journal = &journal;
    // One frame is run and its entries are dropped, so the expected list begins with the update
    // that schedules the three actions.
    Step(0.02f);
    journal.clear();
    probe.onUpdate = [this] {
        probe.OnEndOfFrame(Note("end of this frame"));
        probe.OnNextFrame(Note("end of the next frame"));
        probe.OnFixedUpdate(Note("next physics step"));
    };
    // The first of these frames holds the scheduling update and its own end of frame. The second
    // opens with the physics step, ahead of its update, and closes with the next-frame action,
    // which comes after the late update and not at the start of the frame.
    Step(0.02f);
    Step(0.02f);
    EXPECT_THAT(journal,
                ElementsAre("update", "late update", "end of this frame", "next physics step",
                            "update", "late update", "end of the next frame"));
}

TEST_F(BaseGameObjectTest, CallWaitsOneFrameThenScaledSecondsAndNeverWhileTimeIsFrozen) {
    engine::RoutineHandle handle = probe.Call(2.0f, [this] { ++runs; });
    EXPECT_TRUE(handle.IsRunning());
    Step(0.25f);  // the one frame; the two seconds start counting after it
    // Seven frames of 0.25 s count 1.75 s, short of the 2 s delay; the single step after them
    // reaches 2.0 and the action runs. 0.25 is exact in binary, so the sum carries no rounding
    // error.
    RunFrames(7, 0.25f);
    EXPECT_EQ(runs, 0);
    Step(0.25f);
    EXPECT_EQ(runs, 1);

    probe.Call(0.1f, [this] { ++runs; });
    // At a time scale of 0 the twenty frames add no scaled time, so even a 0.1 s delay does not
    // elapse and `runs` stays at 1.
    Rt().Clock().SetTimeScale(0.0f);
    RunFrames(20, 0.1f);
    EXPECT_EQ(runs, 1);
}

TEST_F(BaseGameObjectTest, WaitForFramesCountsFramesAndZeroRunsAtOnce) {
    probe.WaitForFrames(3, [this] { ++runs; });
    RunFrames(2);
    EXPECT_EQ(runs, 0);
    Step();
    EXPECT_EQ(runs, 1);

    // With nothing to wait for, the action has run by the time the call returns, yet the handle is
    // valid, unlike the empty one an inactive object gives. The two turns take `runs` from 1 to 3.
    for (int count : {0, -4}) {
        engine::RoutineHandle handle = probe.WaitForFrames(count, [this] { ++runs; });
        EXPECT_TRUE(handle.Completion().IsValid()) << "a routine ran: " << count;
        EXPECT_FALSE(handle.IsRunning());
    }
    EXPECT_EQ(runs, 3);
}

TEST_F(BaseGameObjectTest, OnAnInactiveObjectEveryActionRunsInsideTheCall) {
    probe.Owner().SetActive(false);
    const std::vector<std::function<engine::RoutineHandle()>> calls = {
        [&] { return probe.Call(5.0f, [this] { ++runs; }); },
        [&] { return probe.OnNextFrame([this] { ++runs; }); },
        [&] { return probe.OnEndOfFrame([this] { ++runs; }); },
        [&] { return probe.OnFixedUpdate([this] { ++runs; }); },
        [&] { return probe.WaitForFrames(9, [this] { ++runs; }); },
    };
    // No frame is stepped in this loop, so a count raised by one straight after the call shows
    // that the 5 seconds or 9 frames were skipped, not waited for.
    for (const auto& call : calls) {
        const int before = runs;
        engine::RoutineHandle handle = call();
        EXPECT_EQ(runs, before + 1);
        EXPECT_FALSE(handle.Completion().IsValid()) << "no routine, an empty handle";
    }
}

TEST_F(BaseGameObjectTest, DeactivatingOrDestroyingDropsPendingActions) {
    probe.Call(0.1f, [this] { ++runs; });
    probe.OnNextFrame([this] { ++runs; });
    probe.WaitForFrames(2, [this] { ++runs; });
    // Switching the object off ends the three waiting routines, and switching it on again does not
    // revive them.
    probe.Owner().SetActive(false);
    probe.Owner().SetActive(true);
    RunFrames(20);
    EXPECT_EQ(runs, 0);

    probe.OnFixedUpdate([this] { ++runs; });
    Rt().DestroyImmediate(probe.Owner());
    RunFrames(5, 0.02f);
    EXPECT_EQ(runs, 0);
}

TEST_F(BaseGameObjectTest, BadDelaysAndAbsentObjectsAreRefused) {
    // Both values are refused with an empty handle and one logged error each, hence the count of
    // 2. Their actions must not run, or the later check for `runs` equal to 1 would fail.
    for (float t : {std::nanf(""), std::numeric_limits<float>::infinity()}) {
        EXPECT_FALSE(probe.Call(t, [this] { ++runs; }).Completion().IsValid());
    }
    EXPECT_EQ(CountLogged(engine::LogType::Error, "[BaseGameObject]: Call on \"Probe\" refused"),
              2);
    probe.Call(-1.0f, [this] { ++runs; });
    Step();
    EXPECT_EQ(runs, 1) << "a negative delay waits only the frame";

    engine::SceneObject& other = Rt().CreateObject("Other");
    engine::RoutineHandle present = probe.WaitingForInitialize(&other, [this] { ++runs; });
    EXPECT_EQ(runs, 2) << "a present object runs the action at the first check";
    EXPECT_FALSE(present.IsRunning());
    engine::RoutineHandle absent = probe.WaitingForInitialize(nullptr, [this] { ++runs; });
    EXPECT_FALSE(absent.Completion().IsValid());
    EXPECT_EQ(CountLogged(engine::LogType::Error, "was given no object"), 1);
    EXPECT_EQ(Rt().Service<engine::TaskScheduler>().LiveFrameCount(), 0u)
        << "nothing is left polling";
}

// The sender hears its own mark. The dormant probe was added while its object was off, so it
// exists but has not been created and hears nothing.
TEST_F(BaseGameObjectTest, TriggerReachesEveryCreatedLiveInstanceOnly) {
    Probe& second = Rt().CreateObject("Second").AddComponent<Probe>();
    engine::SceneObject& dormant = Rt().CreateObject("Dormant");
    dormant.SetActive(false);
    Probe& notCreated = dormant.AddComponent<Probe>();
    engine::SceneObject& gone = Rt().CreateObject("Gone");
    gone.AddComponent<Probe>();
    Rt().DestroyImmediate(gone);

    probe.Trigger(TriggerMark::EndBattle);
    EXPECT_THAT(probe.heard, ElementsAre(TriggerMark::EndBattle));
    EXPECT_THAT(second.heard, ElementsAre(TriggerMark::EndBattle));
    EXPECT_TRUE(notCreated.heard.empty());
    // Pins the number behind the enumerator, so inserting or reordering marks ahead of it fails
    // here.
    EXPECT_EQ(static_cast<int>(TriggerMark::EndBattleTick), 13);
}

TEST_F(BaseGameObjectTest, OwnParts) {
    EXPECT_EQ(&probe.ThisGameObject(), &probe.Owner());
    EXPECT_EQ(&probe.ThisTransform(), &probe.Owner().GetTransform());
    EXPECT_EQ(probe.ThisRectTransform(), nullptr);
    // The probe has already looked up its transform above, so a remembered pointer would now be
    // stale; both lookups have to give the new object.
    auto& rect = probe.Owner().ReplaceTransform<engine::ui::RectTransform>();
    EXPECT_EQ(probe.ThisRectTransform(), &rect);
    EXPECT_EQ(&probe.ThisTransform(), &rect) << "a replaced transform is found again";
}

TEST_F(BaseGameObjectTest, BodyAndAnimatorAreFoundWhenPresentAndAgainWhenReplaced) {
    EXPECT_EQ(probe.ThisRigidbody(), nullptr);
    EXPECT_EQ(probe.ThisAnimator(), nullptr);
    auto& body = probe.Owner().AddComponent<engine::physics::RigidBody>();
    auto& animator = probe.Owner().AddComponent<engine::anim::Animator>();
    EXPECT_EQ(probe.ThisRigidbody(), &body) << "an absent one is looked for again";
    EXPECT_EQ(probe.ThisAnimator(), &animator);

    // The lookup returned `body` just before, so this covers a component that was found and then
    // dies.
    Rt().DestroyImmediate(body);
    EXPECT_EQ(probe.ThisRigidbody(), nullptr) << "never a destroyed one";
    auto& replacement = probe.Owner().AddComponent<engine::physics::RigidBody>();
    EXPECT_EQ(probe.ThisRigidbody(), &replacement);
}

TEST_F(BaseGameObjectTest, CreationSwitchesOffTheWarningsOfTheObjectsAnimator) {
    engine::SceneObject& unit = Rt().CreateObject("Unit");
    // The object is off while the parts are added, so the probe's creation, and with it the change
    // to the animator, is held back until SetActive(true).
    unit.SetActive(false);
    auto& animator = unit.AddComponent<engine::anim::Animator>();
    auto& quiet = unit.AddComponent<Probe>();
    EXPECT_TRUE(animator.LogWarnings()) << "not created while the object is inactive";
    unit.SetActive(true);
    EXPECT_FALSE(animator.LogWarnings());
    EXPECT_EQ(quiet.ThisAnimator(), &animator);
    animator.SetTrigger("missing");
    EXPECT_EQ(CountLogged(engine::LogType::Error, "has no parameter"), 0);

    auto& later = probe.Owner().AddComponent<engine::anim::Animator>();
    EXPECT_TRUE(later.LogWarnings()) << "an animator added after creation keeps its warnings";
}

}  // namespace
