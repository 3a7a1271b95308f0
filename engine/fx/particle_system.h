#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"

namespace engine::fx {

// What a particle system emits and for how long.
struct ParticleMainModule {
    // One cycle of emission, in seconds (0 or more).
    float duration = 1.0f;
    // Starts a new cycle when one ends, instead of ending emission.
    bool looping = false;
    // Every new particle's life in seconds, speed in units a second, size (the side of its
    // quad) and colour.
    float startLifetime = 0.5f;
    float startSpeed = 3.0f;
    float startSize = 0.25f;
    Color startColor = Color::White();
    // Acceleration downwards, in units a second squared.
    float gravity = 0.0f;
    // Live particles above this are not emitted.
    int maxParticles = 64;
};

// Particles all at once at a time of the cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 1;
};

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 0.0f;
    float size = 0.0f;
    Color color;
};

// A one-object particle emitter, simulated on scaled time with the Runtime's random numbers.
// Particles start at the object's world position in a random direction of the upper half
// sphere and live in world space. Each activation of the object plays from time 0 with no
// particles left from before; Stop ends emission while the live particles run out.
class ParticleSystem final : public Behaviour {
public:
    ParticleMainModule main;
    // Particles a second while emitting.
    float rateOverTime = 0.0f;
    std::vector<ParticleBurst> bursts;

    // Starts a cycle from time 0 with no particles; activating the object plays too.
    void Play();
    // How many times it has played: a caller that remembers it can tell a later play apart.
    std::uint64_t PlayCount() const { return playCount_; }
    // Emits no more; live particles go on to the end of their life.
    void Stop();
    bool IsEmitting() const { return emitting_; }
    // Emitting or with live particles, this system or (with `withChildren`) one under it.
    bool IsAlive(bool withChildren = true) const;
    // Seconds of the current cycle.
    float Time() const { return time_; }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Advances by `deltaTime` seconds: ages and moves the particles, then emits.
    void Simulate(float deltaTime);

protected:
    void OnObjectCreated() override;
    void OnObjectEnabled() override;
    void OnObjectDisabled() override;
    void OnObjectUpdate() override;

private:
    void Emit(int count);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float time_ = 0.0f;
    // Emission owed by the rate but not yet whole particles.
    float rateCarry_ = 0.0f;
    std::size_t nextBurst_ = 0;
    std::uint64_t playCount_ = 0;
};

}  // namespace engine::fx
