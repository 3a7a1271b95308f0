/*
 * Runs each unit through a loop of chasing and attacking, built from reactive subscriptions,
 * delayed calls and a per-frame check. A new target makes the unit wait out its current attack
 * cycle, then ChaseStep brings it within reach and fires StartAttackTarget, which begins a
 * self-rescheduling attack timer. An attack queues a delayed Hit, whose damage lowers the target's
 * curHp; at zero the target leaves its list and announces Die, and its attackers pick another
 * target. The fight's state lives on the CRecruit, while the level and battle container are held
 * here and shared by the units.
 */
#include "gameplay/battle/s_recruit.h"

#include <algorithm>
#include <cstddef>

#include <glm/geometric.hpp>

#include "app/config/asset_reference.h"
#include "app/config/m_config.h"
#include "app/data/m_data.h"
#include "app/levels/c_level_data.h"
#include "app/levels/m_world.h"
#include "common/managers/managers.h"
#include "common/pool/mpool.h"
#include "common/u/u.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/rx/filtering.h"
#include "engine/rx/pipe.h"
#include "engine/tween/tweens.h"
#include "gameplay/battle/battle_rules.h"
#include "gameplay/battle/c_battle_container.h"
#include "gameplay/battle/c_bullet.h"
#include "gameplay/battle/c_ragdoll.h"
#include "gameplay/battle/c_weapon.h"
#include "gameplay/battle/target_choice.h"
#include "gameplay/presentation/m_particles.h"

using Vessmark::Common::Managers;

namespace {

// Room for a unit's projectiles from its registration: one flies per attack cycle, two when a
// flight outlasts the cycle.
constexpr std::size_t kBulletsReserved = 2;

// The shortest attack cycle: a cycle of no time would attack in every tween update.
constexpr float kShortestAttackCycle = 0.05f;
constexpr float kHitBlinkSeconds = 0.06f;
// Room for the hits a unit has in flight at once: a ranged hit may outlast a cycle, so a few are
// pending together. Reserved at registration, the battle's frames never grow the list.
constexpr std::size_t kPendingHitsReserved = 4;

// A dead unit is deactivated, not destroyed, by OnRecruitDeath, so a pointer to it can still be
// non-null; the activity test tells it apart.
bool Alive(const CRecruit* unit) {
    return unit != nullptr && unit->Owner().ActiveInHierarchy();
}

}  // namespace

engine::Task<> SRecruit::OnSystemEnable() {
    engine::Ref<MConfig> config = co_await Managers::ResolveAsync<MConfig>();
    // Without a config _core stays null, and later code copes with that: blink colours take fixed
    // values, and projectiles and ragdolls are not spawned.
    _core = config ? config->Core() : nullptr;
    _mWorld = co_await Managers::ResolveAsync<MWorld>();
    _data = co_await Managers::ResolveAsync<MData>();
    engine::Ref<MParticles> particles = co_await Managers::ResolveAsync<MParticles>();
    engine::Ref<Vessmark::Common::MPool> pool =
        co_await Managers::ResolveAsync<Vessmark::Common::MPool>();
    presentation_.Set(_core, particles, pool);
}

void SRecruit::OnComponentRegistered(CRecruit& r) {
    // Kept on the system rather than the unit, so each registration replaces the level and
    // container used for the other units as well.
    lvl = _mWorld ? _mWorld->CurrentLevel.Value() : nullptr;
    battleContainer = lvl ? lvl->battleContainer : nullptr;
    r.pendingHits.reserve(kPendingHitsReserved);
    r.bullets.reserve(kBulletsReserved);
    // Runs before the subscriptions below, so that whatever they show or hide comes after this
    // hidden, idle starting state.
    Init(r);
    CRecruit* unit = &r;
    if (CBattleContainer* bc = battleContainer.Get()) {
        (bc->FightStarted | engine::rx::Where([](bool started) { return started; }))
            .Subscribe([this, unit](bool) { OnRecruitFightStarted(*unit); })
            .AddTo(r.LifetimeDisposables);
    }
    r.stats.Subscribe([this, unit](const UnitStats*) { OnRecruitStatsChanged(*unit); })
        .AddTo(r.LifetimeDisposables);
    r.ShowWeapon.Subscribe([this, unit](auto) { OnRecruitShowWeapon(*unit); })
        .AddTo(r.LifetimeDisposables);
    if (CBattleContainer* bc = battleContainer.Get()) {
        bc->WeaponsReceived.Subscribe([this, unit](auto) { presentation_.ShowHpBar(*unit); })
            .AddTo(r.LifetimeDisposables);
    }
    r.StartAttackTarget.Subscribe([this, unit](auto) { OnRecruitStartAttack(*unit); })
        .AddTo(r.LifetimeDisposables);
    r.target
        .Subscribe([this, unit](const engine::Ref<CRecruit>&) { OnRecruitTargetChanged(*unit); })
        .AddTo(r.LifetimeDisposables);
}

