#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/config/enums.h"

namespace content {

// Where an enemy stands and what it is: its weapon type and level (the key of its statistics)
// and the money that killing it pays in total.
struct EnemySpotLayout {
    glm::vec3 position{0.0f};
    EWeaponType type = EWeaponType::melee;
    std::int32_t lvl = 1;
    std::int32_t moneyForKill = 0;
};

// What a level template holds besides its fixed parts: the name it is registered under and
// its enemies. Every level has the same player spots, enough for the largest unit count.
struct LevelLayout {
    std::string name;
    std::vector<EnemySpotLayout> enemies;
};

// The levels in play order, each one harder than the one before.
const std::vector<LevelLayout>& LevelLayouts();

// The player spots, in spawn order, relative to the battle container.
const std::vector<glm::vec3>& PlayerSpotPositions();

}  // namespace content
