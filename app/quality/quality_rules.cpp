/*
 * Maps a score, a stored number or the current level to a Quality, and a screen size to a render
 * size. The functions keep no state of their own. The casts between int and Quality rely on the
 * levels being numbered from 0 to kQualityCount - 1 without gaps.
 */
#include "app/quality/quality_rules.h"

#include <algorithm>
#include <cmath>

#include "app/quality/quality_names.h"
#include "engine/prefs/preference_store.h"

Quality RecommendedQuality(float score, const QualityThresholds& thresholds) {
    // Written as a negation so that NaN, which fails every comparison, ends here; it would
    // otherwise fall through to Ultra.
    if (!(score > 0.0f)) {
        return Quality::Low;
    }
    if (score <= thresholds.lowMax) {
        return Quality::Low;
    }
    if (score <= thresholds.mediumMax) {
        return Quality::Medium;
    }
    if (score <= thresholds.highMax) {
        return Quality::High;
    }
    return Quality::Ultra;
}

std::optional<Quality> StoredQuality(const engine::PreferenceStore& store) {
    if (!store.HasKey(kQualityFileName)) {
        return std::nullopt;
    }
    // The fallback of -1 lies outside the levels, so the range test rejects it like a bad stored
    // value.
    const int stored = store.GetInt(kQualityFileName, -1);
    if (stored < 0 || stored >= kQualityCount) {
        return std::nullopt;
    }
    return static_cast<Quality>(stored);
}

glm::ivec2 RenderTargetSize(glm::vec2 origin, GeneralDownsample downsample) {
    float factor = 1.0f;
    if (downsample == GeneralDownsample::Downsample2x2) {
        factor = 0.5f;
    } else if (downsample == GeneralDownsample::Downsample4x4) {
        factor = 0.25f;
    }
    auto side = [factor](float length) {
        const float scaled = length * factor;
        // The finite test comes first because converting NaN or infinity to int is undefined. A
        // side of 1081 halved is 540.5 and gives 540; a side of 3 quartered is 0.75, cut to 0 and
        // raised to 1.
        return std::isfinite(scaled) ? std::max(1, static_cast<int>(scaled)) : 1;
    };
    return {side(origin.x), side(origin.y)};
}

Quality NextQuality(Quality quality) {
    const int next = static_cast<int>(quality) + 1;
    return next < kQualityCount ? static_cast<Quality>(next) : Quality::Low;
}
