/*
 * Converts between RGB and HSV by splitting the hue circle into six sectors, numbered from red.
 * RgbToHsv takes the sector from the largest channel and the position in it from the other two.
 * HsvToRgb brings its input into range first, then picks the channel order by sector.
 */
#include "engine/core/color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float FiniteOrZero(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

Hsv RgbToHsv(const Color& color) {
    const float max = std::max({color.r, color.g, color.b});
    const float min = std::min({color.r, color.g, color.b});
    const float range = max - min;
    Hsv hsv;
    hsv.v = max;
    // Black and greys leave here, before a zero max or range could be divided by.
    if (max <= 0.0f || range <= 0.0f) {
        return hsv;
    }
    hsv.s = range / max;
    float sector = 0.0f;
    if (max == color.r) {
        sector = (color.g - color.b) / range;
    } else if (max == color.g) {
        sector = 2.0f + (color.b - color.r) / range;
    } else {
        sector = 4.0f + (color.r - color.g) / range;
    }
    hsv.h = sector / 6.0f;
    // Between red and blue the sector is negative: (1, 0, 0.5) gives -0.5, so h is -0.083 and
    // wraps to 0.917.
    if (hsv.h < 0.0f) {
        hsv.h += 1.0f;
    }
    return hsv;
}

Color HsvToRgb(const Hsv& hsv, float alpha) {
    float hue = std::fmod(FiniteOrZero(hsv.h), 1.0f);
    if (hue < 0.0f) {
        hue += 1.0f;
    }
    const float saturation = std::clamp(FiniteOrZero(hsv.s), 0.0f, 1.0f);
    const float value = std::max(FiniteOrZero(hsv.v), 0.0f);
    const float scaled = hue * 6.0f;
    // A tiny negative hue plus 1 can round to exactly 1, which scales to 6. Held at sector 5 the
    // fraction is 1, so q equals p and the result matches hue 0.
    const int sector = std::min(static_cast<int>(scaled), 5);
    const float fraction = scaled - static_cast<float>(sector);
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * fraction);
    const float t = value * (1.0f - saturation * (1.0f - fraction));
    switch (sector) {
        case 0:
            return {value, t, p, alpha};
        case 1:
            return {q, value, p, alpha};
        case 2:
            return {p, value, t, alpha};
        case 3:
            return {p, q, value, alpha};
        case 4:
            return {t, p, value, alpha};
        default:
            return {value, p, q, alpha};
    }
}

}  // namespace engine
