/*
 * Passes the four template lists to AssetFields, each under a string equal to its member's name.
 */
#include "app/config/item_visual_config.h"

#include "app/config/asset_fields.h"

void ItemVisualConfig::ReadFields(AssetFields& fields) {
    fields.Field("meleeItems", meleeItems);
    fields.Field("rangedItems", rangedItems);
    fields.Field("colors", colors);
    fields.Field("UiMergeItems", UiMergeItems);
}
