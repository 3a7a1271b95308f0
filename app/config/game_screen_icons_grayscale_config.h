/*
 * Groups asset references into a coloured and a grayscale look for the melee and the range buy
 * button, each look made of a button, an icon, a coin and a price.
 */
#pragma once

#include "app/config/asset_reference.h"
#include "app/config/config_asset.h"

// The looks of the game screen's buy buttons when the player can and cannot pay.
class GameScreenIconsGrayscaleConfig final : public ConfigAsset {
public:
    AssetReference btnMeleeColored;
    AssetReference btnRangeColored;
    AssetReference iconMeleeColored;
    AssetReference iconRangeColored;
    AssetReference coinMeleeColored;
    AssetReference coinRangeColored;
    AssetReference priceMeleeColored;
    AssetReference priceRangeColored;
    AssetReference btnMeleeGrayscale;
    AssetReference btnRangeGrayscale;
    AssetReference iconMeleeGrayscale;
    AssetReference iconRangeGrayscale;
    AssetReference coinMeleeGrayscale;
    AssetReference coinRangeGrayscale;
    // The only grayscale part without a melee and range pair: both buttons share it.
    AssetReference priceGrayscale;

    void ReadFields(AssetFields& fields) override;
};
