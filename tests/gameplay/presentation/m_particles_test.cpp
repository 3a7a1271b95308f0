/*
 * Follows effects from their spawn out of the pool to their return, using templates registered by
 * the tests. UseHitEffect() points the config at such a template, FX_Hit() plays it, and
 * LastSpawned() finds the instance under the current level. The tests then advance unscaled time
 * to just before and after the moments of stop and despawn. The remaining ones cover reuse while
 * older calls are pending, calls that cannot be carried out, and a level destroyed while effects
 * are running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/config/core_config.h"
#include "common/pool/mpool.h"
#include "engine/core/resources.h"
#include "engine/fx/particle_system.h"
#include "engine/pool/spawn_pool.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/presentation/c_floating_text.h"
#include "gameplay/presentation/m_particles.h"
#include "tests/gameplay/battle/battle_fixture.h"

namespace gameplay_test {
namespace {

// Half of the 0.1 s between stop and despawn, so a check can fall between the two.
constexpr float kStep = 0.05f;

class MParticlesTest : public BattleFixture {
protected:
    void SetUp() override {
        // The base has to run first, because it creates the world that the pointers below are
        // taken from.
        BattleFixture::SetUp();
        particles = world->particles;
        pool = world->pool->SpawnPool();
    }

    // Registers an effect template of `duration` seconds under "Test/<name>" and makes FX_Hit
    // use it.
    const engine::SceneObject& UseHitEffect(const std::string& name, float duration,
                                            bool withSystem = true) {
        auto effect = std::make_unique<engine::Template>(name);
        if (withSystem) {
            auto& system = effect->Root().AddComponent<engine::fx::ParticleSystem>();
            system.main.duration = duration;
            system.bursts = {{0.0f, 3}};
        }
        const std::string path = "Test/" + name;
        Rt().Assets().Register(path, std::move(effect));
        world->config->Core()->FX_Hit.path = path;
        return Rt().Assets().Load<engine::Template>(path)->Root();
    }
    // Matches by the start of the name, since an instance's name may continue after the
    // template's. Inactive children are skipped and the last match wins; the result is null when
    // there is none. Only the level's direct children are searched, so instances resting in the
    // pool are not found.
    engine::SceneObject* LastSpawned(const engine::SceneObject& root) {
        engine::SceneObject* found = nullptr;
        for (engine::SceneObject* object : LevelRoot().Owner().Children()) {
            if (object->Name().rfind(root.Name(), 0) == 0 && object->ActiveSelf()) {
                found = object;
            }
        }
        return found;
    }
    // Looked up at each call and not stored, because loading again replaces the level.
    engine::Transform& LevelRoot() { return *world->world->CurrentLevel.Value()->tr; }
    // Runs frames of kStep until `seconds` of unscaled time have passed since `start`.
    void RunUntilTime(double start, double seconds) {
        // The small tolerance keeps rounding from adding a whole extra step when the sum of steps
        // falls just short of the target.
        while (Now() - start < seconds - 1e-6) {
            Step(kStep);
        }
    }

    MParticles* particles = nullptr;
    engine::SpawnPool* pool = nullptr;
};

TEST_F(MParticlesTest, AnEffectStopsAfterItsDurationAndGoesBack01Later) {
    Load(0);
    struct Case {
        float duration;
        float timeScale;
    };
    // The rows at time scale 0 must behave like those at 1, which shows that stop and despawn run
    // on unscaled time. A duration of 0 has no playing phase to check.
    const Case cases[] = {{0.0f, 1.0f}, {0.0f, 0.0f}, {1.5f, 1.0f}, {1.5f, 0.0f}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " s at time scale " << c.timeScale);
        const engine::SceneObject& root =
            UseHitEffect("Effect" + std::to_string(++index), c.duration);
        Rt().Clock().SetTimeScale(c.timeScale);
        particles->FX_Hit({1, 0, 2});
        engine::SceneObject* effect = LastSpawned(root);
        ASSERT_NE(effect, nullptr);
        auto* system = effect->GetComponent<engine::fx::ParticleSystem>();
        const double start = Now();
        if (c.duration > 0.0f) {
            // For a duration of 1.5 s the checks fall at 1.45 s, still emitting, at 1.55 s,
            // stopped but still spawned, and at 1.65 s, back in the pool.
            RunUntilTime(start, c.duration - kStep);
            EXPECT_TRUE(system->IsEmitting()) << "still playing just before its duration";
        }
        RunUntilTime(start, c.duration + kStep);
        EXPECT_FALSE(system->IsEmitting()) << "stopped at its duration";
        EXPECT_TRUE(pool->IsSpawned(effect->GetTransform()));
        RunUntilTime(start, c.duration + 0.1 + kStep);
        EXPECT_FALSE(pool->IsSpawned(effect->GetTransform())) << "despawned 0.1 s later";
        EXPECT_EQ(effect->GetTransform().Parent(), &pool->GetTransform());
        EXPECT_FALSE(effect->ActiveSelf());
        // The clock is shared by the rows, so the scale is put back before the next one.
        Rt().Clock().SetTimeScale(1.0f);
    }
}

TEST_F(MParticlesTest, TheHitJitterIsDrawnBeforeTheSpawnAndStaysWithinItsRange) {
    Load(0);
    const engine::SceneObject& root = UseHitEffect("Spark", 1.0f);
    for (int i = 0; i < 20; ++i) {
        Rt().Rand().Seed(static_cast<std::uint32_t>(i));
        engine::Random same;
        same.Seed(static_cast<std::uint32_t>(i));
        // The twin generator makes the jitter its first draw. If spawning drew a number first, the
        // height compared below would not match.
        const float jitter = same.Range(-MParticles::kHitJitter, MParticles::kHitJitter);
        particles->FX_Hit({1, 2, 3});
        engine::SceneObject* effect = LastSpawned(root);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->GetTransform().Parent(), &LevelRoot());
        const glm::vec3 at = effect->GetTransform().Position();
        EXPECT_NEAR(at.y, 2.0f + jitter, 1e-5f);
        EXPECT_LE(std::abs(at.y - 2.0f), MParticles::kHitJitter + 1e-5f);
        EXPECT_EQ(at.x, 1.0f);
        // The instance is removed before the next round, so LastSpawned() finds the new one and
        // the pool cannot hand this one out again.
        Rt().Destroy(*effect);
        Step(kStep);
    }
}

TEST_F(MParticlesTest, AReusedEffectReplaysUntouchedByAnOlderPendingCall) {
    Load(0);
    const engine::SceneObject& root = UseHitEffect("Spark", 1.5f);
    particles->FX_Hit({0, 0, 0});
    engine::SceneObject* first = LastSpawned(root);
    ASSERT_NE(first, nullptr);
    const double start = Now();
    RunUntilTime(start, 0.5);
    // Given back by hand at 0.5 s, while the first play's stop at 1.5 s and despawn at 1.6 s are
    // still to come.
    world->pool->Despawn(*first);
    particles->FX_Hit({0, 0, 0});
    engine::SceneObject* second = LastSpawned(root);
    // It must be the same object, otherwise the older pending calls would have nothing to disturb
    // and the test would prove nothing.
    ASSERT_EQ(second, first) << "the kept instance is handed out again";
    auto* system = second->GetComponent<engine::fx::ParticleSystem>();
    // At 1.65 s both calls of the first play are past. The second play began at 0.5 s, so it emits
    // until 2.0 s and goes back at 2.1 s, which the last check at 2.15 s confirms.
    RunUntilTime(start, 1.5 + 0.1 + kStep);
    EXPECT_TRUE(system->IsEmitting()) << "the first play's stop left the second alone";
    EXPECT_TRUE(pool->IsSpawned(second->GetTransform()));
    RunUntilTime(start, 0.5 + 1.5 + 0.1 + kStep);
    EXPECT_FALSE(pool->IsSpawned(second->GetTransform()));
}

TEST_F(MParticlesTest, CallsThatCannotPlaceTheirEffectSayWhyAndSpawnNothing) {
    // Nothing has been loaded yet, so there is no level to place the effect in.
    const engine::SceneObject& root = UseHitEffect("Spark", 1.0f);
    particles->FX_Hit({0, 0, 0});
    EXPECT_EQ(CountLogged(engine::LogType::Error, "FX_Hit: no level"), 1);
    EXPECT_EQ(pool->SpawnedCount(root), 0);

    Load(0);
    const engine::SceneObject& bare = UseHitEffect("Bare", 1.0f, false);
    particles->FX_Hit({0, 0, 0});
    EXPECT_EQ(CountLogged(engine::LogType::Error, "has no particle system on its root"), 1);
    EXPECT_EQ(pool->SpawnedCount(bare), 0);
    // The refusal comes after the instance was taken from the pool, so it has to be returned;
    // otherwise it would stay counted as spawned.
    EXPECT_EQ(pool->DespawnedCount(bare), 1) << "given back to the pool";

    world->config->Core()->FX_Hit.path = "Test/Missing";
    particles->FX_Hit({0, 0, 0});
    EXPECT_EQ(CountLogged(engine::LogType::Error, "FX_Hit: no template"), 1);

    // The level is loaded but the grid has not been shown, so this call lacks its container.
    particles->FX_UiWeaponUpgrade(LevelRoot());
    EXPECT_EQ(CountLogged(engine::LogType::Error, "no level, grid or FxContainer"), 1);
}

TEST_F(MParticlesTest, TheGridEffectSitsAtTheItemsPlaceInTheContainerWhateverItsTemplatesPose) {
    Load(0);
    world->ShowGrid();
    RunFrames(2, kTick);
    engine::SceneObject& containerObject = Rt().CreateObject("Fx");
    auto& container = containerObject.ReplaceTransform<engine::ui::RectTransform>();
    // The container's offset and scale both enter the result: the item at (140, 70) lies (40, 20)
    // away, which is (20, 10) in the container's own units at scale 2.
    container.SetPosition({100, 50, 0});
    container.SetLocalScale(glm::vec3(2.0f));
    world->grid->FxContainer = &container;
    engine::SceneObject& item = Rt().CreateObject("Item");
    item.GetTransform().SetPosition({140, 70, 0});

    const engine::SceneObject& root = UseHitEffect("Upgrade", 0.5f);
    engine::Template* effect = Rt().Assets().Load<engine::Template>("Test/Upgrade");
    // The template gets a conspicuous position and rotation, so any part of its pose that reached
    // the instance would show in the checks below.
    effect->Root().GetTransform().SetPosition({9, 9, 9});
    effect->Root().GetTransform().SetEulerAngles({0, 90, 0});
    // UseHitEffect() sets the path of FX_Hit, so the upgrade effect has to be pointed at the same
    // template separately.
    world->config->Core()->FX_UiWeaponUpgrade.path = "Test/Upgrade";
    particles->FX_UiWeaponUpgrade(item.GetTransform());

    ASSERT_EQ(pool->SpawnedCount(root), 1);
    engine::SceneObject& spawned = container.Owner().Child(0);
    EXPECT_EQ(spawned.GetTransform().LocalPosition(), glm::vec3(20, 10, 0));
    EXPECT_EQ(spawned.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(MParticlesTest,
       ALevelDestroyedWithTextsAndEffectsInFlightLeavesThePoolCountingOnlyLiveOnes) {
    Load(0);
    const engine::SceneObject& root = UseHitEffect("Spark", 1.5f);
    const engine::SceneObject& text =
        Rt().Assets().Load<engine::Template>("Gui/FloatingText")->Root();
    for (int i = 0; i < 3; ++i) {
        particles->FX_Hit({0, 1, 0});
        // The texts go straight through the pool to the level, so two kinds of pooled objects are
        // in flight when it is destroyed.
        world->pool->Spawn(text, {0, 2, 0}, glm::quat(1, 0, 0, 0), LevelRoot());
    }
    RunFrames(3, kTick);
    EXPECT_EQ(pool->SpawnedCount(root), 3);
    EXPECT_EQ(pool->SpawnedCount(text), 3);

    Load(0);  // the old level goes, with everything under it
    // Two seconds go past the effects' stop at 1.5 s and their despawn at 1.6 s, so the pending
    // calls come due after their objects have been destroyed.
    RunUntilTime(Now(), 2.0);
    EXPECT_EQ(pool->SpawnedCount(root), 0);
    // The instances were destroyed with the level and not returned, so they may count neither as
    // spawned nor as waiting for reuse.
    EXPECT_EQ(pool->DespawnedCount(root), 0);
    EXPECT_EQ(pool->SpawnedCount(text), 0);
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);

    // A new effect must be a live object; handing out one of the destroyed instances would fail
    // here.
    particles->FX_Hit({0, 1, 0});
    engine::SceneObject* next = LastSpawned(root);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsAlive());
    EXPECT_EQ(pool->SpawnedCount(root), 1);
}

}  // namespace
}  // namespace gameplay_test
