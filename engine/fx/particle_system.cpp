/*
 * Simulates one object's particles and feeds in new ones over a timed cycle. Enabling the object
 * registers the system and plays it; each update then calls Simulate, which ages, moves and
 * removes particles before it calls Emit, so new ones are first seen at age 0 where they start.
 * Play resets the cycle state that Simulate advances.
 */
#include "engine/fx/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/fx/particle_systems.h"

namespace engine::fx {

void ParticleSystem::OnObjectCreated() {
    particles_.reserve(static_cast<std::size_t>(std::max(main.maxParticles, 0)));
}

void ParticleSystem::OnObjectEnabled() {
    OwningRuntime().Service<ParticleSystems>().Add(*this);
    Play();
}

void ParticleSystem::OnObjectDisabled() {
    OwningRuntime().Service<ParticleSystems>().Remove(*this);
}

void ParticleSystem::OnObjectUpdate() {
    Simulate(OwningRuntime().Clock().DeltaTime());
}

void ParticleSystem::Play() {
    ++playCount_;
    particles_.clear();
    emitting_ = true;
    time_ = 0.0f;
    rateCarry_ = 0.0f;
    nextBurst_ = 0;
    // Simulate stops at the first burst not yet due, so they must be in time order; bursts changed
    // later are not sorted until the next Play.
    std::sort(bursts.begin(), bursts.end(),
              [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
}

void ParticleSystem::Stop() {
    emitting_ = false;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (emitting_ || !particles_.empty()) {
        return true;
    }
    if (!withChildren) {
        return false;
    }
    for (const ParticleSystem* child : Owner().GetComponentsInChildren<ParticleSystem>()) {
        if (child != this && child->IsAlive(false)) {
            return true;
        }
    }
    return false;
}

void ParticleSystem::Simulate(float deltaTime) {
    if (!std::isfinite(deltaTime) || deltaTime <= 0.0f) {
        return;
    }
    const glm::vec3 gravity{0.0f, -main.gravity, 0.0f};
    for (Particle& particle : particles_) {
        particle.age += deltaTime;
        particle.velocity += gravity * deltaTime;
        particle.position += particle.velocity * deltaTime;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) {
        return;
    }
    const float duration = std::max(main.duration, 0.0f);
    float remaining = deltaTime;
    // A long frame may end a cycle and, when looping, begin the next.
    while (emitting_ && remaining > 0.0f) {
        // With a looping duration of 1, a deltaTime of 2.5 runs as steps of 1, 1 and 0.5, and each
        // cycle fires its own bursts.
        const float step = std::min(remaining, std::max(duration - time_, 0.0f));
        time_ += step;
        remaining -= step;
        // Fractions carry over: at 10 a second, a step of 0.25 owes 2.5, so 2 are emitted and 0.5
        // waits; the next such step owes 3.
        rateCarry_ += std::max(rateOverTime, 0.0f) * step;
        const int fromRate = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(fromRate);
        int count = fromRate;
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_) {
            count += std::max(bursts[nextBurst_].count, 0);
            ++nextBurst_;
        }
        Emit(count);
        if (time_ >= duration) {
            // A zero duration ends emission even when looping, since its steps use up no time and
            // the loop would not finish.
            if (!main.looping || duration <= 0.0f) {
                emitting_ = false;
            } else {
                time_ = 0.0f;
                nextBurst_ = 0;
            }
        }
    }
}

void ParticleSystem::Emit(int count) {
    Random& random = OwningRuntime().Rand();
    const glm::vec3 origin = GetTransform().Position();
    // What exceeds the limit is dropped, not owed: with 60 live of 64, a count of 10 adds 4.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < main.maxParticles; ++i) {
        glm::vec3 direction = random.InsideUnitSphere();
        // Keeps y at 0.1 or more, so normalize never gets a zero vector.
        direction.y = std::abs(direction.y) + 0.1f;
        Particle particle;
        particle.position = origin;
        particle.velocity = glm::normalize(direction) * main.startSpeed;
        particle.lifetime = std::max(main.startLifetime, 0.0f);
        particle.size = main.startSize;
        particle.color = main.startColor;
        particles_.push_back(particle);
    }
}

}  // namespace engine::fx
