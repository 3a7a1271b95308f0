#pragma once

#include <map>
#include <string>

#include "app/config/config_asset.h"
#include "app/quality/quality_data.h"

// The record of each quality level, keyed by the level's name.
class QualityConfig final : public ConfigAsset {
public:
    std::map<std::string, QualityData, std::less<>> qualitySettingsDict;

    void ReadFields(AssetFields& fields) override;
};
