#pragma once

#include <glm/vec3.hpp>

#include "common/managers/manager.h"
#include "engine/core/color.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
namespace fx {
class ParticleSystem;
}
}  // namespace engine
struct AssetReference;
class CLevelData;
class CoreConfig;
class MConfig;
class MData;
class MGame;
class MRateUs;
class MWorld;
namespace Vessmark::Common {
class MPool;
}
namespace Vessmark::Gui {
class MGui;
}

// Plays the one-shot particle effects of the core configuration from the effect pool: each is
// stopped when its main duration has passed and given back to the pool 0.1 s later, both on
// unscaled time. A call that cannot place its effect (no level, no template, a template without
// a particle system on its root) writes an error line and plays nothing.
class MParticles final : public Vessmark::Common::Manager<MParticles> {
public:
    static constexpr float kHitJitter = 0.3f;
    static constexpr float kDespawnAfterStop = 0.1f;

    // At `pos` raised or lowered by up to kHitJitter, under the level root.
    void FX_Hit(glm::vec3 pos);
    void FX_HitLaserSword(glm::vec3 pos);
    // At `tr`'s position, under the level root.
    void FX_ExplosionFlareGun(engine::Transform& tr);
    // At `tr`'s position raised by 0.1, under `tr`.
    void FX_GetWeapon(engine::Transform& tr);
    // At `tr`'s position in the grid's effect container, under it with the identity rotation.
    void FX_UiWeaponUpgrade(engine::Transform& tr);

    // Stops `fx` after its main duration and despawns it 0.1 s later; a later spawn of the same
    // instance is left alone, and a destroyed one is skipped.
    void StopInMainDuration(engine::fx::ParticleSystem& fx);
    // The start colour of every particle system in `fx` and under it.
    static void SetPSColors(engine::Transform& fx, engine::Color color);

protected:
    engine::Task<> ManagerInitialization() override;

private:
    // Null after an error line.
    const CoreConfig* Core() const;
    // The level root, or null after an error line naming `effect`.
    engine::Transform* LevelRoot(const char* effect) const;
    void SpawnAt(const AssetReference& effect, const char* name, glm::vec3 position,
                 engine::Transform& parent);
    // Hands the spawned effect to StopInMainDuration, or despawns one with no particle system.
    void Play(engine::Transform& spawned, const char* name);

    engine::Ref<MGame> _game;
    engine::Ref<MWorld> _world;
    engine::Ref<MData> _data;
    engine::Ref<MRateUs> _rateUs;
    engine::Ref<Vessmark::Gui::MGui> _gui;
    engine::Ref<MConfig> _config;
    engine::Ref<Vessmark::Common::MPool> _pool;
    // Weak: the next load destroys the old level before it announces the new one.
    engine::Ref<CLevelData> lvl;
};
