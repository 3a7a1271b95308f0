#pragma once

#include "ecs/systems/on_component_system.h"
#include "engine/core/ref.h"
#include "gameplay/battle/c_bullet.h"

class CLevelData;
class MWorld;

// Flies each projectile from its fire point to a point above its target in the projectile's
// flight time (bullet_flight.h), once a frame on scaled time (the system's per-frame hook, so a
// shot subscribes to nothing), shows the model of its kind and
// spins a chakram. A finished projectile is deactivated, not destroyed. A target that is gone
// (dead units are deactivated, or destroyed with their level) is not read again: the flight
// goes on to the last aim point.
class SBullet final : public RxECS::Core::OnComponentSystem<CBullet> {
protected:
    engine::Task<> OnSystemEnable() override;
    void OnComponentRegistered(CBullet& b) override;
    void OnSystemUpdate() override;

private:
    void BulletMovement(CBullet& b);
    void FlyStep(CBullet& b);
    void ShowView(CBullet& b, EProjectile kind);

    engine::Ref<MWorld> _nmWorld;
    engine::Ref<CLevelData> lvl;
};
