/*
 * Steps particle systems through hand-counted frames and checks their clock, their particle count
 * and whether they still emit or live. MakeSystem returns a system on a deactivated object, a test
 * adjusts its fields, and SetActive(true) then starts the cycle. From there Step and RunFrames
 * advance the runtime's clock, so the expected counts follow from the burst, the rate and the
 * particle lifetime.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/particle_systems.h"
#include "tests/support/runtime_fixture.h"

namespace {

class ParticleSystemTest : public testing_support::RuntimeFixture {
protected:
    // A system of `duration` seconds with a burst of 10 at its start and 20 a second after,
    // each particle living 0.5 s.
    engine::fx::ParticleSystem& MakeSystem(engine::SceneObject& object, float duration,
                                           bool looping = false) {
        // Deactivated before the component is added, so that the fields are set before the system
        // first plays. The caller has to activate the object.
        object.SetActive(false);
        auto& system = object.AddComponent<engine::fx::ParticleSystem>();
        system.main.duration = duration;
        system.main.looping = looping;
        system.main.startLifetime = 0.5f;
        system.main.maxParticles = 100;
        system.rateOverTime = 20.0f;
        system.bursts = {{0.0f, 10}};
        return system;
    }
};

TEST_F(ParticleSystemTest, ACycleEmitsItsBurstAndRateThenItsParticlesRunOut) {
    engine::SceneObject& object = Rt().CreateObject("Sparks");
    engine::fx::ParticleSystem& system = MakeSystem(object, 1.0f);
    object.SetActive(true);
    EXPECT_TRUE(system.IsEmitting());
    Step(0.1f);
    EXPECT_EQ(system.Particles().size(), 12u) << "the burst and 0.1 s of the rate";
    // With the first step this makes ten frames of 0.1 s, the whole 1 s duration.
    RunFrames(9, 0.1f);
    EXPECT_NEAR(system.Time(), 1.0f, 1e-5f);
    EXPECT_FALSE(system.IsEmitting()) << "a cycle that does not loop ends emission";
    EXPECT_TRUE(system.IsAlive());
    // The youngest particles date from 1.0 s at the latest, so another 0.5 s uses up their
    // lifetime.
    RunFrames(5, 0.1f);
    EXPECT_TRUE(system.Particles().empty());
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, StopEndsEmissionWhileLiveParticlesRunOut) {
    engine::SceneObject& object = Rt().CreateObject("Sparks");
    engine::fx::ParticleSystem& system = MakeSystem(object, 5.0f, true);
    object.SetActive(true);
    Step(0.2f);
    const std::size_t live = system.Particles().size();
    system.Stop();
    // The oldest particles are now 0.4 s old, short of their 0.5 s, so the count must not move.
    // The two steps further down take them past it.
    Step(0.2f);
    EXPECT_EQ(system.Particles().size(), live) << "no new particles, the old ones live on";
    EXPECT_TRUE(system.IsAlive());
    RunFrames(2, 0.2f);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, EachActivationPlaysFromTheStartWithNothingLeftOver) {
    engine::SceneObject& object = Rt().CreateObject("Sparks");
    engine::fx::ParticleSystem& system = MakeSystem(object, 1.0f);
    object.SetActive(true);
    RunFrames(3, 0.1f);
    object.SetActive(false);
    EXPECT_TRUE(Rt().Service<engine::fx::ParticleSystems>().All().empty());
    object.SetActive(true);
    // Checked before a frame runs, so the reset cannot be left to the next update.
    EXPECT_TRUE(system.Particles().empty());
    EXPECT_EQ(system.Time(), 0.0f);
    Step(0.1f);
    EXPECT_EQ(system.Particles().size(), 12u) << "the burst plays again";
}

TEST_F(ParticleSystemTest, ItRunsOnScaledTimeAndMovesWithGravity) {
    engine::SceneObject& object = Rt().CreateObject("Sparks");
    object.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    engine::fx::ParticleSystem& system = MakeSystem(object, 1.0f);
    system.rateOverTime = 0.0f;
    system.main.startSpeed = 0.0f;
    system.main.gravity = 10.0f;
    object.SetActive(true);
    Rt().Clock().SetTimeScale(0.0f);
    // No time passes in these frames, so even the burst due at time 0 has to wait.
    RunFrames(5, 0.1f);
    EXPECT_EQ(system.Time(), 0.0f);
    EXPECT_TRUE(system.Particles().empty());
    Rt().Clock().SetTimeScale(1.0f);
    Step(0.1f);
    ASSERT_EQ(system.Particles().size(), 10u);
    Step(0.1f);
    const engine::fx::Particle& particle = system.Particles().front();
    // The step that emits a particle does not move it. The next one gives -10 * 0.1 = -1 of
    // velocity, and the position then moves by that new velocity: -1 * 0.1 = -0.1.
    EXPECT_NEAR(particle.velocity.y, -1.0f, 1e-5f);
    EXPECT_NEAR(particle.position.y, 2.0f - 0.1f, 1e-5f);
    EXPECT_EQ(particle.position.x, 1.0f);
}

TEST_F(ParticleSystemTest, AliveCountsTheSystemsUnderIt) {
    engine::SceneObject& root = Rt().CreateObject("Root");
    engine::fx::ParticleSystem& parent = MakeSystem(root, 0.0f);
    parent.bursts.clear();
    engine::SceneObject& child = root.CreateChild("Child");
    engine::fx::ParticleSystem& sparks = MakeSystem(child, 1.0f);
    child.SetActive(true);
    // The child was marked active under an inactive root, so both systems start here.
    root.SetActive(true);
    Step(0.1f);
    EXPECT_FALSE(parent.IsEmitting()) << "a cycle of 0 s ends at once";
    EXPECT_FALSE(parent.IsAlive(false));
    EXPECT_TRUE(parent.IsAlive());
    sparks.Stop();
    // Six frames are 0.6 s, longer than the 0.5 s the last sparks can live.
    RunFrames(6, 0.1f);
    EXPECT_FALSE(parent.IsAlive());
}

}  // namespace
