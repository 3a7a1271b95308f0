/*
 * Runs spawns of reward icons in 10 ms frames and checks each icon's scale, flight and arrival,
 * and the moments at which the animator's commands fire. The fixture builds a canvas with a parent
 * for the icons, a wallet as their target and an inactive coin as the template; MakeAnimator wires
 * these up and records hits, move starts and completions. Run advances the test's own clock
 * together with the frames and samples the pool, and small helpers look values up in the samples.
 * That clock counts unscaled frame time, so it goes on while the game's time scale is zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "gui/rewards/reward_animator.h"
#include "gui/rewards/reward_fx.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using Vessmark::Gui::RewardAnimator;
using Vessmark::Gui::RewardFX;

// One frame of a spawn's run: the time since the spawn, and each pooled icon's scale and alpha.
struct Sample {
    // Read from the fixture's clock, so it counts from the spawn only if the test spawns while
    // that clock is at zero.
    double time = 0.0;
    std::vector<float> scales;
    std::vector<float> alphas;
};

// Holds one current animator at a time: Icon and Run read the pool of the one made last, so
// neither may be used once that animator has been destroyed.
class RewardAnimatorTest : public testing_support::UiFixture {
protected:
    static constexpr float kDt = 0.01f;
    // A command or a scale-in comes in the first frame that reaches its time.
    static constexpr double kSlack = 0.015;

    void SetUp() override {
        engine::SceneObject& canvas = MakeCanvas("Canvas");
        parent = &MakeRect(canvas, "Rewards", {0, 0}, {1080, 1920});
        wallet = &MakeRect(canvas, "Wallet", {900, 1800}, {100, 100});
        engine::SceneObject& coin = MakeImage(canvas, "Coin", {0, 0}, {80, 80}).Owner();
        coin.SetActive(false);
        prefab = &coin;
    }

    // Set up as a template's copy is: the fields first, then the object goes active.
    RewardAnimator& MakeAnimator(bool ignoreTimeScale = false) {
        engine::SceneObject& object = Rt().CreateObject("Animator");
        object.SetActive(false);
        auto& made = object.AddComponent<RewardAnimator>();
        made.ignoreTimeScale = ignoreTimeScale;
        made.rewardPrefab = prefab;
        made.rewardParent = parent;
        made.target = wallet;
        made.OnTargetHit.Connect([this] { ++hits; });
        // These two are subscriptions that must be disposed, so they are gathered in a group that
        // TearDown empties. The handlers note the clock, which Run has already moved to the end of
        // the current frame.
        subscriptions.Add(
            made.OnMoveAnimationStarted.Subscribe([this](auto) { moveStarts.push_back(now); }));
        subscriptions.Add(made.OnComplete.Subscribe([this](auto) { completions.push_back(now); }));
        object.SetActive(true);
        animator = &made;
        return made;
    }

    RewardFX& Icon(std::size_t i) const { return *animator->Pool().at(i).Get(); }

    // Runs `seconds` in frames of kDt, sampling every pooled icon after each frame.
    std::vector<Sample> Run(double seconds) {
        std::vector<Sample> samples;
        const double end = now + seconds;
        // Adding 0.01 repeatedly drifts by rounding; without the small margin a sum just short of
        // the end would run one frame too many.
        while (now < end - 1e-9) {
            // Advanced before the step, so that handlers called during the frame record the time
            // that frame reaches.
            now += kDt;
            Step(kDt);
            Sample sample{now, {}, {}};
            // The pool can grow during a run, so later samples may hold more icons than earlier
            // ones.
            for (const auto& icon : animator->Pool()) {
                sample.scales.push_back(icon->GetTransform().LocalScale().x);
                sample.alphas.push_back(icon->canvasGroup->Alpha());
            }
            samples.push_back(sample);
        }
        return samples;
    }
    // Gives -1 if the icon never grew. The icon must be in the pool from the first sample on,
    // otherwise the checked access throws.
    static double FirstGrowth(const std::vector<Sample>& samples, std::size_t icon) {
        for (const Sample& sample : samples) {
            if (sample.scales.at(icon) > 0.0f) {
                return sample.time;
            }
        }
        return -1.0;
    }
    // Takes the first sample at or after the given time. If the run was too short it returns NaN,
    // which fails a nearness check against any expected number.
    static float ScaleAt(const std::vector<Sample>& samples, std::size_t icon, double time) {
        for (const Sample& sample : samples) {
            if (sample.time >= time - 1e-9) {
                return sample.scales.at(icon);
            }
        }
        return NAN;
    }
    // Icons are placed in their parent's local space, so the wallet's world position is converted
    // before the two are compared.
    glm::vec3 WalletInParent() const { return parent->InverseTransformPoint(wallet->Position()); }

    void TearDown() override {
        // The recording handlers use this fixture's members, so they are detached before the base
        // class takes the scene down.
        subscriptions.Dispose();
        UiFixture::TearDown();
    }

    engine::ui::RectTransform* parent = nullptr;
    engine::ui::RectTransform* wallet = nullptr;
    engine::SceneObject* prefab = nullptr;
    RewardAnimator* animator = nullptr;
    engine::rx::DisposableGroup subscriptions;
    double now = 0.0;
    int hits = 0;
    std::vector<double> moveStarts;
    std::vector<double> completions;
};

TEST_F(RewardAnimatorTest, ThreeIconsGrowInTurnFlyToTheTargetAndTheCommandsComeOnTime) {
    struct Case {
        const char* name;
        bool ignoreTimeScale;
        float timeScale;
    };
    // An animator that ignores the time scale must keep the same timings in a frozen game as a
    // normal one does at scale 1, so both cases share the expected values.
    for (const Case c :
         {Case{"scaled time", false, 1.0f}, Case{"real time, frozen game", true, 0.0f}}) {
        SCOPED_TRACE(c.name);
        Rt().Clock().SetTimeScale(c.timeScale);
        RewardAnimator& rewards = MakeAnimator(c.ignoreTimeScale);
        // The clock and the records carry over from the previous case; they are cleared so that
        // times count from this spawn.
        now = 0.0;
        hits = 0;
        moveStarts.clear();
        completions.clear();

        rewards.SpawnReward(3);
        ASSERT_EQ(rewards.Pool().size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(Icon(i).isActive);
            EXPECT_EQ(Icon(i).GetTransform().LocalScale(), glm::vec3(0.0f));
            EXPECT_EQ(Icon(i).canvasGroup->Alpha(), 1.0f);
            // Icons are scattered by up to 0.5 units around the spawn point, here the origin; the
            // rest is allowance for float rounding.
            EXPECT_LE(glm::length(Icon(i).rectTransform->AnchoredPosition()), 0.5f + 1e-5f);
            EXPECT_FALSE(Icon(i).canvasGroup->BlocksRaycasts());
        }
        const std::vector<Sample> samples = Run(3.0);

        // The three starts are spread evenly over the first second, one third apart. The second is
        // due at 0.333 s and first reached by the frame at 0.34 s, which is within the slack.
        const double starts[] = {0.0, 1.0 / 3.0, 2.0 / 3.0};
        // Each later icon grows to 0.1 less than the one before it.
        const float grownTo[] = {1.8f, 1.7f, 1.6f};
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(FirstGrowth(samples, i), starts[i], kSlack);
            // After the 0.3 s scale-in, before the flight that begins 0.3 s of float later.
            EXPECT_NEAR(ScaleAt(samples, i, starts[i] + 0.45), grownTo[i], 1e-5f);
            // Arrived: at the target, back in the pool, invisible.
            EXPECT_FALSE(Icon(i).isActive);
            EXPECT_EQ(Icon(i).canvasGroup->Alpha(), 0.0f);
            const glm::vec3 at = Icon(i).GetTransform().LocalPosition();
            EXPECT_NEAR(glm::distance(at, WalletInParent()), 0.0f, 1e-3f);
        }
        EXPECT_EQ(hits, 3);
        // The commands belong to the whole spawn, not to single icons: three hits, but one move
        // start and one completion.
        ASSERT_EQ(moveStarts.size(), 1u);
        EXPECT_NEAR(moveStarts[0], 1.3, kSlack);
        ASSERT_EQ(completions.size(), 1u);
        EXPECT_NEAR(completions[0], 2.4, kSlack);
        Rt().Destroy(rewards.Owner());
        Step();
    }
}

TEST_F(RewardAnimatorTest, AFrozenGameHoldsAnAnimatorOnScaledTime) {
    Rt().Clock().SetTimeScale(0.0f);
    MakeAnimator().SpawnReward(2);
    const std::vector<Sample> samples = Run(3.0);
    // The icons are in the pool but never begin to grow, since the scaled time they wait for
    // stands still.
    EXPECT_EQ(samples.back().scales, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(moveStarts.empty() && completions.empty());
}

TEST_F(RewardAnimatorTest, ASecondSpawnTakesNoBusyIconAndFreeIconsAreReused) {
    RewardAnimator& rewards = MakeAnimator();
    rewards.SpawnReward(3);
    Run(0.5);
    rewards.SpawnReward(2, {100, 100});
    // At 0.5 s none of the first three has arrived, so none may be taken over; doing so would
    // break off its flight and lose a hit.
    ASSERT_EQ(rewards.Pool().size(), 5u) << "three busy icons, two new ones";
    EXPECT_TRUE(Icon(3).isActive && Icon(4).isActive);
    EXPECT_NEAR(glm::distance(Icon(3).rectTransform->AnchoredPosition(), glm::vec2(100, 100)), 0.0f,
                0.5f + 1e-5f);
    Run(3.0);
    EXPECT_EQ(hits, 5);
    // Each spawn completes on its own, even when two of them overlap.
    EXPECT_EQ(completions.size(), 2u);

    // Every icon is free again: a spawn of four takes the first four.
    rewards.SpawnReward(4);
    EXPECT_EQ(rewards.Pool().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Icon(i).isActive, i < 4) << i;
    }
    Run(3.0);

    // A spawn from a handler of the arrival: the arriving icon is still busy there.
    bool spawned = false;
    // Only the first arrival spawns again; without the flag each of the new icons would start five
    // more on arrival.
    rewards.OnTargetHit.Connect([&] {
        if (!spawned) {
            spawned = true;
            rewards.SpawnReward(5);
        }
    });
    hits = 0;
    rewards.SpawnReward(1);
    Run(4.0);
    // Five icons are pooled and one of them is still arriving, so four are free for a spawn of
    // five and one new icon is made.
    EXPECT_EQ(rewards.Pool().size(), 6u);
    // One hit from the outer spawn and five from the one started in the handler.
    EXPECT_EQ(hits, 6);
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
}

TEST_F(RewardAnimatorTest, LateIconsOfALongSpawnKeepASmallPositiveScale) {
    RewardAnimator& rewards = MakeAnimator();
    constexpr int kIcons = 22;
    rewards.rewardNumber = kIcons;
    // Called without a count, the spawn takes it from rewardNumber.
    rewards.SpawnReward();
    const std::vector<Sample> samples = Run(3.0);
    for (int i = 0; i < kIcons; ++i) {
        SCOPED_TRACE(i);
        // The starts share out spawnTime whatever the count, so with 22 icons the last begins at
        // 21/22 of it.
        const double start = rewards.spawnTime * i / kIcons;
        // Icon 17 reaches 1.8 - 1.7 = 0.1. From there on the plain formula would give zero and
        // then negative scales, -0.3 for icon 21, so the floor holds them at 0.1.
        const float expected = std::max(1.8f - 0.1f * static_cast<float>(i), 0.1f);
        EXPECT_NEAR(ScaleAt(samples, static_cast<std::size_t>(i), start + 0.45), expected, 1e-5f);
    }
    EXPECT_EQ(RewardAnimator::kMinIconScale, 0.1f);
    EXPECT_EQ(hits, kIcons);
}

TEST_F(RewardAnimatorTest, DisablingDropsThePendingCommandsWhileIconsInFlightArrive) {
    RewardAnimator& rewards = MakeAnimator();
    rewards.SpawnReward(3);
    Run(1.0);
    // The move command is due at about 1.3 s and completion at about 2.4 s, so both are still
    // pending at 1 s. The icons fly on without the animator being enabled and still report their
    // hits.
    rewards.SetEnabled(false);
    Run(2.0);
    EXPECT_TRUE(moveStarts.empty());
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(hits, 3);
}

TEST_F(RewardAnimatorTest, IconsWhoseAnimatorWasDestroyedResetAndRaiseNothing) {
    RewardAnimator& rewards = MakeAnimator();
    rewards.SpawnReward(3);
    // At 1 s the first icon flies, the second floats and the third still grows.
    Run(1.0);
    // A copy, taken before the animator goes, because the pool belongs to it.
    const std::vector<engine::Ref<RewardFX>> icons = rewards.Pool();
    Rt().Destroy(rewards.Owner());
    // Steps by hand, since Run would read the pool of the destroyed animator.
    for (int frame = 0; frame < 200; ++frame) {
        Step(kDt);
    }
    EXPECT_EQ(hits, 0);
    for (const engine::Ref<RewardFX>& icon : icons) {
        ASSERT_TRUE(icon) << "the icons live under their parent";
        EXPECT_FALSE(icon->isActive);
        EXPECT_EQ(icon->canvasGroup->Alpha(), 0.0f);
    }
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
    EXPECT_EQ(CountLogged(engine::LogType::Exception, ""), 0);
}

TEST_F(RewardAnimatorTest, TheWorldFormStartsAtAWorldPointAndFliesToTheGivenTargetAndOffset) {
    RewardAnimator& rewards = MakeAnimator();
    rewards.targetOffset = {-40, -20, 0};
    engine::ui::RectTransform& chest = MakeRect(parent->Owner(), "Chest", {100, 200}, {50, 50});
    const glm::vec3 from = parent->TransformPoint({500, 600, 0});
    // This form takes a world position and its own target, so the icons go to the chest although
    // the animator's target is still the wallet.
    rewards.SpawnReward(from, 2, chest);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_LE(glm::distance(Icon(i).GetTransform().Position(), from), 0.5f + 1e-4f);
    }
    const glm::vec3 startLocal = Icon(0).GetTransform().LocalPosition();
    // Grown by 0.3 s, floated up in the parent's space by floatDistance by 0.6 s; the flight's
    // in-cubic start has barely moved it then.
    Run(0.6);
    EXPECT_NEAR(Icon(0).GetTransform().LocalPosition().y, startLocal.y + 0.2f, 0.01f);
    EXPECT_NEAR(Icon(0).GetTransform().LocalPosition().x, startLocal.x, 0.01f);
    Run(2.4);
    // The offset is added in world space, before the conversion to the parent's local space.
    const glm::vec3 goal = parent->InverseTransformPoint(chest.Position() + rewards.targetOffset);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(glm::distance(Icon(i).GetTransform().LocalPosition(), goal), 0.0f, 1e-3f);
    }
    EXPECT_EQ(hits, 2);
}

TEST_F(RewardAnimatorTest, BadNumbersAreRefusedAndChangeNothing) {
    struct Case {
        const char* refused;
        std::function<void(RewardAnimator&)> spawn;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each entry sets one bad value and then spawns. NaN needs its own cases because it compares
    // false with everything, so a plain range check such as less than zero would let it through.
    // The offset is tried with the world form of the spawn.
    const Case cases[] = {
        {"spawnTime", [&](RewardAnimator& r) { r.spawnTime = nan, r.SpawnReward(3); }},
        {"scaleTime", [&](RewardAnimator& r) { r.scaleTime = inf, r.SpawnReward(3); }},
        {"floatTime", [](RewardAnimator& r) { r.floatTime = -0.1f, r.SpawnReward(3); }},
        {"startScale", [&](RewardAnimator& r) { r.startScale = nan, r.SpawnReward(3); }},
        {"icon count", [](RewardAnimator& r) { r.SpawnReward(-2); }},
        {"position", [&](RewardAnimator& r) { r.SpawnReward(3, glm::vec2(nan, 0)); }},
        {"targetOffset",
         [&](RewardAnimator& r) { r.targetOffset.x = inf, r.SpawnReward({}, 3, *r.target); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        RewardAnimator& rewards = MakeAnimator();
        // Clears the log so that exactly one refusal is counted for this case, not those of the
        // cases before it.
        ClearLogged();
        c.spawn(rewards);
        EXPECT_EQ(CountLogged(engine::LogType::Error, std::string("refused ") + c.refused), 1);
        EXPECT_TRUE(rewards.Pool().empty());
        Run(3.0);
        // A refused spawn schedules nothing, so no completion arrives later either.
        EXPECT_TRUE(completions.empty());
        Rt().Destroy(rewards.Owner());
    }
}

TEST_F(RewardAnimatorTest, MissingPartsAreReportedAndNothingBreaks) {
    RewardAnimator& rewards = MakeAnimator();
    rewards.rewardParent = nullptr;
    rewards.SpawnReward(2);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "no reward parent"), 1);
    // Each part is put back before the next is removed, so that each error has a single cause.
    rewards.rewardParent = parent;
    rewards.target = nullptr;
    rewards.SpawnReward(2);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "no target"), 1);
    rewards.target = wallet;
    rewards.rewardPrefab = nullptr;
    rewards.SpawnReward(2);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "no reward icon template"), 1);
    EXPECT_TRUE(rewards.Pool().empty());
    Run(3.0);
    EXPECT_EQ(hits, 0);
    // Without a parent or a target the spawn stops before it schedules anything; without a
    // template it still completes. Hence one completion from three calls.
    EXPECT_EQ(completions.size(), 1u) << "the spawn itself ran, with no icon to show";
}

}  // namespace
