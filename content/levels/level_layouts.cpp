/*
 * Reads the level layouts and the player's spots from a configuration asset and hands them out by
 * reference. Enemy positions are not read from the file: ReadLevel works them out from each
 * level's enemy list once that is complete. The two accessors at the end find the asset through
 * the registry and give an empty list when it is not registered.
 */
#include "content/levels/level_layouts.h"

#include "app/config/asset_fields.h"
#include "engine/core/resources.h"

namespace content {

namespace {

constexpr float kEnemySpacing = 1.8f;
constexpr float kFrontRowZ = 6.0f;
constexpr float kBackRowZ = 8.5f;

void ReadEnemy(AssetFields& fields, EnemySpotLayout& enemy) {
    fields.Field("type", enemy.type);
    fields.Field("lvl", enemy.lvl, AssetFields::kPositive);
    fields.Field("moneyForKill", enemy.moneyForKill, AssetFields::kNonNegative);
}

// Enemies stand in rows facing the player: melee in front, range behind, centred on x = 0.
void PlaceEnemies(std::vector<EnemySpotLayout>& enemies) {
    // A row can be centred only when its full size is known, so a first pass counts and a second
    // one places.
    int frontCount = 0;
    int backCount = 0;
    for (const EnemySpotLayout& enemy : enemies) {
        (enemy.type == EWeaponType::melee ? frontCount : backCount) += 1;
    }
    int front = 0;
    int back = 0;
    for (EnemySpotLayout& enemy : enemies) {
        const bool inFront = enemy.type == EWeaponType::melee;
        // Each row has its own running index, so enemies keep their listed order within a row even
        // when the types are mixed.
        const int index = inFront ? front++ : back++;
        const int count = inFront ? frontCount : backCount;
        // Three in a row stand at -1.8, 0 and 1.8, and two at -0.9 and 0.9. The count is at least
        // 1 here, since the enemy itself was counted.
        const float x =
            (static_cast<float>(index) - static_cast<float>(count - 1) / 2.0f) * kEnemySpacing;
        enemy.position = {x, 0.0f, inFront ? kFrontRowZ : kBackRowZ};
    }
}

void ReadLevel(AssetFields& fields, LevelLayout& level) {
    fields.Field("name", level.name);
    if (level.name.empty()) {
        // Only reports the problem; the level's enemies are still read and placed.
        fields.Error("name", "is missing or empty, so the level cannot be registered");
    }
    fields.List("enemies", level.enemies, ReadEnemy);
    PlaceEnemies(level.enemies);
}

// Gives the list reader an object with a named field for each entry; ReadFields then unwraps the
// positions into a plain list.
struct Spot {
    glm::vec3 position{0.0f};
};

void ReadSpot(AssetFields& fields, Spot& spot) {
    fields.Field("position", spot.position);
}

}  // namespace

void LevelLayoutsConfig::ReadFields(AssetFields& fields) {
    fields.List("levels", levels, ReadLevel);
    std::vector<Spot> spots;
    fields.List("playerSpots", spots, ReadSpot);
    // Makes a repeated read replace the earlier spots instead of adding to them.
    playerSpots.clear();
    for (const Spot& spot : spots) {
        playerSpots.push_back(spot.position);
    }
}

namespace {

const LevelLayoutsConfig* Registered(engine::Resources& resources) {
    const std::string path = "Config/LevelLayoutsConfig";
    // Testing first turns an unregistered asset into null without attempting a load.
    return resources.Has(path) ? resources.Load<LevelLayoutsConfig>(path) : nullptr;
}

}  // namespace

const std::vector<LevelLayout>& LevelLayouts(engine::Resources& resources) {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<LevelLayout> kNone;
    const LevelLayoutsConfig* layouts = Registered(resources);
    return layouts != nullptr ? layouts->levels : kNone;
}

const std::vector<glm::vec3>& PlayerSpotPositions(engine::Resources& resources) {
    static const std::vector<glm::vec3> kNone;
    const LevelLayoutsConfig* layouts = Registered(resources);
    return layouts != nullptr ? layouts->playerSpots : kNone;
}

}  // namespace content
