/*
 * Reads the economy values, refusing negative amounts for money, prices and unit counts. The
 * multipliers, startLevels and the crystal rewards have no such limit and take any 32-bit whole
 * number.
 */
#include "app/config/economy_config.h"

#include "app/config/asset_fields.h"

void EconomyConfig::ReadFields(AssetFields& fields) {
    constexpr auto kNonNegative = AssetFields::kNonNegative;
    fields.Field("startMoney", startMoney, kNonNegative);
    fields.Object("minMaxUnits", minMaxUnits, [](AssetFields& bounds, MinMaxInt& value) {
        // Both bounds go into a copy first, so a pair in the wrong order changes neither member:
        // min 9 with max 4 is refused as a whole. If the file gives only one bound, it is compared
        // with the default of the other.
        MinMaxInt read = value;
        bounds.Field("min", read.min, AssetFields::kNonNegative);
        bounds.Field("max", read.max, AssetFields::kNonNegative);
        if (read.min > read.max) {
            bounds.Error("min", "is above max");
            return;
        }
        value = read;
    });
    fields.Field("startUnits", startUnits, kNonNegative);
    fields.Field("unitsDelta", unitsDelta, kNonNegative);
    // The unit count divides the level by it.
    fields.Field("unitsEveryXLvl", unitsEveryXLvl, AssetFields::kPositive);
    fields.Field("meleePriceBase", meleePriceBase, kNonNegative);
    fields.Field("meleePriceDelta", meleePriceDelta, kNonNegative);
    fields.Field("rangePriceBase", rangePriceBase, kNonNegative);
    fields.Field("rangePriceDelta", rangePriceDelta, kNonNegative);
    fields.Field("winStartCashMulti", winStartCashMulti);
    fields.Field("startLevels", startLevels);
    fields.Field("winCashMulti", winCashMulti);
    fields.Field("looseCashMulti", looseCashMulti);
    fields.Field("crystalRewards", crystalRewards);
}
