#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "app/config/enums.h"

// Small records that the configuration and the gameplay share; fields in their stored order.

// The statistics of a unit that carries a weapon of `type` at level `lvl`.
struct UnitStats {
    EWeaponType type = EWeaponType::melee;
    std::int32_t lvl = 0;
    float scale = 0.0f;
    float walkSpeed = 0.0f;
    std::int32_t health = 0;
    float damage = 0.0f;
    float attackRange = 0.0f;
    float attackTime = 0.0f;
    float delayAfterAttack = 0.0f;

    friend bool operator==(const UnitStats&, const UnitStats&) = default;
};

struct MinMaxInt {
    std::int32_t min = 0;
    std::int32_t max = 0;

    friend bool operator==(const MinMaxInt&, const MinMaxInt&) = default;
};

struct MinMaxFloat {
    float min = 0.0f;
    float max = 0.0f;

    friend bool operator==(const MinMaxFloat&, const MinMaxFloat&) = default;
};

struct ExplosionParams {
    float Force = 0.0f;
    glm::vec3 Position{0.0f};
    float Radius = 0.0f;

    ExplosionParams() = default;
    ExplosionParams(float force, glm::vec3 position, float radius)
        : Force(force), Position(position), Radius(radius) {}
};

// A rigid body's pose.
struct RbData {
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// A weapon type with a level: the key of the unit statistics.
struct TypeLvl {
    EWeaponType type = EWeaponType::melee;
    std::int32_t lvl = 0;

    friend bool operator==(const TypeLvl&, const TypeLvl&) = default;
};