void SRecruit::OnComponentUnregistered(CRecruit& r) {
    // KillTweens covers neither the wait before a chase nor the blink, so both are killed
    // separately below.
    KillTweens(r);
    r.waitingNextTween.Kill();
    r.blinkTween.Kill();
    r.countingDownAttack = false;
}

void SRecruit::OnSystemUpdate() {
    const float dt = OwningRuntime().Clock().DeltaTime();
    for (CRecruit* r : AffectedComponents()) {
        if (r->countingDownAttack) {
            // Held at zero, because RunToAttackSub uses what is left as a delay: 0.01 left and a
            // frame of 0.016 give 0, not -0.006.
            r->inAttackDuration = std::max(0.0f, r->inAttackDuration - dt);
        }
        if (r->runToTarget) {
            ChaseStep(*r);
        }
    }
}

void SRecruit::Init(CRecruit& r) {
    r.IdleAnim.Execute({});
    presentation_.HpBarFade(r, 0.0f, 0.0f);
    // Weapons start hidden; InitWeapon later shows the one that fits the unit's statistics.
    for (const engine::Ref<CWeapon>& weapon : r.weapons) {
        if (weapon) {
            weapon->Owner().SetActive(false);
        }
    }
}

void SRecruit::OnRecruitStatsChanged(CRecruit& r) {
    InitUnit(r);
    if (r.Stats().type == EWeaponType::range) {
        MakeSpareBullets(r);
    }
    // An enemy shows its weapon as soon as it has statistics; a player's unit waits for the
    // ShowWeapon command.
    if (r.side == ESide::enemy) {
        r.IdleAnim.Execute({});
        InitWeapon(r);
    }
}

void SRecruit::InitUnit(CRecruit& r) {
    const UnitStats& stats = r.Stats();
    // New statistics also restore full health. OnRecruitDeath is not subscribed until the fight
    // starts, so values set before then cannot kill the unit.
    r.curHp = static_cast<float>(stats.health);
    if (r.agent) {
        r.agent->SetSpeed(stats.walkSpeed);
    }
    // Multiplied, not set: a player unit ends at its template's scale times both records'.
    if (r.bodyTr) {
        // A body at scale 1.0 given records of 1.2 and then 1.5 ends at 1.8.
        r.bodyTr->SetLocalScale(r.bodyTr->LocalScale() * stats.scale);
    }
}

void SRecruit::InitWeapon(CRecruit& r) {
    const UnitStats& stats = r.Stats();
    // Level 0 means unarmed: no weapon is looked up, and curWeapon is left as it was.
    if (stats.lvl == 0) {
        return;
    }
    // Cleared first, so that a failed search leaves null. A ranged unit then fires without a
    // projectile, and RangedHitDelay takes the flight times of a default CWeapon.
    r.curWeapon = nullptr;
    for (const engine::Ref<CWeapon>& weapon : r.weapons) {
        // Type and level must both match, and the first match in the list wins.
        if (weapon && weapon->type == stats.type && weapon->level == stats.lvl) {
            r.curWeapon = weapon;
            weapon->Owner().SetActive(true);
            return;
        }
    }
}

void SRecruit::OnRecruitShowWeapon(CRecruit& r) {
    InitWeapon(r);
    if (r.bodyTr) {
        engine::tween::PunchScale(*r.bodyTr, glm::vec3(0.05f), 0.35f, 1, 1.0f);
    }
}

void SRecruit::OnRecruitFightStarted(CRecruit& r) {
    CRecruit* unit = &r;
    // Subscribed at the start of the fight together with the death check, so hits pay and deaths
    // count from then on. In the check, Skip(1) passes over the first health value, and only a
    // later one at or below zero is a death.
    r.MoneyForHit.Subscribe([this, unit](float value) { OnRecruitMoneyForHit(*unit, value); })
        .AddTo(r.LifetimeDisposables);
    (r.curHp | engine::rx::Skip(1) | engine::rx::Where([](float hp) { return hp <= 0.0f; }))
        .Subscribe([this, unit](float) { OnRecruitDeath(*unit); })
        .AddTo(r.LifetimeDisposables);
}

