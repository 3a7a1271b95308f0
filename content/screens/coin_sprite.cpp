/*
 * Takes the coin's path from the buy buttons' look config, so a money display follows a change
 * made there.
 */
#include "content/screens/coin_sprite.h"

#include "app/config/game_screen_icons_grayscale_config.h"
#include "engine/core/resources.h"

namespace content {

std::string CoinSprite(engine::Resources& resources) {
    const auto* looks =
        resources.Load<GameScreenIconsGrayscaleConfig>("Config/GameScreenIconsGrayscaleConfig");
    if (looks == nullptr) {
        return {};
    }
    return looks->coinMeleeColored.path;
}

}  // namespace content
