#pragma once

#include "engine/core/ref.h"

class CLevelData;
class CoreConfig;
class CRecruit;
class MParticles;
namespace Vessmark::Common {
class MPool;
}

// What a unit shows of the battle: its health bar's fade, the effect of a melee hit and the
// floating text of the money a hit earned. Each is skipped when what it needs is missing.
class RecruitPresentation {
public:
    static constexpr float kHitTextRise = 1.5f;
    static constexpr float kHpBarFadeSeconds = 0.2f;

    void Set(CoreConfig* core, engine::Ref<MParticles> particles,
             engine::Ref<Vessmark::Common::MPool> pool) {
        core_ = core;
        particles_ = std::move(particles);
        pool_ = std::move(pool);
    }

    // Fades the unit's health bar to `value` over `time` seconds of unscaled time (at once for
    // 0); any fade of it still running is ended first.
    void HpBarFade(CRecruit& r, float value, float time) const;
    // Shows the bar when the configuration says so, once the weapons have arrived.
    void ShowHpBar(CRecruit& r) const;
    // The hit effect of the unit's weapon on its target: a spark at the point a ray from the
    // unit towards its target meets the first unit, the laser sword's for a level-5 melee
    // weapon, a rocket's explosion at the target. Only for weapons that may show hit effects.
    void FxHit(CRecruit& r) const;
    // The money `value` rising from the unit's target, under the level root, when the
    // configuration shows hit money.
    void SpawnFloatingHitText(CRecruit& r, float value, CLevelData* lvl) const;

private:
    void MeleeHitFx(CRecruit& r, int weaponLevel) const;

    CoreConfig* core_ = nullptr;
    engine::Ref<MParticles> particles_;
    engine::Ref<Vessmark::Common::MPool> pool_;
};