void SRecruit::OnRecruitTargetChanged(CRecruit& r) {
    CRecruit* target = r.target.Value().Get();
    // With no living target the unit stands down. The remaining cycle time is zeroed, so a later
    // target is chased without delay.
    if (!Alive(target)) {
        r.IdleAnim.Execute({});
        r.isFighting = false;
        r.inAttackDuration = 0.0f;
        KillTweens(r);
        return;
    }
    CRecruit* unit = &r;
    // The old subscription goes first, so that only the death of the current target makes this
    // unit look for another.
    r.targetDisp.Dispose();
    r.targetDisp = target->Die.Subscribe([this, unit](auto) { OnRecruitTargetDied(*unit); });
    switch (r.Stats().type) {
        case EWeaponType::melee:
        case EWeaponType::range:
            // Both armed types approach in the same way; they differ only in their attackRange
            // and, in SetAttack, in how the hit is timed.
            RunToAttackSub(r);
            break;
        case EWeaponType::none:
            break;
        default:
            OwningRuntime().Log().Format(engine::LogType::Error,
                                         "[SRecruit] Unit \"{0}\" has the unknown weapon type {1}",
                                         r.Owner().Name(), static_cast<int>(r.Stats().type));
            break;
    }
}

void SRecruit::RunToAttackSub(CRecruit& r) {
    // A wait begun for an earlier target is dropped, leaving one chase pending at most.
    r.waitingNextTween.Kill();
    CRecruit* unit = &r;
    // A unit that has just attacked finishes its attack cycle before it moves.
    r.waitingNextTween = engine::tween::CallAfter(
                             OwningRuntime(), r.inAttackDuration,
                             [unit] {
                                 // Read when the wait ends, not when it began, because the target
                                 // may have changed or gone in between.
                                 CRecruit* target = unit->target.Value().Get();
                                 if (target == nullptr) {
                                     return;
                                 }
                                 // ChaseStep stopped the agent when the last attack began, so it
                                 // has to be released before it can follow a new path.
                                 SetAgentStop(*unit, false);
                                 if (unit->agent) {
                                     unit->agent->SetDestination(target->GetTransform().Position());
                                 }
                                 // From here OnSystemUpdate calls ChaseStep each frame, until the
                                 // unit is in reach or has no target.
                                 unit->runToTarget = true;
                             })
                             .WithUnscaledTime()
                             .TiedTo(r);
}

void SRecruit::ChaseStep(CRecruit& r) {
    CRecruit* target = r.target.Value().Get();
    if (target == nullptr) {
        r.runToTarget = false;
        return;
    }
    const UnitStats& stats = r.Stats();
    // The path distance is last frame's; the straight distance now must be within reach too, or
    // the attack would start out of reach.
    const float remaining = r.agent ? r.agent->RemainingDistance() : 0.0f;
    // With a reach of 2, a path distance of 1.5 from last frame and a target now 2.4 away, the
    // chase goes on.
    const float straight =
        glm::distance(target->GetTransform().Position(), r.GetTransform().Position());
    // A unit without an agent has a remaining distance of 0 and skips the straight test, so it
    // goes straight to the attack from where it stands. SetAttack measures the distance again.
    if (remaining > stats.attackRange || (r.agent && straight > stats.attackRange)) {
        (stats.walkSpeed > 0.0f ? r.RunAnim : r.IdleAnim).Execute({});
        LookAtTarget(r);
        // Renewed each frame, since the target may be moving too.
        r.agent->SetDestination(target->GetTransform().Position());
        return;
    }
    SetAgentStop(r, true);
    // Cleared before the command runs, because the attack may find the target out of reach and
    // take up the chase again; clearing it afterwards could undo that.
    r.runToTarget = false;
    r.StartAttackTarget.Execute({});
}

