/*
 * Looks a colour up by a linear, exact match on its identifier, so the first of two equal
 * identifiers wins, and logs an error when it has to fall back.
 */
#include "gui/maps/colors_map.h"

#include <algorithm>

#include "common/log/vessmark_log.h"

namespace Vessmark::Gui {

engine::Color ColorsMap::GetColor(std::string_view id,
                                  std::optional<engine::Color> fallback) const {
    const auto found = std::ranges::find(_colorsMap, id, &ColorData::Id);
    if (found != _colorsMap.end()) {
        return found->Color;
    }
    Common::VessmarkLog::LogError("No color with key: " + std::string(id));
    return fallback.value_or(engine::Color::White());
}

}  // namespace Vessmark::Gui
