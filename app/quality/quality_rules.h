#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "app/quality/quality_data.h"

namespace engine {
class PreferenceStore;
}

// Score thresholds of the device rating: a score up to lowMax is Low, up to mediumMax Medium, up
// to highMax High, above Ultra.
struct QualityThresholds {
    float lowMax = 0.0f;
    float mediumMax = 0.0f;
    float highMax = 0.0f;
};

// The level for a device rating score; 0 (no rating could be made) and anything that is not a
// positive number give Low.
Quality RecommendedQuality(float score, const QualityThresholds& thresholds);

// The level stored under "qualitySettings"; a value outside the levels counts as none.
std::optional<Quality> StoredQuality(const engine::PreferenceStore& store);

// The size the scene renders at for a screen of `origin` pixels: a half or a quarter of each
// side, cut to whole pixels and never below 1.
glm::ivec2 RenderTargetSize(glm::vec2 origin, GeneralDownsample downsample);

// The level after `quality`, wrapping from Ultra to Low.
Quality NextQuality(Quality quality);
