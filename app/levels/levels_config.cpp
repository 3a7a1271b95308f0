/*
 * Reads the level list, its spawn position and the after-last rule, and accepts the interval only
 * when it fits the list just read.
 */
#include "app/levels/levels_config.h"

#include "app/config/asset_fields.h"

void LevelsConfig::ReadFields(AssetFields& fields) {
    fields.Field("whenAllLevelsCompletedChoose", whenAllLevelsCompletedChoose);
    fields.Field("levelSpawnPosition", levelSpawnPosition);
    fields.Field("Levels", Levels);
    if (Levels.empty()) {
        fields.Error("Levels", "has no entries, so no level can be loaded");
    }
    Tarnwick::Common::Int2 read = interval;
    fields.Field("interval", read);
    const auto count = static_cast<std::int32_t>(Levels.size());
    // Checked only for the interval rules: with 5 levels, 0 to 4 passes and 2 to 5 is refused,
    // which leaves the previous interval in place.
    if (_showInterval() && (read.x < 0 || read.y >= count || read.x > read.y)) {
        fields.Error("interval", "must name first and last index of the level list, in order");
        return;
    }
    interval = read;
}
