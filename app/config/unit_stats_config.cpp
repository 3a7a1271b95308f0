/*
 * Reads the statistics entry by entry through ReadUnitStats and finds an entry by scanning the
 * list for its type and level. Duplicate keys are not rejected here, so the order of the list
 * decides which of them is used.
 */
#include "app/config/unit_stats_config.h"

#include "app/config/asset_fields.h"

namespace {

void ReadUnitStats(AssetFields& fields, UnitStats& stats) {
    constexpr auto kNonNegative = AssetFields::kNonNegativeFloat;
    fields.Field("type", stats.type);
    // Levels count from 1, so this field takes the positive range while the other numbers may be
    // 0.
    fields.Field("lvl", stats.lvl, AssetFields::kPositive);
    fields.Field("scale", stats.scale, kNonNegative);
    fields.Field("walkSpeed", stats.walkSpeed, kNonNegative);
    fields.Field("health", stats.health, AssetFields::kNonNegative);
    fields.Field("damage", stats.damage, kNonNegative);
    fields.Field("attackRange", stats.attackRange, kNonNegative);
    fields.Field("attackTime", stats.attackTime, kNonNegative);
    fields.Field("delayAfterAttack", stats.delayAfterAttack, kNonNegative);
}

}  // namespace

// The result points into Stats, so it must not be kept across a change or a new read of the list.
const UnitStats* UnitStatsConfig::Find(TypeLvl key) const {
    for (const UnitStats& stats : Stats) {
        if (stats.type == key.type && stats.lvl == key.lvl) {
            return &stats;
        }
    }
    return nullptr;
}

void UnitStatsConfig::ReadFields(AssetFields& fields) {
    fields.List("Stats", Stats, ReadUnitStats);
}
