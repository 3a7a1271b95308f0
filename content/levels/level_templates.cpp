/*
 * Turns each level layout into a tree of scene objects: a root with the level data and cameras,
 * the player marker, and the battle container with its ground, unit parent and spots.
 * RegisterLevelTemplates hands the resources one factory per layout, and that factory runs
 * BuildLevelTemplate. The builder links the parts by raw pointers as it goes, so each pointer is
 * set only once the part it names has been made.
 */
#include "content/levels/level_templates.h"

#include <memory>
#include <string>

#include "app/levels/c_level_data.h"
#include "app/levels/m_world.h"
#include "content/levels/level_cameras.h"
#include "content/levels/level_layouts.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "gameplay/battle/c_battle_container.h"
#include "gameplay/battle/c_player.h"
#include "gameplay/battle/c_spawn_spot.h"

namespace content {

namespace {

// The battle ground: a flat square around the container, wide enough for both armies.
constexpr float kGroundSize = 24.0f;

engine::SceneObject& Child(engine::SceneObject& parent, std::string name, glm::vec3 position) {
    engine::SceneObject& child = parent.CreateChild(std::move(name));
    child.GetTransform().SetLocalPosition(position);
    return child;
}

}  // namespace

std::unique_ptr<engine::Template> BuildLevelTemplate(const LevelLayout& layout,
                                                     const std::vector<glm::vec3>& playerSpots) {
    auto level = std::make_unique<engine::Template>(layout.name);
    engine::SceneObject& root = level->Root();
    CLevelData& levelData = root.AddComponent<CLevelData>();

    AddLevelCameras(root, levelData);
    Child(root, "Player", {0.0f, 0.0f, -8.0f}).AddComponent<CPlayer>();

    engine::SceneObject& battle = Child(root, "BattleContainer", {});
    auto& surface = battle.AddComponent<engine::nav::NavMeshSurface>();
    surface.geometry.AddGround({0.0f, 0.0f, 0.0f}, kGroundSize, kGroundSize);
    surface.settings.agentRadius = 0.4f;
    // The solid ground that ragdolls fall onto; its top is the navigation mesh's plane.
    auto& ground = Child(battle, "Ground", {}).AddComponent<engine::physics::BoxCollider>();
    // The box is 1 high and centred at -0.5, so it spans y from -1 to 0. A different height needs
    // a centre at minus half of it to keep the top at 0.
    ground.SetCenter({0.0f, -0.5f, 0.0f});
    ground.SetSize({kGroundSize, 1.0f, kGroundSize});
    engine::SceneObject& units = Child(battle, "Units", {});
    auto& container = battle.AddComponent<CBattleContainer>();
    container.prefabContainer = &units.GetTransform();
    levelData.battleContainer = &container;

    engine::SceneObject& enemySpots = Child(battle, "EnemySpots", {});
    // Layout order, object names and list order agree: enemies[0] becomes "EnemySpot 1" and is the
    // first entry of EnemySpotsList.
    for (std::size_t i = 0; i < layout.enemies.size(); ++i) {
        const EnemySpotLayout& enemy = layout.enemies[i];
        auto& spot = Child(enemySpots, "EnemySpot " + std::to_string(i + 1), enemy.position)
                         .AddComponent<CSpawnSpot>();
        spot.side = ESide::enemy;
        spot.type = enemy.type;
        spot.lvl = enemy.lvl;
        spot.moneyForKill = enemy.moneyForKill;
        container.EnemySpotsList.emplace_back(&spot);
    }
    engine::SceneObject& playerSpotsObject = Child(battle, "PlayerSpots", {});
    for (std::size_t i = 0; i < playerSpots.size(); ++i) {
        auto& spot = Child(playerSpotsObject, "PlayerSpot " + std::to_string(i + 1), playerSpots[i])
                         .AddComponent<CSpawnSpot>();
        // Only the side is set here; type, level and kill money keep the defaults of CSpawnSpot.
        spot.side = ESide::player;
        container.PlayerSpotsList.emplace_back(&spot);
    }
    return level;
}

void RegisterLevelTemplates(engine::Resources& resources) {
    const std::vector<glm::vec3>& playerSpots = PlayerSpotPositions(resources);
    for (const LevelLayout& layout : LevelLayouts(resources)) {
        // The factory holds references, not copies, so the layouts and player spots must stay
        // alive and their vectors must not reallocate for as long as it can be called.
        resources.RegisterFactory(MWorld::kLevelsPath + layout.name, [&layout, &playerSpots] {
            return BuildLevelTemplate(layout, playerSpots);
        });
    }
}

}  // namespace content
