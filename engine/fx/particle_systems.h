#pragma once

#include <vector>

namespace engine::fx {

class ParticleSystem;

// The active and enabled particle systems of a Runtime (Runtime::Service<ParticleSystems>()),
// in the order they were enabled; the renderer draws their particles.
class ParticleSystems {
public:
    const std::vector<ParticleSystem*>& All() const { return systems_; }
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);

private:
    std::vector<ParticleSystem*> systems_;
};

}  // namespace engine::fx
