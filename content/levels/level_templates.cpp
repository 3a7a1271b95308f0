#include "content/levels/level_templates.h"

#include <memory>
#include <string>

#include "app/levels/c_level_data.h"
#include "app/levels/m_world.h"
#include "content/levels/level_layouts.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"

namespace content {

namespace {

engine::SceneObject& Child(engine::SceneObject& parent, std::string name, glm::vec3 position) {
    engine::SceneObject& child = parent.CreateChild(std::move(name));
    child.GetTransform().SetLocalPosition(position);
    return child;
}

std::unique_ptr<engine::Template> BuildLevel(const LevelLayout& layout) {
    auto level = std::make_unique<engine::Template>(layout.name);
    engine::SceneObject& root = level->Root();
    root.AddComponent<CLevelData>();

    engine::SceneObject& cams = Child(root, "Cams", {});
    Child(cams, "StartCam", {0.0f, 14.0f, -14.0f});
    Child(cams, "BattleCam", {0.0f, 10.0f, -9.0f});
    Child(root, "Player", {0.0f, 0.0f, -8.0f});

    engine::SceneObject& battle = Child(root, "BattleContainer", {});
    Child(battle, "Units", {});
    engine::SceneObject& enemySpots = Child(battle, "EnemySpots", {});
    for (std::size_t i = 0; i < layout.enemies.size(); ++i) {
        Child(enemySpots, "EnemySpot " + std::to_string(i + 1), layout.enemies[i].position);
    }
    engine::SceneObject& playerSpots = Child(battle, "PlayerSpots", {});
    const auto& positions = PlayerSpotPositions();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Child(playerSpots, "PlayerSpot " + std::to_string(i + 1), positions[i]);
    }
    return level;
}

}  // namespace

void RegisterLevelTemplates(engine::Resources& resources) {
    for (const LevelLayout& layout : LevelLayouts()) {
        resources.RegisterFactory(MWorld::kLevelsPath + layout.name,
                                  [&layout] { return BuildLevel(layout); });
    }
}

}  // namespace content
