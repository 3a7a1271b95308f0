/*
 * Lists particle systems by unowned pointer; adding one twice keeps its first place, and removing
 * an unlisted one does nothing.
 */
#include "engine/fx/particle_systems.h"

#include <algorithm>

namespace engine::fx {

void ParticleSystems::Add(ParticleSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) {
        systems_.push_back(&system);
    }
}

void ParticleSystems::Remove(ParticleSystem& system) {
    std::erase(systems_, &system);
}

}  // namespace engine::fx
