#pragma once

#include <ranges>

#include "common/extensions/enum_traits.h"
#include "common/extensions/ienumerable_extension.h"

namespace Vessmark::Common::Extensions {

// Helpers over enumerations listed in common::EnumTraits.
class EnumExtension {
public:
    template <common::ListedEnum Enum>
    static constexpr int EntriesCount() {
        return static_cast<int>(common::EnumTraits<Enum>::values.size());
    }

    // A uniformly chosen member; as IEnumerableExtension::GetRandomElement over the values in
    // ascending order.
    template <common::ListedEnum Enum>
    static Enum RandomFrom() {
        static constexpr auto kValues = common::SortedEnumValues<Enum>();
        return IEnumerableExtension::GetRandomElement(kValues);
    }

    // The same over the members that differ from `excludeValue`.
    template <common::ListedEnum Enum>
    static Enum RandomFromWithExclude(Enum excludeValue) {
        static constexpr auto kValues = common::SortedEnumValues<Enum>();
        return IEnumerableExtension::GetRandomElement(
            kValues |
            std::views::filter([excludeValue](Enum value) { return value != excludeValue; }));
    }
};

}  // namespace Vessmark::Common::Extensions
