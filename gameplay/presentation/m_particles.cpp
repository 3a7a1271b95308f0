/*
 * Spawns pooled particle effects and schedules their end. An effect call takes its template from
 * the core configuration, finds a parent, spawns through the pool and hands the instance to Play,
 * which either starts the stop and despawn timers or gives it back at once. The services are
 * resolved at initialization, and the level reference is refreshed by LevelLoaded, so effects
 * placed under the level or its grid need a level load to have been announced first.
 */
#include "gameplay/presentation/m_particles.h"

#include <fmt/format.h>

#include "app/config/m_config.h"
#include "app/data/m_data.h"
#include "app/game/m_game.h"
#include "app/levels/c_level_data.h"
#include "app/levels/m_world.h"
#include "app/rate_us/m_rate_us.h"
#include "common/managers/managers.h"
#include "common/pool/mpool.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/fx/particle_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/grid/c_battle_grid.h"
#include "gui/mgui.h"

using Vessmark::Common::Managers;

namespace {

const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

engine::Task<> MParticles::ManagerInitialization() {
    _game = co_await Managers::ResolveAsync<MGame>();
    _world = co_await Managers::ResolveAsync<MWorld>();
    _data = co_await Managers::ResolveAsync<MData>();
    _rateUs = co_await Managers::ResolveAsync<MRateUs>();
    _gui = co_await Managers::ResolveAsync<Vessmark::Gui::MGui>();
    _config = co_await Managers::ResolveAsync<MConfig>();
    _pool = co_await Managers::ResolveAsync<Vessmark::Common::MPool>();
    if (_world) {
        // The event's flag is ignored: whatever it says, lvl takes what CurrentLevel holds at that
        // moment, null included.
        _world->LevelLoaded.Subscribe([this](bool) { lvl = _world->CurrentLevel.Value(); })
            .AddTo(LifetimeDisposables);
    }
}

void MParticles::FX_Hit(glm::vec3 pos) {
    // The draw comes before the checks, so a call takes one number from the runtime's generator
    // even when no effect is placed. Moving it behind them would shift the later draws.
    const float jitter = OwningRuntime().Rand().Range(-kHitJitter, kHitJitter);
    // The level is tested first and the test stops there, so a call without a level writes one
    // error line and not a second one about the configuration.
    if (engine::Transform* root = LevelRoot("FX_Hit"); root != nullptr && Core() != nullptr) {
        SpawnAt(Core()->FX_Hit, "FX_Hit", pos + glm::vec3(0.0f, jitter, 0.0f), *root);
    }
}

void MParticles::FX_HitLaserSword(glm::vec3 pos) {
    const float jitter = OwningRuntime().Rand().Range(-kHitJitter, kHitJitter);
    if (engine::Transform* root = LevelRoot("FX_HitLaserSword");
        root != nullptr && Core() != nullptr) {
        SpawnAt(Core()->FX_HitLaserSword, "FX_HitLaserSword", pos + glm::vec3(0.0f, jitter, 0.0f),
                *root);
    }
}

void MParticles::FX_ExplosionFlareGun(engine::Transform& tr) {
    if (engine::Transform* root = LevelRoot("FX_ExplosionFlareGun");
        root != nullptr && Core() != nullptr) {
        SpawnAt(Core()->FX_ExplosionFlareGun, "FX_ExplosionFlareGun", tr.Position(), *root);
    }
}

void MParticles::FX_GetWeapon(engine::Transform& tr) {
    if (Core() != nullptr) {
        // The parent is the given transform itself, so this effect needs no loaded level and moves
        // along with its target.
        SpawnAt(Core()->FX_GetWeapon, "FX_GetWeapon", tr.Position() + glm::vec3(0.0f, 0.1f, 0.0f),
                tr);
    }
}

void MParticles::FX_UiWeaponUpgrade(engine::Transform& tr) {
    engine::Logger& log = OwningRuntime().Log();
    CBattleGrid* grid = lvl ? lvl->grid.Get() : nullptr;
    engine::Transform* container = grid != nullptr ? grid->FxContainer.Get() : nullptr;
    if (container == nullptr) {
        log.Error("[MParticles] FX_UiWeaponUpgrade: no level, grid or FxContainer; no effect");
        return;
    }
    const engine::Template* effect =
        Core() != nullptr ? Core()->FX_UiWeaponUpgrade.FindTemplate() : nullptr;
    // Without a core configuration two error lines appear: one from Core() and this one.
    if (effect == nullptr || !_pool) {
        log.Error("[MParticles] FX_UiWeaponUpgrade: no template or pool; no effect");
        return;
    }
    // This Spawn overload takes the parent first and then a position local to it, while SpawnAt
    // passes a world position before the parent, hence the conversion. For an unrotated, unscaled
    // container at (10, 0, 0), a target at (12, 3, 0) gives (2, 3, 0).
    const glm::vec3 local = container->InverseTransformPoint(tr.Position());
    if (engine::Transform* spawned = _pool->Spawn(effect->Root(), *container, local, kIdentity)) {
        Play(*spawned, "FX_UiWeaponUpgrade");
    }
}

const CoreConfig* MParticles::Core() const {
    const CoreConfig* core = _config ? _config->Core() : nullptr;
    if (core == nullptr) {
        OwningRuntime().Log().Error("[MParticles] There is no core configuration; no effect");
    }
    return core;
}

engine::Transform* MParticles::LevelRoot(const char* effect) const {
    engine::Transform* root = lvl ? lvl->tr.Get() : nullptr;
    if (root == nullptr) {
        OwningRuntime().Log().Error(fmt::format("[MParticles] {}: no level; no effect", effect));
    }
    return root;
}

void MParticles::SpawnAt(const AssetReference& effect, const char* name, glm::vec3 position,
                         engine::Transform& parent) {
    const engine::Template* found = effect.FindTemplate();
    if (found == nullptr || !_pool) {
        OwningRuntime().Log().Error(
            fmt::format("[MParticles] {}: no template or pool; no effect", name));
        return;
    }
    if (engine::Transform* spawned = _pool->Spawn(found->Root(), position, kIdentity, parent)) {
        Play(*spawned, name);
    }
}

void MParticles::Play(engine::Transform& spawned, const char* name) {
    // Only the root is searched; a particle system on a child does not count, as the timers need
    // one component whose duration and play count stand for the whole effect.
    if (auto* fx = spawned.Owner().GetComponent<engine::fx::ParticleSystem>()) {
        StopInMainDuration(*fx);
        return;
    }
    OwningRuntime().Log().Error(
        fmt::format("[MParticles] {}: \"{}\" has no particle system on its root; despawned", name,
                    spawned.Owner().Name()));
    // No timer has been started for this instance, so nothing else here would give it back to the
    // pool.
    _pool->Despawn(spawned);
}

void MParticles::StopInMainDuration(engine::fx::ParticleSystem& fx) {
    engine::Runtime& runtime = OwningRuntime();
    const float duration = fx.main.duration;
    const engine::Ref<engine::fx::ParticleSystem> handle(&fx);
    // The effect must already be playing when this is read: if its count rose afterwards, both
    // callbacks would take it for another play and do nothing. If play 4 is despawned early and
    // the instance returns as play 5, the timers of play 4 find 5 and leave it alone.
    const std::uint64_t play = fx.PlayCount();
    // Each call acts only on the play it was started for: a despawned and respawned effect is
    // a new play, and a destroyed one reads null.
    auto samePlay = [handle, play] { return handle && handle->PlayCount() == play; };
    // Both delays count from this moment, not one from the end of the other: a main duration of
    // 1.5 s stops the effect at 1.5 s and despawns it at 1.6 s.
    engine::tween::CallAfter(runtime, duration,
                             [handle, samePlay] {
                                 if (samePlay()) {
                                     handle->Stop();
                                 }
                             })
        .WithUnscaledTime()
        .TiedTo(fx.Owner());
    // The callback gets its own reference to the pool instead of capturing this, so it does not
    // depend on the manager still existing when it fires.
    engine::Ref<Vessmark::Common::MPool> pool = _pool;
    engine::tween::CallAfter(runtime, duration + kDespawnAfterStop,
                             [handle, samePlay, pool] {
                                 if (samePlay() && pool) {
                                     pool->Despawn(*handle);
                                 }
                             })
        .WithUnscaledTime()
        .TiedTo(fx.Owner());
}

void MParticles::SetPSColors(engine::Transform& fx, engine::Color color) {
    for (auto* system : fx.Owner().GetComponentsInChildren<engine::fx::ParticleSystem>(true)) {
        system->main.startColor = color;
    }
}
