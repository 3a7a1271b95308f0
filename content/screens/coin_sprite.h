#pragma once

#include <string>

namespace engine {
class Resources;
}

namespace content {

// The coin shown beside money: the buy buttons' coloured coin, one of the sprite files.
// Empty (a plain square) when their look is not loaded.
std::string CoinSprite(engine::Resources& resources);

}  // namespace content
