/*
 * Draws a rounded square pixel by pixel and registers it as a nine-sliced sprite. A path that is
 * already taken is returned at once, so the first registration decides the colour and later calls
 * reuse that sprite.
 */
#include "content/screens/panel_sprites.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/resources.h"
#include "engine/graphics/sprite.h"

namespace content {

namespace {

constexpr int kSize = 64;
constexpr float kRadius = 24.0f;
// Wider than the radius of 24, so the whole curve stays in the corners; 64 - 2 * 28 leaves 8
// pixels to stretch.
constexpr int kBorder = 28;

}  // namespace

std::string RegisterPanelSprite(engine::Resources& resources, const std::string& path,
                                engine::Color colour) {
    if (resources.Has(path)) {
        return path;
    }
    std::vector<unsigned char> rgba;
    rgba.reserve(static_cast<std::size_t>(kSize * kSize * 4));
    const glm::vec2 half{kSize / 2.0f};
    for (int row = 0; row < kSize; ++row) {
        for (int x = 0; x < kSize; ++x) {
            // Rows are stored top first.
            const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(row) + 0.5f};
            // Signed distance to the rounded outline, negative inside. At the pixel centre (0.5,
            // 0.5) both parts of q are 31.5 - 8 = 23.5, so `outside` is about 9.2 and the alpha 0.
            const glm::vec2 q = glm::abs(p - half) - (half - kRadius);
            const float outside = glm::length(glm::max(q, 0.0f)) - kRadius;
            const float alpha = std::clamp(0.5f - outside, 0.0f, 1.0f);
            const float shade = (outside > -5.0f ? 0.72f : 1.0f) + (p.y < half.y ? 0.12f : 0.0f);
            // The cap below keeps a channel within a byte: 1.0 * 1.12 * 255 would round to 286.
            for (float channel : {colour.r * shade, colour.g * shade, colour.b * shade}) {
                rgba.push_back(
                    static_cast<unsigned char>(std::lround(std::min(channel, 1.0f) * 255.0f)));
            }
            rgba.push_back(static_cast<unsigned char>(std::lround(alpha * colour.a * 255.0f)));
        }
    }
    resources.Register(path, std::make_unique<engine::Sprite>(
                                 path, kSize, kSize, std::move(rgba),
                                 engine::SpriteBorder{kBorder, kBorder, kBorder, kBorder}));
    return path;
}

}  // namespace content
