#pragma once

namespace engine {
class Resources;
}

namespace content {

// Registers a template "Levels/<name>" for every level layout. The root carries CLevelData;
// under it are "Cams" (with "StartCam" and "BattleCam"), "Player" and "BattleContainer" (with
// "Units", the parent of the spawned units, and the spot objects under "EnemySpots" and
// "PlayerSpots", named "EnemySpot <n>" and "PlayerSpot <n>" in spawn order).
void RegisterLevelTemplates(engine::Resources& resources);

}  // namespace content
