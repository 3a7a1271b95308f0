#pragma once

#include <cstdint>

#include "app/config/enums.h"
#include "ecs/core/entity_component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

// A place where a unit of the battle appears. An enemy spot also names the enemy: its weapon
// type and level (the key of its statistics) and the money that killing it pays in total; a
// player spot contributes only its position. Which list of the battle container holds the spot
// decides its side.
class CSpawnSpot final : public RxECS::Core::EntityComponent<CSpawnSpot> {
public:
    engine::Ref<engine::Transform> tr;
    ESide side = ESide::enemy;
    EWeaponType type = EWeaponType::melee;
    std::int32_t lvl = 0;
    std::int32_t moneyForKill = 0;

protected:
    void OnComponentCreation() override { tr = &GetTransform(); }
};
