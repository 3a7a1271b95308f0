/*
 * Turns moments of the battle into what is seen around a unit, reading the unit's weapon and
 * target at the time of the call. FxHit splits by weapon: melee casts a ray to find the contact
 * point, the rest goes by projectile kind. The configuration, particles and pool come from Set;
 * without them the effects and the text are skipped, while ShowHpBar without a configuration fades
 * the bar out.
 */
#include "gameplay/battle/recruit_presentation.h"

#include <fmt/format.h>

#include <glm/gtc/quaternion.hpp>
#include <stdexcept>

#include "app/config/core_config.h"
#include "app/levels/c_level_data.h"
#include "common/misc/current_runtime.h"
#include "common/pool/mpool.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "gameplay/battle/c_recruit.h"
#include "gameplay/battle/c_weapon.h"
#include "gameplay/presentation/c_floating_text.h"
#include "gameplay/presentation/c_health_bar_view.h"
#include "gameplay/presentation/hit_money_text.h"
#include "gameplay/presentation/m_particles.h"

namespace {

// Raises both ends of the melee ray equally, so the ray keeps the slope between the two units'
// origins.
constexpr float kRayHeight = 0.5f;
constexpr float kRayLength = 1000.0f;
constexpr int kLaserSwordLevel = 5;

}  // namespace

void RecruitPresentation::HpBarFade(CRecruit& r, float value, float time) const {
    CHealthBarView* bar = r.healthBar.Get();
    engine::ui::CanvasGroup* group = bar != nullptr ? bar->CanvasGroup.Get() : nullptr;
    if (group == nullptr) {
        return;
    }
    // Comes before the immediate case too, or a fade still running would overwrite the alpha set
    // there.
    engine::tween::KillTweensOf(*group);
    if (time <= 0.0f) {
        group->SetAlpha(value);
        return;
    }
    engine::tween::FadeTo(*group, value, time).WithUnscaledTime();
}

// Also hides the bar: with hpShow off the fade runs to 0.
void RecruitPresentation::ShowHpBar(CRecruit& r) const {
    HpBarFade(r, core_ != nullptr && core_->hpShow ? 1.0f : 0.0f, kHpBarFadeSeconds);
}

void RecruitPresentation::FxHit(CRecruit& r) const {
    CWeapon* weapon = r.curWeapon.Get();
    CRecruit* target = r.target.Value().Get();
    if (weapon == nullptr || !weapon->canSpawnHitFx || target == nullptr || !particles_) {
        return;
    }
    // The weapon type is tested first, so bulletType plays no part for melee.
    if (weapon->type == EWeaponType::melee) {
        MeleeHitFx(r, weapon->level);
        return;
    }
    switch (weapon->bulletType) {
        case EProjectile::rocket:
            particles_->FX_ExplosionFlareGun(target->GetTransform());
            return;
        case EProjectile::arrow:
        case EProjectile::bullet:
        case EProjectile::chakram:
        case EProjectile::none:
            return;
    }
    // Reached when bulletType holds a value that no case names; without a default case the
    // compiler can warn about a kind left out.
    throw std::out_of_range("bulletType");
}

// Must be called with a live target and particles_ set, as both are dereferenced here; FxHit
// checks them first.
void RecruitPresentation::MeleeHitFx(CRecruit& r, int weaponLevel) const {
    CRecruit& target = *r.target.Value();
    engine::Runtime& runtime = r.OwningRuntime();
    const glm::vec3 lift{0.0f, kRayHeight, 0.0f};
    const glm::vec3 from = r.GetTransform().Position() + lift;
    const glm::vec3 to = target.GetTransform().Position() + lift;
    // Two units on the same point would give the ray no direction.
    if (from == to) {
        return;
    }
    // The mask takes in both layers, so a unit standing between the two can supply the point
    // instead of the target.
    const unsigned mask = runtime.LayerNames().GetMask("player", "enemy");
    const auto hit =
        engine::physics::PhysicsWorld::Of(runtime).Raycast(from, to - from, kRayLength, mask);
    if (!hit) {
        return;
    }
    // Levels 1 to 4 give the plain hit, level 5 the laser sword's, and other levels show nothing.
    if (weaponLevel >= 1 && weaponLevel < kLaserSwordLevel) {
        particles_->FX_Hit(hit->point);
    } else if (weaponLevel == kLaserSwordLevel) {
        particles_->FX_HitLaserSword(hit->point);
    }
}

void RecruitPresentation::SpawnFloatingHitText(CRecruit& r, float value, CLevelData* lvl) const {
    if (core_ == nullptr || !core_->hitMoneyShow) {
        return;
    }
    CRecruit* target = r.target.Value().Get();
    engine::Transform* root = lvl != nullptr ? lvl->tr.Get() : nullptr;
    const engine::Template* text = core_->FloatingTextPref.FindTemplate();
    if (target == nullptr || root == nullptr || text == nullptr || !pool_) {
        return;
    }
    // Placed above the target but parented to the level root, so the target's movement does not
    // carry the text along.
    engine::Transform* spawned = pool_->Spawn(
        text->Root(), target->GetTransform().Position() + glm::vec3(0, kHitTextRise, 0),
        glm::quat(1, 0, 0, 0), *root);
    if (spawned == nullptr) {
        return;
    }
    auto* floating = spawned->Owner().GetComponent<CFloatingText>();
    if (floating == nullptr || !floating->txt) {
        r.OwningRuntime().Log().Error(
            fmt::format("[SRecruit] The hit text \"{}\" has no CFloatingText with a text",
                        spawned->Owner().Name()));
        return;
    }
    floating->txt->SetText(HitMoneyText(value));
}
