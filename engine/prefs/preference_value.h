#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The value types a preference row can hold, as stored in its type column.
enum class PreferenceType : int { Int = 1, Float = 2, String = 3 };

// A stored value as SQLite holds it: NULL (a NaN float is kept so), a 64-bit integer, a double,
// text, or bytes (only a hand-edited store holds those).
struct PreferenceBytes {
    friend bool operator==(const PreferenceBytes&, const PreferenceBytes&) = default;
};
using PreferenceValue =
    std::variant<std::monostate, std::int64_t, double, std::string, PreferenceBytes>;

// A stored value read as one type: converted when that loses nothing (an integer where a float is
// wanted, a whole float where an integer is), otherwise nothing with `why` saying what was found
// ("text", "an integer beyond 32 bits", ...).
std::optional<int> ValueAsInt(const PreferenceValue& value, std::string& why);
std::optional<float> ValueAsFloat(const PreferenceValue& value, std::string& why);
std::optional<std::string> ValueAsString(const PreferenceValue& value, std::string& why);

// The name of what a reader wanted, for the report of a value that could not be read as it.
std::string_view WantedName(PreferenceType type);

}  // namespace engine
