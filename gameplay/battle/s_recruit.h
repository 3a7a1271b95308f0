#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include "ecs/systems/on_component_system.h"

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "gameplay/battle/c_recruit.h"
#include "gameplay/battle/recruit_presentation.h"

class AssetReference;
class CBattleContainer;
class CBullet;
class CLevelData;
class CoreConfig;
class MData;
class MWorld;

// A unit's brain: applies its statistics, shows its weapon, chases its target over the
// navigation mesh, attacks it in the rhythm of its statistics, deals damage, pays the player's
// hits, takes a new target when the old one dies, and takes a dead unit out of the battle.
//
// Timing: the wait before a chase, a pending hit, the attack rhythm and the hit blink run on
// unscaled time, each tied to its unit so that none outlives it; the chase check and the cycle
// countdown run every frame (the countdown by the scaled frame time). A hit lands after
// attackTime for melee and after the projectile's flight time for range, whatever the distance
// is by then; every pending hit of a unit is cancelled when its target or the unit dies.
class SRecruit final : public RxECS::Core::OnComponentSystem<CRecruit> {
public:
    // The projectile's flight time of a ranged unit to its target (the weapon's range of times
    // over distances 1 to 11), and the money one hit of `r` pays on its target.
    static float RangedHitDelay(const CRecruit& r, float distance);
    static float CalcMoneyForHit(CRecruit& r);

protected:
    engine::Task<> OnSystemEnable() override;
    void OnComponentRegistered(CRecruit& r) override;
    void OnComponentUnregistered(CRecruit& r) override;
    void OnSystemUpdate() override;

private:
    void Init(CRecruit& r);
    void OnRecruitStatsChanged(CRecruit& r);
    void InitUnit(CRecruit& r);
    void InitWeapon(CRecruit& r);
    void OnRecruitShowWeapon(CRecruit& r);
    void OnRecruitFightStarted(CRecruit& r);
    void OnRecruitTargetChanged(CRecruit& r);
    void RunToAttackSub(CRecruit& r);
    void ChaseStep(CRecruit& r);
    void OnRecruitStartAttack(CRecruit& r);
    void ScheduleNextAttack(CRecruit& r);
    // One attack on the target when it is within reach; false, with the chase taken up again,
    // when it is not.
    bool SetAttack(CRecruit& r);
    void Hit(CRecruit& r);
    void TryBlinkOrFxHit(CRecruit& r);
    void DoDmgToTarget(CRecruit& r);
    void OnRecruitMoneyForHit(CRecruit& r, float value);
    void OnRecruitTargetDied(CRecruit& r);
    void FindTargetToAttacker(CRecruit& attacker);
    void OnRecruitDeath(CRecruit& r);
    void KillTweens(CRecruit& r);
    void ColorBlink(float time, CRecruit& r);
    void SetMatPropColor(CRecruit& r, engine::Color base, engine::Color emission);
    engine::Color Rgb2HsvWithChange(engine::Color color) const;
    // A projectile from the weapon's fire point towards the target, drawn only: a finished one
    // of the unit's again, else a new copy under the level; null (with a warning) for a unit
    // without a weapon to shoot with.
    CBullet* SpawnProjectile(CRecruit& r);
    // One of the unit's projectiles that has finished its flight (they are deactivated, not
    // destroyed), for the next shot; null when every one is flying.
    static CBullet* FinishedBullet(CRecruit& r);
    // A ranged unit's projectiles for a shot and one more while it flies, made hidden.
    void MakeSpareBullets(CRecruit& r);
    // The dead unit's ragdoll at its pose, told the body's scale and transforms.
    void SpawnRagdoll(CRecruit& r);
    // A copy of the referenced template at a pose under the level; null with an error line.
    engine::SceneObject* Spawn(const AssetReference* reference, glm::vec3 position,
                               glm::quat rotation);
    static void SetAgentStop(CRecruit& r, bool stop);
    static void LookAtTarget(CRecruit& r);

    engine::Ref<MWorld> _mWorld;
    engine::Ref<MData> _data;
    CoreConfig* _core = nullptr;
    engine::Ref<CLevelData> lvl;
    engine::Ref<CBattleContainer> battleContainer;
    RecruitPresentation presentation_;
};
