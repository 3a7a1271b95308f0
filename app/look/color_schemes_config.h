#pragma once

#include <cstdint>
#include <vector>

#include "app/config/config_asset.h"
#include "app/look/color_scheme_config.h"
#include "common/extensions/enum_traits.h"

enum class ColorSchemeChangeLogic : std::int32_t {
    RandomEveryLevel = 0,
    RandomEveryXCompletedLevels = 1,
    ChangeWithLevelProgression = 2,
};

template <>
struct common::EnumTraits<ColorSchemeChangeLogic> {
    static constexpr std::array values{ColorSchemeChangeLogic::RandomEveryLevel,
                                       ColorSchemeChangeLogic::RandomEveryXCompletedLevels,
                                       ColorSchemeChangeLogic::ChangeWithLevelProgression};
};

// The colour schemes of the game and the rule that chooses one at each level load. Materials
// are named by resource path in the file and looked up when it is read, so they are registered
// first.
class ColorSchemesConfig final : public ConfigAsset {
public:
    ColorSchemeChangeLogic changeLogic = ColorSchemeChangeLogic::RandomEveryLevel;
    // Rounds (RandomEveryXCompletedLevels) or levels (ChangeWithLevelProgression) per scheme.
    std::int32_t interval = 1;
    std::vector<ColorSchemeConfig> _colorSchemes;

    const std::vector<ColorSchemeConfig>& ColorSchemes() const { return _colorSchemes; }
    // Whether `interval` means anything under the rule.
    bool _showInterval() const { return changeLogic != ColorSchemeChangeLogic::RandomEveryLevel; }

    void ReadFields(AssetFields& fields) override;
};

// Reads one scheme; a fog start beyond its end moves the end to just past the start.
void ReadColorSchemeConfig(AssetFields& fields, ColorSchemeConfig& scheme);
