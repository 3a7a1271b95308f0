#pragma once

class GameScreenIconsGrayscaleConfig;

namespace engine {
class Resources;
}

namespace content {

// Registers the coloured and grey sprites of the buy buttons' faces, weapon icons and coins
// under the names `look` gives them, each only when the name is set and not yet registered.
void RegisterBuyButtonSprites(engine::Resources& resources,
                              const GameScreenIconsGrayscaleConfig& look);

}  // namespace content
