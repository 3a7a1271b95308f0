/*
 * Parses a configuration text and copies its values into members that already hold their defaults.
 * ReadText parses and hands the caller's reader an AssetFields over the root object; nested
 * objects and list elements get an AssetFields of their own, with a longer path prefix and the
 * same log. The Field overloads look the name up, check type and range, and assign only after both
 * pass, so a missing or refused value leaves the member as it was. Lists of plain values and of
 * objects are gathered aside and replace the member in one step.
 */
#include "app/config/asset_fields.h"

#include <cmath>
#include <exception>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/config/asset_reference.h"
#include "common/misc/int2.h"
#include "engine/core/log.h"

// Wraps a node so that the header can name it without including the JSON library. It refers to the
// node and does not copy it, so the parsed document must outlive the wrapper.
struct AssetFields::Json {
    const nlohmann::json& node;
};

namespace {

using nlohmann::json;

const json* FindMember(const json& object, std::string_view name) {
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// A float with no fractional part counts as whole: 3.0 passes and 2.5 does not.
bool IsWholeNumber(const json& value) {
    return value.is_number_integer() ||
           (value.is_number_float() && std::trunc(value.get<double>()) == value.get<double>());
}

// A short description for an error line. Nested values are not printed: printing walks them
// recursively, and a hostile file may nest deeply.
std::string Describe(const json& value) {
    if (value.is_object()) {
        return "an object";
    }
    if (value.is_array()) {
        return "a list";
    }
    std::string text = value.dump();
    constexpr std::size_t kLimit = 40;
    if (text.size() > kLimit) {
        text = text.substr(0, kLimit) + "...";
    }
    return text;
}

}  // namespace

bool AssetFields::ReadText(std::string_view text, std::string_view fileName, engine::Logger& log,
                           const Reader& readFields) {
    json parsed;
    try {
        // The parser reports bad text by throwing; the exception is turned into a log line here
        // and does not reach the caller.
        parsed = json::parse(text);
    } catch (const std::exception& error) {
        log.Error(fmt::format("[Config] {}: not valid JSON ({}); the defaults are used", fileName,
                              error.what()));
        return false;
    }
    if (!parsed.is_object()) {
        log.Error(fmt::format("[Config] {}: the file holds no JSON object; the defaults are used",
                              fileName));
        return false;
    }
    // The document, this wrapper and the reader's AssetFields are locals, and AssetFields keeps
    // references to them. A reader must therefore not store the AssetFields it is given beyond its
    // own call.
    const Json root{parsed};
    AssetFields fields(root, fileName, "", log);
    readFields(fields);
    // True means only that the text was a JSON object. Errors in single fields are logged and do
    // not change the result.
    return true;
}

AssetFields::AssetFields(const Json& object, std::string_view fileName, std::string prefix,
                         engine::Logger& log)
    : object_(object), fileName_(fileName), prefix_(std::move(prefix)), log_(log) {}

std::string AssetFields::PathOf(std::string_view name) const {
    return prefix_ + std::string(name);
}

// Takes the name relative to this object and adds the prefix itself: "min" inside "minMaxUnits" is
// reported as "minMaxUnits.min". Passing a full path would double the prefix. It only logs, so
// callers must leave the member alone themselves.
void AssetFields::Error(std::string_view field, std::string_view problem) {
    log_.Error(fmt::format("[Config] {}: field \"{}\" {}; the default is used", fileName_,
                           PathOf(field), problem));
}

bool AssetFields::Has(std::string_view name) const {
    return FindMember(object_.node, name) != nullptr;
}

// False covers both a missing field, which is silent, and a refused one, which is already logged;
// the value is unchanged in both cases.
bool AssetFields::ReadInteger(std::string_view name, std::int32_t& value, IntRange range) {
    const json* found = FindMember(object_.node, name);
    return found != nullptr && ReadIntegerValue(Json{*found}, name, value, range);
}

bool AssetFields::ReadIntegerValue(const Json& found, std::string_view field, std::int32_t& value,
                                   IntRange range) {
    const json& number = found.node;
    if (!IsWholeNumber(number)) {
        Error(field, "is " + Describe(number) + ", not a whole number");
        return false;
    }
    // Compared as doubles, exact for every 32-bit bound; a huge unsigned value is above them all.
    const double asDouble = number.get<double>();
    if (asDouble < range.min || asDouble > range.max) {
        Error(field, fmt::format("is {}, outside {}..{}", Describe(number), range.min, range.max));
        return false;
    }
    // The cast must follow the range test, because converting a double that does not fit 32 bits
    // is undefined behaviour.
    value = static_cast<std::int32_t>(asDouble);
    return true;
}

void AssetFields::Field(std::string_view name, std::int32_t& value, IntRange range) {
    ReadInteger(name, value, range);
}

void AssetFields::Field(std::string_view name, float& value, FloatRange range) {
    const json* found = FindMember(object_.node, name);
    if (found == nullptr) {
        return;
    }
    if (!found->is_number()) {
        Error(name, "is " + Describe(*found) + ", not a number");
        return;
    }
    // The JSON reader refuses NaN and infinities; a finite double may still be beyond a float.
    const double number = found->get<double>();
    // Tested as a double before narrowing: 1e39 is above the largest float, about 3.4e38, and is
    // refused here.
    if (number < range.min || number > range.max) {
        Error(name, fmt::format("is {}, outside {}..{}", Describe(*found), range.min, range.max));
        return;
    }
    value = static_cast<float>(number);
}

void AssetFields::Field(std::string_view name, bool& value) {
    const json* found = FindMember(object_.node, name);
    if (found == nullptr) {
        return;
    }
    if (!found->is_boolean()) {
        Error(name, "is " + Describe(*found) + ", not true or false");
        return;
    }
    value = found->get<bool>();
}

void AssetFields::Field(std::string_view name, std::string& value) {
    const json* found = FindMember(object_.node, name);
    if (found == nullptr) {
        return;
    }
    if (!found->is_string()) {
        Error(name, "is " + Describe(*found) + ", not a text");
        return;
    }
    value = found->get<std::string>();
}

void AssetFields::Field(std::string_view name, AssetReference& value) {
    std::string path = value.path;
    const json* found = FindMember(object_.node, name);
    // An explicit null clears the reference, even a default one, whereas a missing field keeps it.
    if (found != nullptr && found->is_null()) {
        value.path.clear();
        return;
    }
    // Goes to the text overload, which leaves the path unchanged when the field is missing or not
    // a text, so the assignment below then restores the same value.
    Field(name, path);
    value.path = std::move(path);
}

namespace {

// Channels are read one by one into the colour itself. One that is missing or refused keeps its
// present value while the others still change.
void ReadColor(AssetFields& fields, engine::Color& color) {
    fields.Field("r", color.r);
    fields.Field("g", color.g);
    fields.Field("b", color.b);
    fields.Field("a", color.a);
}

}  // namespace

void AssetFields::Field(std::string_view name, engine::Color& value) {
    Object(name, value, ReadColor);
}

void AssetFields::Field(std::string_view name, glm::vec3& value) {
    Object(name, value, [](AssetFields& fields, glm::vec3& vector) {
        fields.Field("x", vector.x);
        fields.Field("y", vector.y);
        fields.Field("z", vector.z);
    });
}

void AssetFields::Field(std::string_view name, Tarnwick::Common::Int2& value) {
    Object(name, value, [](AssetFields& fields, Tarnwick::Common::Int2& pair) {
        fields.Field("x", pair.x);
        fields.Field("y", pair.y);
    });
}

void AssetFields::ReadObject(std::string_view name, const Reader& readFields) {
    const json* found = FindMember(object_.node, name);
    if (found == nullptr) {
        return;
    }
    if (!found->is_object()) {
        Error(name, "is " + Describe(*found) + ", not an object");
        return;
    }
    const Json nested{*found};
    // The trailing dot makes the nested names print as a path. The new reader refers to the local
    // wrapper above, so it lives only for this call.
    AssetFields fields(nested, fileName_, PathOf(name) + ".", log_);
    readFields(fields);
}

bool AssetFields::ReadObjectList(std::string_view name, const Reader& readElement) {
    const json* found = FindMember(object_.node, name);
    if (found == nullptr) {
        return false;
    }
    if (!found->is_array()) {
        Error(name, "is " + Describe(*found) + ", not a list");
        return false;
    }
    // Every element is checked before the first is read, so readElement never runs for a list that
    // is going to be refused.
    for (std::size_t i = 0; i < found->size(); ++i) {
        if (!(*found)[i].is_object()) {
            Error(fmt::format("{}[{}]", name, i),
                  "is " + Describe((*found)[i]) + ", not an object");
            return false;
        }
    }
    for (std::size_t i = 0; i < found->size(); ++i) {
        const Json element{(*found)[i]};
        // The prefix needs the full path, unlike the name given to Error above. With prefix "a.",
        // element 2 of "list" gets "a.list[2]." here.
        AssetFields fields(element, fileName_, fmt::format("{}[{}].", PathOf(name), i), log_);
        readElement(fields);
    }
    // Also reached for an empty list, which then replaces a default that had entries. A bad field
    // within an element does not refuse the list; that element keeps its own default for it.
    return true;
}

namespace {

// Reads a list of plain values: each element through `readElement`, which reports a bad one and
// returns false; the list is taken only when every element is good.
template <class T, class ReadElement>
void ReadValueList(const json* found, std::vector<T>& value, ReadElement readElement) {
    if (found == nullptr) {
        return;
    }
    // Callers log and return on a value that is not a list, so here the size is the list's own.
    // Elements go into this copy, and the member is untouched until all of them have passed.
    std::vector<T> read(found->is_array() ? found->size() : 0);
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (!readElement(i, read[i])) {
            // Stops at the first bad element, so one error is logged per list: for [1, 2.5, "x"]
            // only entry 1 is reported and the default list stays.
            return;
        }
    }
    value = std::move(read);
}

}  // namespace

