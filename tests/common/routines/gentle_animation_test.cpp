/*
 * Plays clips through GentleAnimation frame by frame to check its poses, progress and finish
 * callbacks, then checks which host runs static coroutines. The first fixture puts an "open" and a
 * "close" clip on a LegacyAnimation and adds GentleAnimation to the same object. Posing "open"
 * appends its time to a shared list, so the tests can count the frames shown. They advance by
 * steps of one animation frame, which keeps the expected counts exact. The coroutine test needs no
 * clips and depends on the order of Run and Init.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/routines/animation_extensions.h"
#include "common/routines/coroutine_manager.h"
#include "common/routines/gentle_animation.h"
#include "engine/anim/legacy_animation.h"
#include "engine/async/frame_waits.h"
#include "tests/support/runtime_fixture.h"

namespace {

using Vessmark::Common::AnimationExtensions;
using Vessmark::Common::CoroutineExtention;
using Vessmark::Common::CoroutineManager;
using Vessmark::Common::GentleAnimation;

class GentleAnimationTest : public testing_support::RuntimeFixture {
protected:
    GentleAnimationTest() {
        engine::SceneObject& object = Rt().CreateObject("Panel");
        auto& legacy = object.AddComponent<engine::anim::LegacyAnimation>();
        // The pose callback captures this, so the clip must not be posed after the fixture is
        // gone. Clip order matters too: "open" takes index 0 and "close" index 1.
        engine::anim::AnimationClip open{
            "open", 0.5f, false,
            [this](engine::SceneObject&, float seconds) { posed.push_back(seconds); }};
        legacy.AddClip(open);
        legacy.AddClip({"close", 0.2f, false, nullptr});
        animation = &object.AddComponent<GentleAnimation>();
    }

    // Frames of exactly one animation frame of real time.
    void StepFrames(int count) { RunFrames(count, GentleAnimation::_cFpsFrameRate); }

    GentleAnimation* animation = nullptr;
    std::vector<float> posed;
};

TEST_F(GentleAnimationTest, AHalfSecondClipShowsSixteenFramesOnRealTimeThenFinishes) {
    // A time scale of zero stops scaled time, so the clip can advance below only if it follows
    // real time.
    Rt().Clock().SetTimeScale(0.0f);
    std::vector<std::string> finished;
    animation->Play("open", [&](std::string_view name) { finished.emplace_back(name); });
    // Half a second gives 15 frame intervals, or 1/30 second each. Play shows frame 0 at once, so
    // one pose exists before any step.
    EXPECT_EQ(animation->FramesCount(), 15);
    EXPECT_EQ(posed.size(), 1u);
    StepFrames(15);
    // Frames 0 to 15 make 16 poses, the last at the full 0.5 seconds. Finishing takes one more
    // step, so the final pose stays up for a frame.
    EXPECT_EQ(posed.size(), 16u);
    EXPECT_NEAR(posed.back(), 0.5f, 1e-5f);
    EXPECT_TRUE(finished.empty());
    StepFrames(1);
    EXPECT_THAT(finished, ::testing::ElementsAre("open"));
    EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(GentleAnimationTest, APercentCallbackFiresOnceWhenItsFrameIsShown) {
    int fired = 0;
    animation->Play("open");
    // Half of 15 frames is 7.5, so frame 7 is too early and frame 8 is the first to reach the
    // share.
    animation->SetOnPercentPlayed([&](std::string_view) { ++fired; }, 0.5f);
    StepFrames(7);
    EXPECT_EQ(fired, 0);
    StepFrames(1);
    EXPECT_EQ(animation->CurrentFrame(), 8);
    EXPECT_EQ(fired, 1);
    StepFrames(10);
    EXPECT_EQ(fired, 1);
}

TEST_F(GentleAnimationTest, MissingClipsFinishAtOnceAndStopCallsNothing) {
    std::vector<std::string> finished;
    animation->Play("missing", [&](std::string_view name) { finished.emplace_back(name); });
    animation->PlayClipByIndex(5, [&](std::string_view name) { finished.emplace_back(name); });
    // Both failed lookups call the finish callback before Play returns, with an empty name instead
    // of the requested one.
    EXPECT_THAT(finished, ::testing::ElementsAre("", ""));
    animation->PlayClipByIndex(1, [&](std::string_view name) { finished.emplace_back(name); });
    animation->Stop();
    // Twenty frames far exceed the 0.2 second clip, so a finish callback that survived Stop would
    // have added a third entry.
    StepFrames(20);
    EXPECT_EQ(finished.size(), 2u);
}

TEST_F(GentleAnimationTest, ClipsAreFoundByPosition) {
    auto& legacy = *animation->Owner().GetComponent<engine::anim::LegacyAnimation>();
    EXPECT_EQ(AnimationExtensions::GetClipByIndex(legacy, 1)->clip.name, "close");
    EXPECT_EQ(AnimationExtensions::GetClipByIndex(legacy, -1), nullptr);
    EXPECT_EQ(AnimationExtensions::GetClipByIndex(legacy, 2), nullptr);
    EXPECT_FALSE(AnimationExtensions::PlayClipByIndex(legacy, 3));
    EXPECT_TRUE(AnimationExtensions::PlayClipByIndex(legacy, 0));
    EXPECT_TRUE(AnimationExtensions::IsPlayingByIndex(legacy, 0));
}

class CoroutineManagerTest : public testing_support::RuntimeFixture {};

TEST_F(CoroutineManagerTest, RoutinesRunOnThePersistentHostOnceItExists) {
    int steps = 0;
    // The routine counts before it waits, so starting it adds one step and each later frame adds
    // another. It holds steps by reference and must not run after the test body ends.
    const auto counting = [&]() -> engine::Task<> {
        while (true) {
            ++steps;
            co_await engine::NextFrame();
        }
    };
    // Without a host, Run returns a handle that is not running and logs an error. The body never
    // starts, which is why steps is still 0 before the next Run.
    EXPECT_FALSE(CoroutineExtention::Run(counting).IsRunning());
    EXPECT_EQ(CountLogged(engine::LogType::Error, "routine host"), 1);
    CoroutineManager::Init();
    CoroutineManager::Init();
    ASSERT_NE(CoroutineManager::Instance(), nullptr);
    engine::RoutineHandle handle = CoroutineExtention::Run(counting);
    EXPECT_EQ(steps, 1);
    RunFrames(3);
    // One step at the start plus three frames gives 4, and the count must stay there after Stop.
    EXPECT_EQ(steps, 4);
    CoroutineExtention::Stop(handle);
    RunFrames(3);
    EXPECT_EQ(steps, 4);
}

}  // namespace
