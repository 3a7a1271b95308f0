/*
 * Holds the economy's tunable numbers with their defaults and derives a price and a cash
 * multiplier from them.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "app/config/config_asset.h"
#include "app/config/price_rule.h"
#include "app/config/records.h"

// Money, prices and the player's unit count.
class EconomyConfig final : public ConfigAsset {
public:
    std::int32_t startMoney = 10;
    MinMaxInt minMaxUnits;
    std::int32_t startUnits = 5;
    std::int32_t unitsDelta = 1;
    std::int32_t unitsEveryXLvl = 3;
    std::int32_t meleePriceBase = 5;
    std::int32_t meleePriceDelta = 1;
    std::int32_t rangePriceBase = 5;
    std::int32_t rangePriceDelta = 1;
    std::int32_t winStartCashMulti = 10;
    std::int32_t startLevels = 3;
    std::int32_t winCashMulti = 5;
    std::int32_t looseCashMulti = 5;
    std::vector<std::int32_t> crystalRewards;

    // `id` counts the purchases made so far: with the defaults, id 0 costs 5 and id 3 costs 5 + 3
    // * 1 = 8.
    std::int32_t GetTowerPrice(std::int32_t id) const {
        return SaturatedPrice(meleePriceBase, id, meleePriceDelta);
    }
    // The bound is exclusive: with the defaults, ids 0 to 2 give 10 and id 3 onwards gives 5.
    std::int32_t GetCashMulti(std::int32_t id) const {
        return id < startLevels ? winStartCashMulti : winCashMulti;
    }

    void ReadFields(AssetFields& fields) override;
};
