#pragma once

#include <cstdint>

#include "app/config/enums.h"
#include "app/config/records.h"
#include "ecs/core/entity_component.h"
#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

// One weapon model under a unit: the weapon of `type` at `level` that the unit shows when its
// statistics name them.
class CWeapon final : public RxECS::Core::EntityComponent<CWeapon> {
public:
    engine::Ref<engine::Transform> tr;
    engine::Ref<engine::anim::Animator> anim;
    EWeaponType type = EWeaponType::none;
    EProjectile bulletType = EProjectile::none;
    std::int32_t level = 0;
    // Set on the template: where projectiles of this weapon start.
    engine::Ref<engine::Transform> firePoint;
    // Set when the weapons arrive: whether hits of this weapon show effects.
    bool canSpawnHitFx = false;
    // The projectile's flight time for distances 1 to 11.
    MinMaxFloat lerpTimeRange{0.1f, 1.0f};

protected:
    void OnComponentCreation() override;
};
