/*
 * Subscribes to a unit's animation commands and writes the matching animator parameters through
 * static helpers, so the system keeps no state of its own. A command goes through SetAnimState,
 * which resets the blends before setting one; an attack then adds its special blend on top.
 */
#include "gameplay/battle/s_recruit_anim.h"

#include "common/u/u.h"
#include "gameplay/battle/c_weapon.h"

namespace {

constexpr int kIdle = 0;
constexpr int kRun = 1;
constexpr int kAttack = 2;
constexpr int kWin = 3;
constexpr int kDie = 4;

}  // namespace

void SRecruitAnim::OnComponentRegistered(CRecruit& r) {
    CRecruit* unit = &r;
    r.IdleAnim.Subscribe([unit](auto) { SetAnimState(*unit, U::Anim::idleBlend, kIdle); })
        .AddTo(r.LifetimeDisposables);
    r.RunAnim.Subscribe([unit](auto) { SetAnimState(*unit, U::Anim::runBlend, kRun); })
        .AddTo(r.LifetimeDisposables);
    r.AttackAnim
        .Subscribe([unit](auto) {
            // Has to come first, because it sets the special attack blends to 0 and would wipe
            // what SetSpecialAttack writes.
            SetAnimState(*unit, U::Anim::attackBlend, kAttack);
            SetSpecialAttack(*unit);
        })
        .AddTo(r.LifetimeDisposables);
    r.WinAnim.Subscribe([unit](auto) { SetAnimState(*unit, U::Anim::winBlend, kWin); })
        .AddTo(r.LifetimeDisposables);
    r.Die.Subscribe([unit](auto) { SetAnimState(*unit, U::Anim::dieBlend, kDie); })
        .AddTo(r.LifetimeDisposables);
}

float SRecruitAnim::GetTypeCoef(const CRecruit& r) {
    const UnitStats& stats = r.Stats();
    // Level is tested before type, so a level 0 record marked melee still gives the unarmed 0.
    if (stats.lvl == 0) {
        return 0.0f;
    }
    switch (stats.type) {
        case EWeaponType::melee:
            return 1.0f;
        case EWeaponType::range:
            return 2.0f;
        default:
            return 0.0f;
    }
}

void SRecruitAnim::SetAnimState(CRecruit& r, int blend, int state) {
    engine::anim::Animator* anim = r.anim.Get();
    if (anim == nullptr) {
        return;
    }
    // Clearing the lot keeps the last state's blend from lingering: a melee unit going from run to
    // attack ends with runBlend 0, attackBlend 1 and states 2.
    for (int each : {U::Anim::idleBlend, U::Anim::runBlend, U::Anim::attackBlend, U::Anim::winBlend,
                     U::Anim::dieBlend, U::Anim::atkMeleeBlend, U::Anim::atkRangeBlend}) {
        anim->SetFloat(each, 0.0f);
    }
    anim->SetInteger(U::Anim::states, state);
    anim->SetFloat(blend, GetTypeCoef(r));
}

// Expects an animator; SetSpecialAttack checks for one before calling.
void SRecruitAnim::SetAtkAnimState(CRecruit& r, int blend, float value) {
    engine::anim::Animator* anim = r.anim.Get();
    anim->SetFloat(U::Anim::atkMeleeBlend, 0.0f);
    anim->SetFloat(U::Anim::atkRangeBlend, 0.0f);
    anim->SetFloat(blend, value);
}

// Goes by the weapon shown, not by the statistics. Melee level 2 sets the melee blend to 1, range
// levels 2 and 5 set the range blend to 1 and 2; other weapons keep the zeros from SetAnimState.
void SRecruitAnim::SetSpecialAttack(CRecruit& r) {
    const CWeapon* weapon = r.curWeapon.Get();
    if (weapon == nullptr || !r.anim) {
        return;
    }
    if (weapon->type == EWeaponType::melee && weapon->level == 2) {
        SetAtkAnimState(r, U::Anim::atkMeleeBlend, 1.0f);
    } else if (weapon->type == EWeaponType::range && weapon->level == 2) {
        SetAtkAnimState(r, U::Anim::atkRangeBlend, 1.0f);
    } else if (weapon->type == EWeaponType::range && weapon->level == 5) {
        SetAtkAnimState(r, U::Anim::atkRangeBlend, 2.0f);
    }
}
