#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace Vessmark::Gui {

struct ColorData {
    std::string Id;
    engine::Color Color = engine::Color::White();
};

// Colours by identifier, as a designer fills the table.
class ColorsMap {
public:
    ColorsMap() = default;
    explicit ColorsMap(std::vector<ColorData> entries) : _colorsMap(std::move(entries)) {}

    // The first entry whose identifier is exactly `id`; else `fallback`, or white without one.
    engine::Color GetColor(std::string_view id,
                           std::optional<engine::Color> fallback = std::nullopt) const;
    engine::Color operator[](std::string_view id) const { return GetColor(id); }

private:
    std::vector<ColorData> _colorsMap;
};

}  // namespace Vessmark::Gui
