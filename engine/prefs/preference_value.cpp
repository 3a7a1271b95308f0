/*
 * Converts a stored value to the type a reader asks for, or refuses and puts into `why` a phrase
 * for the error line. Each conversion tests the alternatives it can accept and leaves the rest to
 * Description(); `why` is written only on refusal.
 */
#include "engine/prefs/preference_value.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// What a value holds, for the report of a value that cannot be read as wanted.
std::string_view Description(const PreferenceValue& value) {
    // The cases follow the order of the alternatives in PreferenceValue, so reordering the variant
    // means reordering them too.
    switch (value.index()) {
        case 0:
            return "NULL";
        case 1:
            return "an integer";
        case 2:
            return "a float";
        case 3:
            return "text";
        default:
            return "bytes";
    }
}

bool FitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

std::optional<int> ValueAsInt(const PreferenceValue& value, std::string& why) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        if (FitsInt32(*integer)) {
            return static_cast<int>(*integer);
        }
        why = "an integer beyond 32 bits";
        return std::nullopt;
    }
    if (const auto* real = std::get_if<double>(&value)) {
        // The range is checked before the cast, since casting a double that does not fit an int is
        // undefined. 3.0 gives 3, while 2147483648.0 is whole but refused.
        if (std::isfinite(*real) && std::trunc(*real) == *real && *real >= -2147483648.0 &&
            *real <= 2147483647.0) {
            return static_cast<int>(*real);
        }
        // NaN and the infinities also end up as "not whole".
        why = std::isfinite(*real) && std::trunc(*real) == *real ? "a whole float beyond 32 bits"
                                                                 : "a float that is not whole";
        return std::nullopt;
    }
    why = Description(value);
    return std::nullopt;
}

std::optional<float> ValueAsFloat(const PreferenceValue& value, std::string& why) {
    if (std::holds_alternative<std::monostate>(value)) {
        // SetFloat() stores NaN as NULL, so NULL reads back as NaN here, while the other two
        // conversions refuse it.
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (const auto* real = std::get_if<double>(&value)) {
        const auto single = static_cast<float>(*real);
        // 1e39 is finite as a double but becomes infinite as a float, so it is refused. A stored
        // infinity passes, being infinite already.
        if (std::isfinite(*real) && !std::isfinite(single)) {
            why = "a float beyond the 32-bit range";
            return std::nullopt;
        }
        return single;
    }
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        // Exact below 2^24 in magnitude; beyond, only where the float lands on the same integer.
        const auto single = static_cast<float>(*integer);
        if (std::abs(static_cast<double>(single)) < 9.3e18 &&
            static_cast<std::int64_t>(single) == *integer) {
            return single;
        }
        // 16777217 turns into 16777216 as a float, so the comparison fails and it is refused;
        // 16777218 survives.
        why = "an integer that a float cannot hold exactly";
        return std::nullopt;
    }
    why = Description(value);
    return std::nullopt;
}

std::optional<std::string> ValueAsString(const PreferenceValue& value, std::string& why) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    why = Description(value);
    return std::nullopt;
}

std::string_view WantedName(PreferenceType type) {
    switch (type) {
        case PreferenceType::Int:
            return "an integer";
        case PreferenceType::Float:
            return "a float";
        default:
            return "text";
    }
}

}  // namespace engine