void SRecruit::OnRecruitStartAttack(CRecruit& r) {
    // One attack timer per unit: the rhythm of an earlier start stops first, or it would go on
    // beside the new one and attack in between.
    r.attackDisp.Kill();
    // The first attack happens at once. Only when it succeeds is a rhythm set up; otherwise
    // SetAttack has already arranged the chase, if there is a target.
    if (!SetAttack(r)) {
        return;
    }
    const UnitStats& stats = r.Stats();
    const float period = stats.attackTime + stats.delayAfterAttack;
    // An attackTime of 0.4 with a delayAfterAttack of 0.8 gives a period of 1.2; both at 0 give
    // 0.05.
    r.attackPeriod = period > kShortestAttackCycle ? period : kShortestAttackCycle;
    // The first attack counts as due now, and ScheduleNextAttack adds one period to this for the
    // second.
    r.nextAttackTime = OwningRuntime().Clock().UnscaledTime();
    ScheduleNextAttack(r);
}

void SRecruit::ScheduleNextAttack(CRecruit& r) {
    CRecruit* unit = &r;
    // Counted from when the step was due, not from when the frame ran it, so the rhythm keeps
    // its period over any number of steps.
    r.nextAttackTime += r.attackPeriod;
    // A step due at 10.0 but run at 10.02 with a period of 1.2 makes the next one due at 11.2, a
    // wait of 1.18. After a stall longer than a period the wait is 0, so late steps follow quickly
    // until the rhythm has caught up.
    const double now = OwningRuntime().Clock().UnscaledTime();
    const float delay = static_cast<float>(std::max(0.0, r.nextAttackTime - now));
    r.attackDisp = engine::tween::CallAfter(OwningRuntime(), delay,
                                            [this, unit] {
                                                // Scheduled first: the step may end the rhythm.
                                                ScheduleNextAttack(*unit);
                                                // The result can be ignored: when the target is out
                                                // of reach, SetAttack kills the step just scheduled
                                                // through attackDisp.
                                                SetAttack(*unit);
                                            })
                       .WithUnscaledTime()
                       .TiedTo(r);
}

bool SRecruit::SetAttack(CRecruit& r) {
    // Looked up anew for each attack, because the timer outlasts a single attack and the target
    // can change meanwhile.
    CRecruit* target = r.target.Value().Get();
    if (target == nullptr) {
        return false;
    }
    const UnitStats& stats = r.Stats();
    const float distance =
        glm::distance(target->GetTransform().Position(), r.GetTransform().Position());
    if (distance > stats.attackRange) {
        // Out of reach: the pending hits go, and the unit chases again once its cycle is over.
        for (engine::tween::TweenHandle& hit : r.pendingHits) {
            hit.Kill();
        }
        r.runToTarget = false;
        // Takes its delay from inAttackDuration as it stands now, so the countdown may stop on the
        // next line without shortening the wait.
        RunToAttackSub(r);
        r.countingDownAttack = false;
        // Ends the rhythm; a new one begins when ChaseStep fires StartAttackTarget again.
        r.attackDisp.Kill();
        return false;
    }
    // Covers the whole cycle, not just the swing, so a unit that changes target still waits out
    // its delayAfterAttack.
    r.inAttackDuration = stats.attackTime + stats.delayAfterAttack;
    r.countingDownAttack = true;
    LookAtTarget(r);
    r.AttackAnim.Execute({});

    float hitDelay = 0.0f;
    switch (stats.type) {
        case EWeaponType::none:
            // An unarmed unit plays the animation but queues no hit. It still returns true, so the
            // rhythm goes on.
            return true;
        case EWeaponType::melee:
            hitDelay = stats.attackTime;
            break;
        case EWeaponType::range: {
            // The projectile deals no damage itself; the hit borrows its lerpTime in order to land
            // as it arrives. Without a projectile the time is worked out from the unit's own
            // position instead of the fire point.
            const CBullet* bullet = SpawnProjectile(r);
            hitDelay = bullet != nullptr
                           ? bullet->lerpTime
                           : RangedHitDelay(r, glm::distance(r.GetTransform().Position(),
                                                             target->GetTransform().Position()));
            break;
        }
        default:
            OwningRuntime().Log().Format(engine::LogType::Error,
                                         "[SRecruit] Unit \"{0}\" has the unknown weapon type {1}",
                                         r.Owner().Name(), static_cast<int>(stats.type));
            return true;
    }
    CRecruit* unit = &r;
    engine::tween::TweenHandle hit =
        engine::tween::CallAfter(OwningRuntime(), hitDelay, [this, unit] { Hit(*unit); })
            .WithUnscaledTime()
            .TiedTo(r);
    (stats.type == EWeaponType::melee ? r.meleeAttackTween : r.rangeAttackTween) = hit;
    // Landed hits are dropped here. With flights of 0.9 and a cycle of 0.4, three hits are pending
    // after the third attack; the tween field above remembers only the latest, so this list is
    // what lets all of them be cancelled.
    std::erase_if(r.pendingHits,
                  [](const engine::tween::TweenHandle& pending) { return !pending.IsActive(); });
    r.pendingHits.push_back(hit);
    return true;
}

