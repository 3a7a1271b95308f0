/*
 * Defines the shared enumerations and, for each, an EnumTraits specialisation listing its members.
 * AssetFields walks that list to turn a stored integer back into a member, and refuses a number it
 * does not find. Because stored data holds the numbers, changing one would give existing data
 * another meaning.
 */
#pragma once

#include <array>
#include <cstdint>

#include "common/extensions/enum_traits.h"

// The enumerations that the configuration and the gameplay share. Stored data (the saved grid,
// the configuration files) keeps them as their integer values.

enum class EWeaponType : std::int32_t { melee = 0, range = 1, none = 2 };
enum class ESide : std::int32_t { enemy = 0, player = 1 };
// Here none is 4, while in EWeaponType it is 2, so the integers of the two types cannot be
// exchanged.
enum class EProjectile : std::int32_t { arrow = 0, bullet = 1, chakram = 2, rocket = 3, none = 4 };
enum class EBtnType : std::int32_t { melee = 0, range = 1, fight = 2, all = 3 };
enum class ECam : std::int32_t { start = 0, battle = 1 };
enum class GameStart : std::int32_t { StartOnTap = 0, StartOnHold = 1 };
enum class BulletType : std::int32_t { Normal = 0, Explosive = 1, Electric = 2, Atomic = 3 };

// A member added to an enumeration must be added to its list too, or configuration files that use
// it are refused. As none is listed, a stored 2 is a valid weapon type, and 3 is an error.
template <>
struct common::EnumTraits<EWeaponType> {
    static constexpr std::array values{EWeaponType::melee, EWeaponType::range, EWeaponType::none};
};
template <>
struct common::EnumTraits<ESide> {
    static constexpr std::array values{ESide::enemy, ESide::player};
};
template <>
struct common::EnumTraits<EProjectile> {
    static constexpr std::array values{EProjectile::arrow, EProjectile::bullet,
                                       EProjectile::chakram, EProjectile::rocket,
                                       EProjectile::none};
};
template <>
struct common::EnumTraits<EBtnType> {
    static constexpr std::array values{EBtnType::melee, EBtnType::range, EBtnType::fight,
                                       EBtnType::all};
};
template <>
struct common::EnumTraits<ECam> {
    static constexpr std::array values{ECam::start, ECam::battle};
};
template <>
struct common::EnumTraits<GameStart> {
    static constexpr std::array values{GameStart::StartOnTap, GameStart::StartOnHold};
};
template <>
struct common::EnumTraits<BulletType> {
    static constexpr std::array values{BulletType::Normal, BulletType::Explosive,
                                       BulletType::Electric, BulletType::Atomic};
};
