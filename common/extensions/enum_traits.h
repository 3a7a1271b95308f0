#pragma once

#include <algorithm>
#include <array>
#include <type_traits>

namespace common {

// The named members of an enumeration, which C++ cannot list by itself. Specialise it beside
// the enumeration:
//
//   template <> struct common::EnumTraits<EWeaponType> {
//       static constexpr std::array values{EWeaponType::melee, EWeaponType::range,
//                                          EWeaponType::none};
//   };
template <class Enum>
struct EnumTraits;

template <class Enum>
concept ListedEnum = std::is_enum_v<Enum> && requires {
    EnumTraits<Enum>::values;
};

// The members' values in ascending order of value.
template <ListedEnum Enum>
constexpr auto SortedEnumValues() {
    auto values = EnumTraits<Enum>::values;
    std::sort(values.begin(), values.end());
    return values;
}

}  // namespace common
