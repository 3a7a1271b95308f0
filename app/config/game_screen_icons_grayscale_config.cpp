/*
 * Reads the coloured and grayscale entries for the melee and range buttons, icons, coins and
 * prices. Each is independent, so a missing or refused one keeps its default without affecting the
 * rest.
 */
#include "app/config/game_screen_icons_grayscale_config.h"

#include "app/config/asset_fields.h"

void GameScreenIconsGrayscaleConfig::ReadFields(AssetFields& fields) {
    fields.Field("btnMeleeColored", btnMeleeColored);
    fields.Field("btnRangeColored", btnRangeColored);
    fields.Field("iconMeleeColored", iconMeleeColored);
    fields.Field("iconRangeColored", iconRangeColored);
    fields.Field("coinMeleeColored", coinMeleeColored);
    fields.Field("coinRangeColored", coinRangeColored);
    fields.Field("priceMeleeColored", priceMeleeColored);
    fields.Field("priceRangeColored", priceRangeColored);
    fields.Field("btnMeleeGrayscale", btnMeleeGrayscale);
    fields.Field("btnRangeGrayscale", btnRangeGrayscale);
    fields.Field("iconMeleeGrayscale", iconMeleeGrayscale);
    fields.Field("iconRangeGrayscale", iconRangeGrayscale);
    fields.Field("coinMeleeGrayscale", coinMeleeGrayscale);
    fields.Field("coinRangeGrayscale", coinRangeGrayscale);
    // Melee and range have separate coloured price entries but share this single grayscale one.
    fields.Field("priceGrayscale", priceGrayscale);
}
