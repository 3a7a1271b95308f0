/*
 * Converts the saved grid to JSON text and back. Reading has two levels of failure: text that is
 * no object, a bad counter or a cell list of the wrong type rejects the whole grid, while a bad
 * cell is left out with its reason and the others are kept in order. Missing members keep the
 * defaults of the structs.
 */
#include "app/data/grid_data_json.h"

#include <cstdint>
#include <exception>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Reads one 32-bit integer member; false with `error` set when it is present but no such number.
bool ReadInt(const json& object, const char* name, std::int32_t& value, std::string& error) {
    // A missing member counts as success and leaves `value` as the caller set it; a null member is
    // an error.
    const auto it = object.find(name);
    if (it == object.end()) {
        return true;
    }
    if (!it->is_number_integer()) {
        error = fmt::format("\"{}\" is not an integer", name);
        return false;
    }
    // Unsigned numbers are compared as unsigned first, because converting a huge one to a signed
    // type could wrap it into range: 18446744073709551615 would become -1 and pass.
    if (it->is_number_unsigned()
            ? it->get<std::uint64_t>() > std::uint64_t{std::numeric_limits<std::int32_t>::max()}
            : (it->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
               it->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())) {
        error = fmt::format("\"{}\" does not fit 32 bits", name);
        return false;
    }
    value = static_cast<std::int32_t>(it->get<std::int64_t>());
    return true;
}

bool ReadCell(const json& element, std::size_t index, CellData& cell, std::string& error) {
    if (!element.is_object()) {
        error = fmt::format("cellData[{}] is not an object", index);
        return false;
    }
    // Seeded with the cell's default type, so a record without "type" still matches a member
    // below.
    std::int32_t type = static_cast<std::int32_t>(cell.type);
    if (!ReadInt(element, "id", cell.id, error) || !ReadInt(element, "lvl", cell.lvl, error) ||
        !ReadInt(element, "type", type, error)) {
        error = fmt::format("cellData[{}]: {}", index, error);
        return false;
    }
    // Compared with the listed members before the cast, so no number outside the enumeration
    // reaches `cell.type`.
    for (EWeaponType member : common::EnumTraits<EWeaponType>::values) {
        if (static_cast<std::int32_t>(member) == type) {
            cell.type = member;
            return true;
        }
    }
    error = fmt::format("cellData[{}]: \"type\" {} names no weapon type", index, type);
    return false;
}

}  // namespace

std::string WriteGridData(const GridData& data) {
    // The ordered variant writes keys in the order they are added; plain json would sort them by
    // name.
    ordered_json cells = ordered_json::array();
    for (const CellData& cell : data.cellData) {
        ordered_json entry;
        entry["id"] = cell.id;
        entry["lvl"] = cell.lvl;
        entry["type"] = static_cast<std::int32_t>(cell.type);
        cells.push_back(std::move(entry));
    }
    ordered_json object;
    object["priceId"] = data.priceId;
    object["genPriceId"] = data.genPriceId;
    object["chemPriceId"] = data.chemPriceId;
    object["cellData"] = std::move(cells);
    return object.dump();
}

std::optional<GridData> ReadGridData(std::string_view text, std::string& error,
                                     std::vector<std::string>& droppedRecords) {
    json parsed;
    try {
        // The parser throws on malformed text; catching it here turns that into an ordinary error
        // result.
        parsed = json::parse(text);
    } catch (const std::exception& parseError) {
        error = fmt::format("not valid JSON ({})", parseError.what());
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    GridData data;
    if (!ReadInt(parsed, "priceId", data.priceId, error) ||
        !ReadInt(parsed, "genPriceId", data.genPriceId, error) ||
        !ReadInt(parsed, "chemPriceId", data.chemPriceId, error)) {
        return std::nullopt;
    }
    const auto cells = parsed.find("cellData");
    // A missing or null list is read as an empty grid, not as an error.
    if (cells != parsed.end() && !cells->is_null()) {
        if (!cells->is_array()) {
            error = "\"cellData\" is not a list";
            return std::nullopt;
        }
        data.cellData.reserve(cells->size());
        std::string recordError;
        for (std::size_t i = 0; i < cells->size(); ++i) {
            // A new cell for each element, so members missing from one record never take values
            // from the one before.
            CellData cell;
            if (ReadCell((*cells)[i], i, cell, recordError)) {
                data.cellData.push_back(cell);
            } else {
                // Moving the text out is fine, since ReadCell assigns a new one on each failure.
                droppedRecords.push_back(std::move(recordError));
            }
        }
    }
    return data;
}