float SRecruit::RangedHitDelay(const CRecruit& r, float distance) {
    const MinMaxFloat times = r.curWeapon ? r.curWeapon->lerpTimeRange : CWeapon{}.lerpTimeRange;
    // With times from 0.2 to 0.7, a distance of 6 lies halfway between 1 and 11 and gives 0.45.
    return U::Remap(1.0f, 11.0f, times.min, times.max, distance);
}

void SRecruit::Hit(CRecruit& r) {
    CRecruit* target = r.target.Value().Get();
    // Health is tested as well as activity, so a target already at zero is neither paid for nor
    // damaged again.
    if (!Alive(target) || target->curHp.Value() <= 0.0f) {
        return;
    }
    // Effect and money come before the damage. The damage can kill the target, and its death gives
    // this unit a new target through OnRecruitTargetDied, so a later step would read the wrong
    // unit.
    TryBlinkOrFxHit(r);
    if (r.side == ESide::player) {
        CalcMoneyForHit(r);
    }
    DoDmgToTarget(r);
}

void SRecruit::TryBlinkOrFxHit(CRecruit& r) {
    if (_core != nullptr && _core->onBlink_OffHitFx) {
        if (CRecruit* target = r.target.Value().Get()) {
            ColorBlink(kHitBlinkSeconds, *target);
        }
        return;
    }
    presentation_.FxHit(r);
}

float SRecruit::CalcMoneyForHit(CRecruit& r) {
    CRecruit* target = r.target.Value().Get();
    if (target == nullptr) {
        return 0.0f;
    }
    const float share =
        battle_rules::HitMoneyShare(r.Stats().damage, static_cast<float>(target->Stats().health),
                                    target->moneyForKill, target->hitMoneyBuffer);
    r.MoneyForHit.Execute(share);
    return share;
}

void SRecruit::DoDmgToTarget(CRecruit& r) {
    if (CRecruit* target = r.target.Value().Get()) {
        // Stops at zero: 8 health less 12 damage gives 0, which meets the death check subscribed
        // in OnRecruitFightStarted.
        target->curHp = std::max(0.0f, target->curHp.Value() - r.Stats().damage);
    }
}

void SRecruit::OnRecruitMoneyForHit(CRecruit& r, float value) {
    if (_data) {
        _data->Money = _data->Money.Value() + value;
    }
    presentation_.SpawnFloatingHitText(r, value, lvl.Get());
}

void SRecruit::OnRecruitTargetDied(CRecruit& r) {
    KillTweens(r);
    r.waitingNextTween.Kill();
    // The countdown stops, so the unit waits what was left of its cycle.
    r.countingDownAttack = false;
    // Setting the new target leads back to OnRecruitTargetChanged. If the old one died 0.4 into a
    // cycle of 1.2, the next chase starts after 0.8.
    FindTargetToAttacker(r);
}

void SRecruit::FindTargetToAttacker(CRecruit& attacker) {
    if (CBattleContainer* bc = battleContainer.Get()) {
        // The dead unit is no longer in this list, because OnRecruitDeath removes it before
        // announcing the death, so it cannot be chosen again.
        const auto& opponents = attacker.side == ESide::player ? bc->enemiesList : bc->monstersList;
        // No fighting flag changes here: since the first targets every unit fights, so in
        // practice the new target is a random opponent.
        if (CRecruit* choice = ChooseTargetFor(attacker, opponents, OwningRuntime().Rand())) {
            attacker.target = choice;
            return;
        }
    }
    OwningRuntime().Log().Log(
        "<b><color=#e34234>[FindTargetToAttacker]</color></b> targetsList.Count <= 0 "
        "^^^^KillTweens^^^^");
    // No opponent is left, or there is no container: the unit stops where it is, with its timers
    // and countdown ended.
    attacker.isFighting = false;
    SetAgentStop(attacker, true);
    KillTweens(attacker);
    attacker.waitingNextTween.Kill();
    attacker.countingDownAttack = false;
}

