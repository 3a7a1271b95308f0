#pragma once

#include <string>

namespace engine {
class Resources;
}

namespace content {

// The coin shown beside money: the buy buttons' coloured coin, registered with their sprites.
// Empty (a plain square) when their look is not loaded.
std::string CoinSprite(engine::Resources& resources);

}  // namespace content
