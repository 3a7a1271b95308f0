#pragma once

#include <vector>

#include "app/config/config_asset.h"
#include "app/config/records.h"

// A list of unit statistics keyed by weapon type and level; the player's and the enemies'
// assets are the two kinds.
class UnitStatsConfig : public ConfigAsset {
public:
    std::vector<UnitStats> Stats;

    // The first entry whose type and level are the key's, or null.
    const UnitStats* Find(TypeLvl key) const;

    void ReadFields(AssetFields& fields) override;
};

class PlayerStatsConfig final : public UnitStatsConfig {};
class EnemyStatsConfig final : public UnitStatsConfig {};