void SRecruit::OnRecruitDeath(CRecruit& r) {
    // Out of its list first: the battle may decide the round before anyone hears of the death.
    if (CBattleContainer* bc = battleContainer.Get()) {
        (r.side == ESide::player ? bc->monstersList : bc->enemiesList).Remove(&r);
    }
    KillTweens(r);
    r.waitingNextTween.Kill();
    // Also kills a running blink, whose end would otherwise paint the starting colours over the
    // grey.
    SetMatPropColor(r, r.grayColor, r.grayColor);
    // Attackers choose their next target in answer to this, so the removal from the list has to
    // come first.
    r.Die.Execute({});
    r.Owner().SetActive(false);
    SpawnRagdoll(r);
}

// Ends the unit's attack and its tie to the target. The wait before a chase, the blink and the
// countdown flag are left alone, so callers that need those stopped do it themselves.
void SRecruit::KillTweens(CRecruit& r) {
    r.meleeAttackTween.Kill();
    r.rangeAttackTween.Kill();
    for (engine::tween::TweenHandle& hit : r.pendingHits) {
        hit.Kill();
    }
    r.pendingHits.clear();
    r.runToTarget = false;
    r.attackDisp.Kill();
    r.targetDisp.Dispose();
}

void SRecruit::ColorBlink(float time, CRecruit& r) {
    // Derived from the starting colours, not the current ones, so a hit during a blink neither
    // darkens the unit further nor changes the colour it returns to.
    SetMatPropColor(r, Rgb2HsvWithChange(r.startBColor), Rgb2HsvWithChange(r.startEColor));
    CRecruit* unit = &r;
    r.blinkTween =
        engine::tween::CallAfter(
            OwningRuntime(), time,
            [this, unit] { SetMatPropColor(*unit, unit->startBColor, unit->startEColor); })
            .WithUnscaledTime()
            .TiedTo(r);
}

void SRecruit::SetMatPropColor(CRecruit& r, engine::Color base, engine::Color emission) {
    // Any colour change replaces a blink in progress, so two quick hits leave one pending return
    // to the starting colours, timed from the second.
    r.blinkTween.Kill();
    r.materialBlock.SetColor(U::ShaderInt::BaseColor, base);
    r.materialBlock.SetColor(U::ShaderInt::EmissionColor, emission);
    if (r.renderer) {
        r.renderer->SetPropertyBlock(r.materialBlock);
    }
    for (const engine::Ref<engine::MeshRenderer>& part : r.bodyRenderers) {
        if (part) {
            part->SetPropertyBlock(r.materialBlock);
        }
    }
}

engine::Color SRecruit::Rgb2HsvWithChange(engine::Color color) const {
    engine::Hsv hsv = engine::RgbToHsv(color);
    // The hue is kept while saturation and value are replaced: pure red with 0.6 and 0.2 becomes
    // (0.2, 0.08, 0.08).
    hsv.s = _core != nullptr ? _core->EnemyBlinkSaturation : 0.6f;
    hsv.v = _core != nullptr ? _core->EnemyBlinkValue : 0.2f;
    return engine::HsvToRgb(hsv, 1.0f);
}

CBullet* SRecruit::SpawnProjectile(CRecruit& r) {
    // The caller must have made sure of a target, as SetAttack does; it is used below without a
    // test.
    CRecruit* target = r.target.Value().Get();
    const CWeapon* weapon = r.curWeapon.Get();
    const engine::Transform* firePoint = weapon != nullptr ? weapon->firePoint.Get() : nullptr;
    if (firePoint == nullptr) {
        OwningRuntime().Log().Format(engine::LogType::Warning,
                                     "[SRecruit] Ranged unit \"{0}\" has no weapon to shoot with; "
                                     "the hit comes without a projectile",
                                     r.Owner().Name());
        return nullptr;
    }
    const glm::vec3 from = firePoint->Position();
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    CBullet* bullet = FinishedBullet(r);
    const bool reused = bullet != nullptr;
    if (reused) {
        // Moved while still inactive, so the projectile does not appear at the end of its last
        // flight.
        bullet->GetTransform().SetPositionAndRotation(from, identity);
    } else {
        engine::SceneObject* made =
            Spawn(_core != nullptr ? &_core->bulletPrefab : nullptr, from, identity);
        bullet = made != nullptr ? made->GetComponent<CBullet>() : nullptr;
        if (bullet == nullptr) {
            return nullptr;
        }
        // Only new copies are added; a reused projectile is already in the list.
        r.bullets.emplace_back(bullet);
    }
    bullet->targetTr = &target->GetTransform();
    bullet->lerpTime = RangedHitDelay(r, glm::distance(from, target->GetTransform().Position()));
    bullet->type = weapon->bulletType;
    // A reused projectile registers again as it is activated, from where it was put.
    if (reused) {
        bullet->Owner().SetActive(true);
    }
    return bullet;
}

