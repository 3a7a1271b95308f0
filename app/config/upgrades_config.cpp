/*
 * Passes the upgrade settings to AssetFields under their member names. The two tower level numbers
 * and TutorScaleTime carry a range; the percentages, prices and rewards are passed without one.
 */
#include "app/config/upgrades_config.h"

#include "app/config/asset_fields.h"

void UpgradesConfig::ReadFields(AssetFields& fields) {
    fields.Field("damagePercentBase", damagePercentBase);
    fields.Field("damagePercentDelta", damagePercentDelta);
    fields.Field("damagePrices", damagePrices);
    fields.Field("reloadPercentBase", reloadPercentBase);
    fields.Field("reloadPercentDelta", reloadPercentDelta);
    fields.Field("reloadPrices", reloadPrices);
    fields.Field("rewardPercentBase", rewardPercentBase);
    fields.Field("rewardPercentDelta", rewardPercentDelta);
    fields.Field("rewardPrices", rewardPrices);
    // A bought item's level is at least 1.
    fields.Field("towerLevelBase", towerLevelBase, AssetFields::kPositive);
    // With a base of at least 1, a delta that is not negative keeps the level at 1 or more for
    // every id from 0 up, as long as the sum fits 32 bits.
    fields.Field("towerLevelDelta", towerLevelDelta, AssetFields::kNonNegative);
    fields.Field("towerUpgradeLevels", towerUpgradeLevels);
    fields.Field("adRewardMultiplier", adRewardMultiplier);
    fields.Field("finalReward", finalReward);
    fields.Field("TutorScaleTime", TutorScaleTime, AssetFields::kNonNegativeFloat);
}
