/*
 * Drives a LegacyAnimation with two half-second clips that write each pose into the fixture's
 * list. It covers lookup by position and name, sampling a clip by hand, and playing one on scaled
 * time. The list shows both when a clip was posed and at which second.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/legacy_animation.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::anim::LegacyAnimation;

class LegacyAnimationTest : public testing_support::RuntimeFixture {
protected:
    LegacyAnimation& Make() {
        auto& animation = Rt().CreateObject("Panel").AddComponent<LegacyAnimation>();
        for (const char* name : {"Open", "Close"}) {
            // Only the pointer to the name is captured, which is enough because string literals
            // live as long as the program.
            animation.AddClip({name, 0.5f, false, [this, name](engine::SceneObject&, float s) {
                                   poses.push_back(fmt::format("{0}@{1:.2f}", name, s));
                               }});
        }
        return animation;
    }
    std::vector<std::string> poses;
};

TEST_F(LegacyAnimationTest, ClipsByOrderAndName) {
    LegacyAnimation& animation = Make();
    EXPECT_EQ(animation.ClipCount(), 2u);
    EXPECT_EQ(animation.ClipAt(1)->clip.name, "Close");
    EXPECT_EQ(animation.ClipAt(2), nullptr);
    // Positions outside the range, negative ones included, give null and not an error.
    EXPECT_EQ(animation.ClipAt(-1), nullptr);
    EXPECT_EQ(animation.Clip("Open"), animation.ClipAt(0));
    EXPECT_EQ(animation.Clip("Missing"), nullptr);
    EXPECT_FALSE(animation.Play("Missing"));
}

TEST_F(LegacyAnimationTest, SamplingAClipByHandLeavesItStill) {
    LegacyAnimation& animation = Make();
    engine::anim::ClipState& clip = *animation.Clip("Open");
    clip.SetNormalizedTime(0.5f);
    clip.enabled = true;
    clip.weight = 1.0f;
    animation.Sample();
    // Sample has posed the clip once at 0.5 of 0.5 s. Switched off before the frames run, it is
    // neither advanced nor posed again.
    clip.enabled = false;
    RunFrames(3);
    EXPECT_THAT(poses, ::testing::ElementsAre("Open@0.25"));
    EXPECT_FLOAT_EQ(clip.NormalizedTime(), 0.5f);
}

TEST_F(LegacyAnimationTest, PlayedClipAdvancesOnScaledTimeAndStopsAtItsEnd) {
    LegacyAnimation& animation = Make();
    ASSERT_TRUE(animation.Play("Close"));
    Step(0.2f);
    Rt().Clock().SetTimeScale(0.0f);
    Step(0.2f);
    Rt().Clock().SetTimeScale(1.0f);
    Step(0.4f);
    // The stopped step poses 0.20 once more. The last one would reach 0.2 + 0.4 = 0.6 s, but the
    // clip is held at its length of 0.5 s and stops.
    EXPECT_THAT(poses,
                ::testing::ElementsAre("Close@0.00", "Close@0.20", "Close@0.20", "Close@0.50"));
    EXPECT_FALSE(animation.IsPlaying("Close"));
}

}  // namespace