void SRecruit::MakeSpareBullets(CRecruit& r) {
    // Made while the unit is armed, so that shots in the fight's rhythm copy nothing. Each
    // spare makes one flight of no time, out of sight below the ground, to run its first frame
    // and registration now rather than at its first shot.
    const glm::vec3 belowGround = r.GetTransform().Position() - glm::vec3(0.0f, 10.0f, 0.0f);
    // Tops the list up to two, so a second change of statistics makes no more while both still
    // exist.
    while (r.bullets.size() < kBulletsReserved && _core != nullptr) {
        engine::SceneObject* spare =
            Spawn(&_core->bulletPrefab, belowGround, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        CBullet* bullet = spare != nullptr ? spare->GetComponent<CBullet>() : nullptr;
        if (bullet == nullptr) {
            // Leaving is necessary here: the list did not grow, so the loop would never end.
            return;
        }
        bullet->lerpTime = 0.0f;
        r.bullets.emplace_back(bullet);
    }
}

CBullet* SRecruit::FinishedBullet(CRecruit& r) {
    // References to destroyed projectiles go first, because the loop below follows each one
    // without a test.
    std::erase_if(r.bullets, [](const engine::Ref<CBullet>& bullet) { return !bullet; });
    for (const engine::Ref<CBullet>& bullet : r.bullets) {
        if (!bullet->Owner().ActiveSelf()) {
            return bullet.Get();
        }
    }
    return nullptr;
}

void SRecruit::SpawnRagdoll(CRecruit& r) {
    const engine::Transform& tr = r.GetTransform();
    engine::SceneObject* made =
        Spawn(_core != nullptr ? &_core->ragdoll : nullptr, tr.Position(), tr.Rotation());
    CRagdoll* ragdoll = made != nullptr ? made->GetComponent<CRagdoll>() : nullptr;
    if (ragdoll == nullptr || !r.bodyTr) {
        return;
    }
    // The body's own scale is handed over, since InitUnit may have changed it from the template's.
    ragdoll->scaleTo = r.bodyTr->LocalScale();
    ragdoll->copyTransforms.clear();
    for (engine::Transform* part : U::GetAllChildren<engine::Transform>(r.bodyTr.Get())) {
        ragdoll->copyTransforms.emplace_back(part);
    }
}

engine::SceneObject* SRecruit::Spawn(const AssetReference* reference, glm::vec3 position,
                                     glm::quat rotation) {
    CLevelData* level = lvl.Get();
    // A null reference, as passed when there is no config, ends in the same error line with an
    // empty name.
    const engine::Template* original = reference != nullptr ? reference->FindTemplate() : nullptr;
    if (level == nullptr || original == nullptr) {
        OwningRuntime().Log().Format(
            engine::LogType::Error, "[SRecruit] Cannot spawn \"{0}\": no level or no such template",
            reference != nullptr ? reference->path : std::string());
        return nullptr;
    }
    return &OwningRuntime().Instantiate(original->Root(), position, rotation, &level->Owner());
}

void SRecruit::SetAgentStop(CRecruit& r, bool stop) {
    if (r.agent) {
        r.agent->SetStopped(stop);
    }
}

void SRecruit::LookAtTarget(CRecruit& r) {
    if (CRecruit* target = r.target.Value().Get()) {
        glm::vec3 at = target->GetTransform().Position();
        // Aiming at the unit's own height turns it about the vertical axis only, without tilting
        // it towards a higher or lower target.
        at.y = r.GetTransform().Position().y;
        // A target directly above or below gives a distance of 0 and so no direction to face; the
        // unit then keeps its rotation.
        if (glm::distance(at, r.GetTransform().Position()) > 1e-4f) {
            r.GetTransform().LookAt(at);
        }
    }
}
