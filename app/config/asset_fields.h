#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

#include "common/extensions/enum_traits.h"
#include "engine/core/color.h"

namespace engine {
class Logger;
}
namespace Tarnwick::Common {
struct Int2;
}
struct AssetReference;

// The accepted values of an integer or float field, bounds included.
struct AssetIntRange {
    std::int32_t min = std::numeric_limits<std::int32_t>::min();
    std::int32_t max = std::numeric_limits<std::int32_t>::max();
};
struct AssetFloatRange {
    float min = std::numeric_limits<float>::lowest();
    float max = std::numeric_limits<float>::max();
};

// Reads the fields of one JSON object of a configuration file into the members of an asset or
// record. A field that is missing keeps the member's value (the default of a new asset); a field
// that is not named is ignored; a field of the wrong type or out of its range is an error line
// naming the file and the field, and the member keeps its default. Numbers must fit the member:
// an integer field takes whole numbers of 32 bits, a float field any finite number.
class AssetFields {
public:
    using IntRange = AssetIntRange;
    using FloatRange = AssetFloatRange;
    static constexpr IntRange kNonNegative{0, std::numeric_limits<std::int32_t>::max()};
    static constexpr IntRange kPositive{1, std::numeric_limits<std::int32_t>::max()};
    static constexpr FloatRange kNonNegativeFloat{0.0f, std::numeric_limits<float>::max()};

    using Reader = std::function<void(AssetFields&)>;

    // Reads `text`, the contents of `fileName`, as one JSON object through `readFields`. Text that
    // is not a JSON object is an error line naming the file; nothing is read and false returned.
    static bool ReadText(std::string_view text, std::string_view fileName, engine::Logger& log,
                         const Reader& readFields);

    void Field(std::string_view name, std::int32_t& value, IntRange range = {});
    void Field(std::string_view name, float& value, FloatRange range = {});
    void Field(std::string_view name, bool& value);
    void Field(std::string_view name, std::string& value);
    void Field(std::string_view name, engine::Color& value);
    void Field(std::string_view name, glm::vec3& value);
    void Field(std::string_view name, Tarnwick::Common::Int2& value);
    void Field(std::string_view name, AssetReference& value);
    void Field(std::string_view name, std::vector<std::int32_t>& value, IntRange range = {});
    void Field(std::string_view name, std::vector<std::string>& value);
    void Field(std::string_view name, std::vector<engine::Color>& value);
    void Field(std::string_view name, std::vector<AssetReference>& value);

    // An enumeration stored as its integer value; only the enumeration's members are accepted.
    template <common::ListedEnum E>
    void Field(std::string_view name, E& value) {
        std::int32_t number = static_cast<std::int32_t>(value);
        if (!ReadInteger(name, number, {})) {
            return;
        }
        for (E member : common::EnumTraits<E>::values) {
            if (static_cast<std::int32_t>(member) == number) {
                value = member;
                return;
            }
        }
        Error(name, "is " + std::to_string(number) + ", which names no value");
    }

    // A nested object read by `readFields`.
    template <class T>
    void Object(std::string_view name, T& value,
                std::type_identity_t<void (*)(AssetFields&, T&)> readFields) {
        ReadObject(name, [&](AssetFields& fields) { readFields(fields, value); });
    }
    // A list of objects, each element read by `readFields` from a default element. A list that is
    // not a list, or holds an element that is not an object, keeps the default list.
    template <class T>
    void List(std::string_view name, std::vector<T>& value,
              std::type_identity_t<void (*)(AssetFields&, T&)> readFields) {
        std::vector<T> read;
        const bool ok = ReadObjectList(
            name, [&](AssetFields& fields) { readFields(fields, read.emplace_back()); });
        if (ok) {
            value = std::move(read);
        }
    }

    // An error line for `field` of this object (checks that span several fields).
    void Error(std::string_view field, std::string_view problem);
    // Whether the object has a field of this name.
    bool Has(std::string_view name) const;

private:
    struct Json;
    AssetFields(const Json& object, std::string_view fileName, std::string prefix,
                engine::Logger& log);

    bool ReadInteger(std::string_view name, std::int32_t& value, IntRange range);
    // Checks one JSON value as an integer of `range`; `field` names it in the error line.
    bool ReadIntegerValue(const Json& found, std::string_view field, std::int32_t& value,
                          IntRange range);
    void ReadObject(std::string_view name, const Reader& readFields);
    bool ReadObjectList(std::string_view name, const Reader& readElement);
    std::string PathOf(std::string_view name) const;

    const Json& object_;
    std::string_view fileName_;
    std::string prefix_;
    engine::Logger& log_;
};
