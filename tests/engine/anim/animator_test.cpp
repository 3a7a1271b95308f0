/*
 * Drives an animator through frames of chosen length and checks its state, parameters, logged
 * refusals, poses and clip events. WindowController() describes the states these tests share and
 * Make() puts them on a new object, while the two event tests build their animator themselves
 * because they first add events to the controller. Expected times follow one calculation: frame
 * length times time scale times speed is added to the playhead, and normalizedTime is the playhead
 * divided by the clip's length. A trigger acts in the next frame, so the tests step before they
 * read the new state.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/anim/animator.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::anim::Animator;
using engine::anim::AnimatorController;
using engine::anim::NameToHash;
using engine::anim::ParameterType;

// A window's open and close: "Idle" loops, "Open" and "Close" play once and fall back to
// "Idle"; triggers start them.
AnimatorController WindowController(std::vector<std::string>* poses = nullptr) {
    AnimatorController controller;
    // The pose callback keeps its own copies of the pointer and the name because it outlives this
    // function. The vector behind the pointer has to exist for as long as frames are run.
    auto clip = [poses](std::string name, float length, bool loop) {
        engine::anim::AnimationClip c{name, length, loop, {}};
        if (poses != nullptr) {
            c.pose = [poses, name](engine::SceneObject&, float seconds) {
                poses->push_back(fmt::format("{0}@{1:.2f}", name, seconds));
            };
        }
        return c;
    };
    // Idle stands first and is the state that plays once the controller is set. An event test also
    // reaches Idle and Open as states[0] and states[1], so the order matters.
    controller.states = {{"Idle", clip("Idle", 1.0f, true)},
                         {"Open", clip("Open", 0.5f, false)},
                         {"Close", clip("Close", 0.25f, false)}};
    // The two triggers share their names with the states they start. The other three parameters
    // appear in no transition, so tests can set them without changing the state.
    controller.parameters = {{"Open", ParameterType::Trigger},
                             {"Close", ParameterType::Trigger},
                             {"speedUp", ParameterType::Float},
                             {"states", ParameterType::Int},
                             {"visible", ParameterType::Bool}};
    controller.transitions = {
        {"", "Open", "Open"}, {"", "Close", "Close"}, {"Open", "Idle", ""}, {"Close", "Idle", ""}};
    return controller;
}

class AnimatorTest : public testing_support::RuntimeFixture {
protected:
    Animator& Make(std::vector<std::string>* poses = nullptr) {
        auto& animator = Rt().CreateObject("Window").AddComponent<Animator>();
        animator.SetController(WindowController(poses));
        return animator;
    }
};

TEST_F(AnimatorTest, TriggerPlaysItsStateOnceThenFallsBack) {
    Animator& animator = Make();
    EXPECT_EQ(animator.CurrentStateInfo().shortNameHash, NameToHash("Idle"));
    // The trigger is taken up in the very next frame, whose time already counts for Open: 0.1 s of
    // 0.5 s is 0.2.
    animator.SetTrigger("Open");
    Step(0.1f);
    engine::anim::StateInfo info = animator.CurrentStateInfo();
    EXPECT_EQ(info.shortNameHash, NameToHash("Open"));
    EXPECT_NEAR(info.normalizedTime, 0.2f, 1e-5f);
    EXPECT_FALSE(info.loop);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    // Three more frames bring Open to 0.4 s, still inside its 0.5 s. The one after them reaches
    // the end and Idle takes over.
    RunFrames(3, 0.1f);
    EXPECT_EQ(animator.CurrentStateInfo().shortNameHash, NameToHash("Open"));
    Step(0.1f);
    EXPECT_EQ(animator.CurrentStateInfo().shortNameHash, NameToHash("Idle"))
        << "the trigger was used up, so Open does not start again";
}

TEST_F(AnimatorTest, SpeedAndTimeScaleScaleTheClock) {
    Animator& animator = Make();
    animator.SetTrigger("Open");
    animator.SetSpeed(2.0f);
    // At speed 2 a frame of 0.1 s moves the playhead 0.2 s, and 0.2 / 0.5 = 0.4. With the time
    // scale at 0 the next frame adds nothing.
    Step(0.1f);
    EXPECT_NEAR(animator.CurrentStateInfo().normalizedTime, 0.4f, 1e-5f);
    Rt().Clock().SetTimeScale(0.0f);
    Step(0.1f);
    EXPECT_NEAR(animator.CurrentStateInfo().normalizedTime, 0.4f, 1e-5f);
    // A speed that is not a number is refused and the previous one stays.
    animator.SetSpeed(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(animator.Speed(), 2.0f);
}

TEST_F(AnimatorTest, ParametersKeepTheirTypes) {
    Animator& animator = Make();
    animator.SetFloat("speedUp", 1.5f);
    animator.SetInteger("states", 3);
    animator.SetBool("visible", true);
    animator.SetInteger("speedUp", 7);  // wrong type
    animator.SetTrigger("Missing");
    EXPECT_FLOAT_EQ(animator.GetFloat("speedUp"), 1.5f);
    EXPECT_EQ(animator.GetInteger("states"), 3);
    EXPECT_TRUE(animator.GetBool("visible"));
    // The integer for the float parameter and the unknown trigger give one error each, with the
    // same text: a parameter of another type is reported as missing.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "has no parameter"), 2);
    EXPECT_TRUE(animator.HasParameter("Close"));
    EXPECT_FALSE(animator.HasParameter("Missing"));
}

TEST_F(AnimatorTest, IdentifiersReachTheSameParametersAsNames) {
    Animator& animator = Make();
    animator.SetFloat(NameToHash("speedUp"), 2.5f);
    animator.SetInteger(NameToHash("states"), 4);
    animator.SetFloat(NameToHash("states"), 1.0f);  // wrong type
    animator.SetInteger(NameToHash("Missing"), 1);
    // Name and type are right here, so infinity is refused with a message of its own, the count of
    // missing parameters stays at two and the 2.5 set before is kept.
    animator.SetFloat(NameToHash("speedUp"), std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(animator.GetFloat("speedUp"), 2.5f);
    EXPECT_EQ(animator.GetInteger("states"), 4);
    EXPECT_EQ(animator.GetInteger(NameToHash("states")), 4);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "has no parameter"), 2);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "refused value"), 1);
}

TEST_F(AnimatorTest, SwitchedOffWarningsSilenceUnknownNamesButNotRefusedNumbers) {
    Animator& animator = Make();
    animator.SetLogWarnings(false);
    // An unknown trigger, a wrong type and an unknown state must all pass without a line while
    // warnings are off.
    animator.SetTrigger("Missing");
    animator.SetInteger("speedUp", 7);
    animator.Play("Missing");
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Animator on"), 0);
    animator.SetFloat("speedUp", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(CountLogged(engine::LogType::Error, "refused value"), 1);
    EXPECT_FLOAT_EQ(animator.GetFloat("speedUp"), 0.0f);

    animator.SetLogWarnings(true);
    animator.Play("Missing");
    EXPECT_EQ(CountLogged(engine::LogType::Error, "has no state"), 1);
    // The constexpr makes the build fail if NameToHash cannot be evaluated at compile time. The
    // comparison also shows that playing an unknown state left Idle running.
    constexpr int kIdle = NameToHash("Idle");
    EXPECT_EQ(animator.CurrentStateInfo().shortNameHash, kIdle) << "a hash made at compile time";
}

TEST_F(AnimatorTest, StatesAndClipsCanBeLookedUp) {
    std::vector<std::string> poses;
    Animator& animator = Make(&poses);
    EXPECT_TRUE(animator.HasState(0, NameToHash("Close")));
    EXPECT_FALSE(animator.HasState(0, NameToHash("Missing")));
    // The states are found under index 0 and not under 1, even for a name that exists.
    EXPECT_FALSE(animator.HasState(1, NameToHash("Close")));
    std::vector<std::pair<std::string, float>> clips;
    for (const auto* clip : animator.Clips()) {
        clips.emplace_back(clip->name, clip->length);
    }
    EXPECT_THAT(clips, ::testing::ElementsAre(std::pair<std::string, float>{"Idle", 1.0f},
                                              std::pair<std::string, float>{"Open", 0.5f},
                                              std::pair<std::string, float>{"Close", 0.25f}));
    poses.clear();
    // The second argument is a share of the clip's length: half of 0.25 s starts Close at 0.125 s,
    // printed as 0.12 because an exact tie rounds to the even digit. The frame would lead to 0.375
    // s, so Close is posed at its end, 0.25, and Idle starts at 0 without the 0.125 s left over.
    animator.Play("Close", 0.5f);
    Step(0.25f);
    EXPECT_THAT(poses, ::testing::ElementsAre("Close@0.12", "Close@0.25", "Idle@0.00"));
}

}  // namespace

// Clip events: each is called once when the playhead reaches it, with the animator's object,
// at the end of a clip that plays once, and on every loop of a looping clip.
TEST_F(AnimatorTest, EventsAreCalledOnceWhenThePlayheadReachesThem) {
    std::vector<std::string> calls;
    auto record = [&calls](std::string label) {
        // The label is copied because it is a parameter of the outer lambda and gone by the time
        // the event is called, while `calls` outlives the frames run here.
        return [&calls, label](engine::SceneObject& root) {
            calls.push_back(fmt::format("{0}:{1}", label, root.Name()));
        };
    };
    AnimatorController controller = WindowController();
    controller.states[0].clip.events = {{0.5f, record("idle-half")}};
    controller.states[1].clip.events = {
        {0.0f, record("open-start")}, {0.25f, record("open-mid")}, {0.5f, record("open-end")}};
    auto& animator = Rt().CreateObject("Window").AddComponent<Animator>();
    animator.SetController(controller);

    RunFrames(3, 0.2f);  // Idle to 0.6
    EXPECT_THAT(calls, testing::ElementsAre("idle-half:Window"));
    // From 0.6 the playhead runs through the loop's end at 1.0 and on to 1.6, passing the
    // half-second mark of the second play.
    RunFrames(5, 0.2f);  // Idle to 1.6, through its loop
    EXPECT_THAT(calls, testing::ElementsAre("idle-half:Window", "idle-half:Window"));
    calls.clear();
    animator.SetTrigger("Open");
    // These three frames take Open to 0.2, to 0.4 and past its end at 0.5, so each one passes
    // exactly one event: at 0, 0.25 and 0.5.
    Step(0.2f);
    EXPECT_THAT(calls, testing::ElementsAre("open-start:Window"));
    Step(0.2f);
    EXPECT_THAT(calls, testing::ElementsAre("open-start:Window", "open-mid:Window"));
    Step(0.2f);
    EXPECT_THAT(calls,
                testing::ElementsAre("open-start:Window", "open-mid:Window", "open-end:Window"));
    // Idle plays again and reaches 0.4 in these two frames, short of its own event at 0.5, so it
    // adds no call to the count.
    RunFrames(2, 0.2f);
    EXPECT_EQ(calls.size(), 3u) << "the clip's end is passed once";
}

// An event that starts another state ends the old clip's events there, and one that destroys
// the object leaves the rest of the frame safe.
TEST_F(AnimatorTest, AnEventThatChangesTheStateEndsTheOldClipsEvents) {
    int later = 0;
    AnimatorController controller = WindowController();
    controller.states[1].clip.events = {{0.1f,
                                         [](engine::SceneObject& root) {
                                             root.GetComponent<Animator>()->Play("Close");
                                             root.OwningRuntime().Destroy(root);
                                         }},
                                        {0.2f, [&later](engine::SceneObject&) { ++later; }}};
    auto& object = Rt().CreateObject("Window");
    auto& animator = object.AddComponent<Animator>();
    animator.SetController(controller);
    animator.SetTrigger("Open");
    // `object` and `animator` must not be used after the frame that destroys them. The Ref turns
    // false once its object is gone, so it can still be asked.
    engine::Ref<engine::SceneObject> alive(&object);
    // One frame of 0.3 s spans both event times, 0.1 and 0.2, so the second event would be called
    // if the first did not end the clip's events.
    Step(0.3f);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(alive);
}
