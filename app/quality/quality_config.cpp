/*
 * Fills the quality records by walking the known levels and asking the asset for each name, so a
 * key that is no level name never becomes a record.
 */
#include "app/quality/quality_config.h"

#include <string>

#include "app/config/asset_fields.h"

namespace {

void ReadQualityData(AssetFields& fields, QualityData& data) {
    fields.Field("GeneralDownsample", data.GeneralDownsample);
    fields.Field("GeneralAntiAliasing", data.GeneralAntiAliasing);
    fields.Field("GeneralTargetFps", data.GeneralTargetFps);
    fields.Field("PostProcessEnabled", data.PostProcessEnabled);
}

}  // namespace

void QualityConfig::ReadFields(AssetFields& fields) {
    fields.Object("qualitySettingsDict", *this, [](AssetFields& dict, QualityConfig& config) {
        for (Quality quality : common::EnumTraits<Quality>::values) {
            const std::string_view name = QualityName(quality);
            // Tested first because operator[] inserts a default record; a level absent from the
            // asset must stay absent for QualityManager to report it.
            if (dict.Has(name)) {
                dict.Object(name, config.qualitySettingsDict[std::string(name)], ReadQualityData);
            }
        }
    });
}
