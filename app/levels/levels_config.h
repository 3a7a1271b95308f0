#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/config/config_asset.h"
#include "common/extensions/enum_traits.h"
#include "common/misc/int2.h"

// The level templates in play order (names under the resource path "Levels/") and the rule for
// the levels after the last one.
class LevelsConfig final : public ConfigAsset {
public:
    enum class OnAllCompletedChoose : std::int32_t {
        RandomFromAll = 0,
        LoopAll = 1,
        RandomFromInterval = 2,
        LoopInterval = 3,
    };

    OnAllCompletedChoose whenAllLevelsCompletedChoose = OnAllCompletedChoose::RandomFromAll;
    // First and last list index used by the two interval rules.
    Tarnwick::Common::Int2 interval;
    glm::vec3 levelSpawnPosition{0.0f};
    std::vector<std::string> Levels;

    bool _showInterval() const {
        return whenAllLevelsCompletedChoose == OnAllCompletedChoose::RandomFromInterval ||
               whenAllLevelsCompletedChoose == OnAllCompletedChoose::LoopInterval;
    }
    void ReadFields(AssetFields& fields) override;
};

template <>
struct common::EnumTraits<LevelsConfig::OnAllCompletedChoose> {
    using Choose = LevelsConfig::OnAllCompletedChoose;
    static constexpr std::array values{Choose::RandomFromAll, Choose::LoopAll,
                                       Choose::RandomFromInterval, Choose::LoopInterval};
};
