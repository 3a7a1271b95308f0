/*
 * Keeps the upgrade settings and computes each power as a straight line, base + id * delta, in
 * 32-bit integers. An id of 0 gives the base itself. The price and level lists take no part in the
 * sums, so an id beyond the end of a list still gives a value.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "app/config/config_asset.h"

// Upgrade steps; of these only the level of bought items is read by the game.
class UpgradesConfig final : public ConfigAsset {
public:
    std::int32_t damagePercentBase = 100;
    std::int32_t damagePercentDelta = 5;
    std::vector<std::int32_t> damagePrices;
    std::int32_t reloadPercentBase = 100;
    std::int32_t reloadPercentDelta = 5;
    std::vector<std::int32_t> reloadPrices;
    std::int32_t rewardPercentBase = 100;
    std::int32_t rewardPercentDelta = 5;
    std::vector<std::int32_t> rewardPrices;
    // A bought item gets the level towerLevelBase + towerLevelDelta * MData.TowerLevel.
    std::int32_t towerLevelBase = 1;
    std::int32_t towerLevelDelta = 1;
    std::vector<std::int32_t> towerUpgradeLevels;
    std::int32_t adRewardMultiplier = 5;
    std::int32_t finalReward = 500;
    float TutorScaleTime = 1.0f;

    // With the default values, id 3 gives 100 + 3 * 5 = 115 percent.
    std::int32_t GetDamagePower(std::int32_t id) const {
        return damagePercentBase + id * damagePercentDelta;
    }
    std::int32_t GetReloadPower(std::int32_t id) const {
        return reloadPercentBase + id * reloadPercentDelta;
    }
    std::int32_t GetRewardPower(std::int32_t id) const {
        return rewardPercentBase + id * rewardPercentDelta;
    }
    // With the default values, id 0 gives level 1 and id 4 gives 1 + 4 * 1 = 5.
    std::int32_t GetTowerPower(std::int32_t id) const {
        return towerLevelBase + id * towerLevelDelta;
    }

    void ReadFields(AssetFields& fields) override;
};
