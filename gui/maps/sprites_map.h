#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Vessmark::Gui {

// A sprite is named by its resource path, as UI images name theirs; empty is no sprite.
struct SpriteData {
    std::string Id;
    std::string Sprite;
};

// Sprites by identifier, as a designer fills the table.
class SpritesMap {
public:
    SpritesMap() = default;
    explicit SpritesMap(std::vector<SpriteData> entries) : _spritesMap(std::move(entries)) {}

    // The sprite of the first entry whose identifier is exactly `id`; empty when none has it.
    std::string GetSprite(std::string_view id) const;
    std::string operator[](std::string_view id) const { return GetSprite(id); }

private:
    std::vector<SpriteData> _spritesMap;
};

}  // namespace Vessmark::Gui
