#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/config/config_asset.h"
#include "app/config/enums.h"

namespace engine {
class Resources;
}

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

// The levels in play order, each one harder than the one before, and the player spots in spawn
// order relative to the battle container; read from LevelLayoutsConfig.json. The file lists
// each level's enemies by type, level and kill money; where they stand follows from the list:
// melee in a front row, range in a row behind, each row centred.
class LevelLayoutsConfig final : public ConfigAsset {
public:
    std::vector<LevelLayout> levels;
    std::vector<glm::vec3> playerSpots;

    void ReadFields(AssetFields& fields) override;
};

// The levels and the player spots of the registered layouts ("Config/LevelLayoutsConfig"); with
// none registered, none.
const std::vector<LevelLayout>& LevelLayouts(engine::Resources& resources);
const std::vector<glm::vec3>& PlayerSpotPositions(engine::Resources& resources);

}  // namespace content