void AssetFields::Field(std::string_view name, std::vector<std::int32_t>& value, IntRange range) {
    const json* found = FindMember(object_.node, name);
    // A missing field passes this test as null and is dealt with in ReadValueList, which returns
    // before the lambda could use the pointer.
    if (found != nullptr && !found->is_array()) {
        Error(name, "is " + Describe(*found) + ", not a list");
        return;
    }
    ReadValueList(found, value, [&](std::size_t i, std::int32_t& element) {
        return ReadIntegerValue(Json{(*found)[i]}, fmt::format("{}[{}]", name, i), element, range);
    });
}

void AssetFields::Field(std::string_view name, std::vector<std::string>& value) {
    const json* found = FindMember(object_.node, name);
    if (found != nullptr && !found->is_array()) {
        Error(name, "is " + Describe(*found) + ", not a list");
        return;
    }
    ReadValueList(found, value, [&](std::size_t i, std::string& element) {
        if (!(*found)[i].is_string()) {
            Error(fmt::format("{}[{}]", name, i), "is " + Describe((*found)[i]) + ", not a text");
            return false;
        }
        element = (*found)[i].get<std::string>();
        return true;
    });
}

void AssetFields::Field(std::string_view name, std::vector<AssetReference>& value) {
    // Starts from the present paths, so when the text list is missing or refused the rebuild below
    // yields the same references. A null entry is refused here as not a text, unlike in a single
    // reference.
    std::vector<std::string> paths;
    for (const AssetReference& reference : value) {
        paths.push_back(reference.path);
    }
    Field(name, paths);
    value.clear();
    for (std::string& path : paths) {
        value.push_back(AssetReference{std::move(path)});
    }
}

void AssetFields::Field(std::string_view name, std::vector<engine::Color>& value) {
    List(name, value, ReadColor);
}
