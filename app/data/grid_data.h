#pragma once

#include <cstdint>
#include <vector>

#include "app/config/enums.h"

// One occupied cell of the merge grid as it is saved.
struct CellData {
    std::int32_t id = 0;   // the cell's index in the grid
    std::int32_t lvl = 0;  // the item's level, at least 1
    EWeaponType type = EWeaponType::melee;

    friend bool operator==(const CellData&, const CellData&) = default;
};

// The saved merge grid with the two price counters, stored under "gridData".
struct GridData {
    std::int32_t priceId = 0;      // always 0
    std::int32_t genPriceId = 0;   // the melee price counter
    std::int32_t chemPriceId = 0;  // the range price counter
    // The occupied cells, in the order in which they last changed.
    std::vector<CellData> cellData;

    friend bool operator==(const GridData&, const GridData&) = default;
};
