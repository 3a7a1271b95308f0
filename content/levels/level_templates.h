#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class Resources;
class Template;
}  // namespace engine

namespace content {

// Registers a template "Levels/<name>" for every level layout. The root carries CLevelData;
// under it are "Cams" (see AddLevelCameras), "Player" and "BattleContainer" (with
// "Units", the parent of the spawned units, and the spot objects under "EnemySpots" and
// "PlayerSpots", named "EnemySpot <n>" and "PlayerSpot <n>" in spawn order). The container
// object carries the CBattleContainer, linked from CLevelData, with its navigation surface (a
// flat ground) and its spots, each a CSpawnSpot with the layout's enemy key and kill money.
void RegisterLevelTemplates(engine::Resources& resources);

struct LevelLayout;

// The template of one level as described above, with the given player spots.
std::unique_ptr<engine::Template> BuildLevelTemplate(const LevelLayout& layout,
                                                     const std::vector<glm::vec3>& playerSpots);

}  // namespace content
