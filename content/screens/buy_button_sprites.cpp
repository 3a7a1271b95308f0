/*
 * Paints the buy buttons' faces and icons pixel by pixel and registers them as sprites under the
 * names the config gives. Each painter is a function from a point, in pixels with y up, to a
 * colour. Register samples it over the whole image, and runs it twice per entry: once in colour
 * and once through Grey, so both variants share the same shape.
 */
#include "content/screens/buy_button_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "app/config/game_screen_icons_grayscale_config.h"
#include "engine/core/color.h"
#include "engine/core/resources.h"
#include "engine/graphics/sprite.h"

namespace content {

namespace {

using Painter = std::function<engine::Color(glm::vec2)>;

constexpr int kFaceWidth = 96;
constexpr int kFaceHeight = 60;
constexpr int kIconSize = 48;

// Distance from `p` to the segment from `a` to `b`.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    // The projection is clamped to the segment, so points beyond an end measure to that end, which
    // gives strokes round caps. The two ends must differ, as their squared distance is the
    // divisor.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

engine::Color Grey(engine::Color c) {
    const float luminance = 0.30f * c.r + 0.59f * c.g + 0.11f * c.b;
    // Squeezes brightness into 0.35 to 0.85, so no pixel turns black or white. The melee base
    // colour has a luminance of about 0.58 and becomes about 0.64. Alpha is kept, so transparent
    // pixels stay transparent.
    const float grey = 0.35f + 0.5f * luminance;
    return {grey, grey, grey, c.a};
}

// A rounded face, lighter at the top, with a darker rim.
Painter Face(engine::Color base) {
    // The base colour is captured by value because the painter outlives this call.
    return [base](glm::vec2 p) {
        const glm::vec2 half{kFaceWidth / 2.0f, kFaceHeight / 2.0f};
        constexpr float kRadius = 14.0f;
        // Measures from the inner rectangle of 68 by 32 that remains after taking off the corner
        // radius. The corner pixel at (0.5, 0.5) gives q = (13.5, 13.5), a length of 19.1, and so
        // lies 5.1 outside; the middle of the left edge stays 0.5 inside.
        const glm::vec2 q = glm::abs(p - half) - (half - kRadius);
        const float outside = glm::length(glm::max(q, 0.0f)) - kRadius;
        if (outside > 0.0f) {
            return engine::Color::Clear();
        }
        const float lift = 0.18f * (1.0f - p.y / kFaceHeight);
        // Darkens a band 4 pixels wide along the edge.
        const float rim = outside > -4.0f ? 0.7f : 1.0f;
        // The cap is needed: 0.93 plus a lift of up to 0.18 passes 1, and Register expects
        // channels from 0 to 1.
        return engine::Color{std::min(1.0f, (base.r + lift) * rim),
                             std::min(1.0f, (base.g + lift) * rim),
                             std::min(1.0f, (base.b + lift) * rim), 1.0f};
    };
}

// A sword pointing to the upper right: blade, cross-guard, grip.
engine::Color Sword(glm::vec2 p) {
    const engine::Color steel{0.92f, 0.94f, 0.98f, 1.0f};
    const engine::Color brass{0.95f, 0.75f, 0.25f, 1.0f};
    const engine::Color grip{0.45f, 0.27f, 0.15f, 1.0f};
    // The first match wins, so the blade covers the guard where they cross, and the guard covers
    // the end of the grip.
    if (SegmentDistance(p, {17, 17}, {42, 42}) < 3.5f) {
        return steel;
    }
    if (SegmentDistance(p, {9, 23}, {23, 9}) < 3.0f) {
        return brass;
    }
    if (SegmentDistance(p, {6, 6}, {15, 15}) < 3.0f) {
        return grip;
    }
    return engine::Color::Clear();
}

// A target: two rings and a centre dot.
engine::Color Target(glm::vec2 p) {
    const engine::Color white{0.96f, 0.97f, 1.0f, 1.0f};
    const engine::Color red{0.95f, 0.30f, 0.25f, 1.0f};
    const float r = glm::length(p - glm::vec2{24, 24});
    if (r < 5.0f) {
        return red;
    }
    // The rings span radii 9.5 to 14.5 and 17.5 to 22.5, which fits the 24 pixels from centre to
    // edge. The gaps stay transparent.
    if (std::abs(r - 12.0f) < 2.5f || std::abs(r - 20.0f) < 2.5f) {
        return white;
    }
    return engine::Color::Clear();
}

// A gold coin with a lighter inner ring.
engine::Color Coin(glm::vec2 p) {
    const float r = glm::length(p - glm::vec2{24, 24});
    if (r > 21.0f) {
        return engine::Color::Clear();
    }
    if (std::abs(r - 15.0f) < 1.5f) {
        return engine::Color{1.0f, 0.93f, 0.55f, 1.0f};
    }
    // The outermost 2 pixels, from radius 19 to 21, form a darker edge.
    return r > 19.0f ? engine::Color{0.80f, 0.55f, 0.10f, 1.0f}
                     : engine::Color{1.0f, 0.80f, 0.20f, 1.0f};
}

void Register(engine::Resources& resources, const AssetReference& name, int width, int height,
              const Painter& paint, bool grey) {
    // Unset names are skipped, and a sprite already registered under the name is kept.
    if (!name.IsSet() || resources.Has(name.path)) {
        return;
    }
    std::vector<unsigned char> rgba;
    // Four bytes per pixel: a face takes 96 * 60 * 4 = 23040 bytes.
    rgba.reserve(static_cast<std::size_t>(width * height * 4));
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            // Rows are stored top first; the painters work with y up.
            const glm::vec2 at{static_cast<float>(x) + 0.5f,
                               static_cast<float>(height - 1 - row) + 0.5f};
            // Samples at pixel centres, so row 0 of a face is painted at y = 59.5.
            const engine::Color c = grey ? Grey(paint(at)) : paint(at);
            for (float channel : {c.r, c.g, c.b, c.a}) {
                rgba.push_back(static_cast<unsigned char>(std::lround(channel * 255.0f)));
            }
        }
    }
    resources.Register(name.path,
                       std::make_unique<engine::Sprite>(name.path, width, height, std::move(rgba)));
}

}  // namespace

void RegisterBuyButtonSprites(engine::Resources& resources,
                              const GameScreenIconsGrayscaleConfig& look) {
    const Painter meleeFace = Face({0.93f, 0.47f, 0.18f, 1.0f});
    const Painter rangeFace = Face({0.20f, 0.52f, 0.92f, 1.0f});
    struct Entry {
        // References into the config are enough, as the table lives only during this call.
        const AssetReference& colored;
        const AssetReference& grey;
        int width;
        int height;
        Painter paint;
    };
    const Entry entries[] = {
        {look.btnMeleeColored, look.btnMeleeGrayscale, kFaceWidth, kFaceHeight, meleeFace},
        {look.btnRangeColored, look.btnRangeGrayscale, kFaceWidth, kFaceHeight, rangeFace},
        {look.iconMeleeColored, look.iconMeleeGrayscale, kIconSize, kIconSize, Sword},
        {look.iconRangeColored, look.iconRangeGrayscale, kIconSize, kIconSize, Target},
        {look.coinMeleeColored, look.coinMeleeGrayscale, kIconSize, kIconSize, Coin},
        {look.coinRangeColored, look.coinRangeGrayscale, kIconSize, kIconSize, Coin},
    };
    for (const Entry& entry : entries) {
        Register(resources, entry.colored, entry.width, entry.height, entry.paint, false);
        Register(resources, entry.grey, entry.width, entry.height, entry.paint, true);
    }
}

}  // namespace content
