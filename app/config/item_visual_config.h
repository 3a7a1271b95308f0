#pragma once

#include <vector>

#include "app/config/asset_reference.h"
#include "app/config/config_asset.h"

// The grid items' templates: entry n - 1 of a type's list is its item of level n, and the
// list's length is the type's highest level.
class ItemVisualConfig final : public ConfigAsset {
public:
    std::vector<AssetReference> meleeItems;
    std::vector<AssetReference> rangedItems;
    std::vector<AssetReference> colors;
    std::vector<AssetReference> UiMergeItems;

    void ReadFields(AssetFields& fields) override;
};
