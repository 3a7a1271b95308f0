/*
 * Finds a sprite path by a linear, exact match on its identifier; a miss logs a warning and yields
 * an empty string.
 */
#include "gui/maps/sprites_map.h"

#include <algorithm>

#include "common/log/vessmark_log.h"

namespace Vessmark::Gui {

std::string SpritesMap::GetSprite(std::string_view id) const {
    const auto found = std::ranges::find(_spritesMap, id, &SpriteData::Id);
    if (found != _spritesMap.end()) {
        return found->Sprite;
    }
    Common::VessmarkLog::LogWarningFormat("No sprite with key: {0}", id);
    return {};
}

}  // namespace Vessmark::Gui
