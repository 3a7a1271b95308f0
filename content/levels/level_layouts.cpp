/*
 * Turns short per-level lists of enemy type and level into full layouts and supplies the fixed
 * player positions. Level hands its list to PlaceEnemies, which works out where each enemy stands
 * and what it pays, and joins the result with a numbered name. Both public functions keep their
 * data in function-local statics, built on the first call and constant afterwards, so callers may
 * hold on to the returned references.
 */
#include "content/levels/level_layouts.h"

#include <utility>

namespace content {

namespace {

constexpr EWeaponType M = EWeaponType::melee;
constexpr EWeaponType R = EWeaponType::range;

struct EnemyKey {
    EWeaponType type;
    std::int32_t lvl;
};

// Enemies stand in rows facing the player: melee in front, range behind, centred on x = 0.
std::vector<EnemySpotLayout> PlaceEnemies(std::initializer_list<EnemyKey> keys) {
    std::vector<EnemySpotLayout> spots;
    int frontCount = 0;
    int backCount = 0;
    // A first pass counts both rows, because the x of a row's first enemy already depends on how
    // many share that row.
    for (const EnemyKey& key : keys) {
        (key.type == M ? frontCount : backCount) += 1;
    }
    int front = 0;
    int back = 0;
    for (const EnemyKey& key : keys) {
        const bool inFront = key.type == M;
        const int index = inFront ? front++ : back++;
        const int count = inFront ? frontCount : backCount;
        // Spaces a row 1.8 apart around x = 0: three enemies stand at -1.8, 0 and 1.8, two at -0.9
        // and 0.9. Dividing by 2.0f keeps the half step that an even count needs.
        const float x = (static_cast<float>(index) - static_cast<float>(count - 1) / 2.0f) * 1.8f;
        const float z = inFront ? 6.0f : 8.5f;
        // A kill pays more the higher the enemy's level.
        spots.push_back({{x, 0.0f, z}, key.type, key.lvl, 2 + 3 * key.lvl});
    }
    // The spots keep the order of the keys, even where melee and range alternate.
    return spots;
}

LevelLayout Level(int number, std::initializer_list<EnemyKey> keys) {
    return {"Level " + std::to_string(number), PlaceEnemies(keys)};
}

}  // namespace

const std::vector<LevelLayout>& LevelLayouts() {
    static const std::vector<LevelLayout> layouts{
        Level(1, {{M, 1}, {M, 1}}),
        Level(2, {{M, 1}, {M, 1}, {R, 1}}),
        Level(3, {{M, 1}, {M, 2}, {R, 1}}),
        Level(4, {{M, 2}, {M, 2}, {R, 1}, {R, 1}}),
        Level(5, {{M, 2}, {M, 2}, {R, 2}, {R, 1}}),
        Level(6, {{M, 2}, {M, 3}, {R, 2}, {R, 2}}),
        Level(7, {{M, 3}, {M, 3}, {M, 2}, {R, 2}, {R, 2}}),
        Level(8, {{M, 3}, {M, 3}, {M, 3}, {R, 3}, {R, 2}}),
        Level(9, {{M, 3}, {M, 4}, {M, 3}, {R, 3}, {R, 3}}),
        Level(10, {{M, 4}, {M, 4}, {M, 4}, {R, 3}, {R, 4}, {R, 3}}),
        Level(11, {{M, 4}, {M, 5}, {M, 4}, {R, 4}, {R, 4}, {R, 4}}),
        Level(12, {{M, 5}, {M, 5}, {M, 5}, {R, 5}, {R, 4}, {R, 5}}),
    };
    return layouts;
}

const std::vector<glm::vec3>& PlayerSpotPositions() {
    // Two rows of four behind the start line.
    static const std::vector<glm::vec3> positions{
        {-2.7f, 0.0f, -4.0f}, {-0.9f, 0.0f, -4.0f}, {0.9f, 0.0f, -4.0f}, {2.7f, 0.0f, -4.0f},
        {-2.7f, 0.0f, -6.0f}, {-0.9f, 0.0f, -6.0f}, {0.9f, 0.0f, -6.0f}, {2.7f, 0.0f, -6.0f},
    };
    return positions;
}

}  // namespace content
