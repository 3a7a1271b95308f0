/*
 * Computes a rounded rectangle pixel by pixel: the colour stays white and the alpha alone carries
 * the shape, taken from each pixel's distance to the nearest corner circle.
 */
#include "engine/graphics/sprite_shapes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/runtime.h"

namespace engine {

std::unique_ptr<Sprite> MakeRoundedRectangleSprite(std::string name, int radius) {
    if (radius < 1 || radius > kMaxRoundedRadius) {
        // No sprite exists yet to supply a runtime, so the current one takes the error line;
        // without one, the bad radius is reported by throwing.
        Runtime* runtime = Runtime::Current();
        if (runtime == nullptr) {
            throw std::logic_error("MakeRoundedRectangleSprite needs a current Runtime");
        }
        runtime->Log().Error(
            fmt::format("Sprite \"{}\": refused corner radius {}, it must be 1 to {}", name, radius,
                        kMaxRoundedRadius));
        return nullptr;
    }
    const int size = 2 * radius + 2;
    const auto r = static_cast<float>(radius);
    // Radius 4 gives size 10, with circle centres at 4 and 6 on each axis.
    const auto far = static_cast<float>(size - radius);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4, 255);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The pixel centre's distance beyond the corner circles' centres, per axis.
            const float cx = static_cast<float>(x) + 0.5f;
            const float cy = static_cast<float>(y) + 0.5f;
            const float dx = std::max({r - cx, cx - far, 0.0f});
            const float dy = std::max({r - cy, cy - far, 0.0f});
            // Coverage falls from 1 to 0 across the rim. For radius 4, pixel (0, 0) has dx = dy =
            // 3.5 and distance 4.95, so alpha 0; pixel (1, 0) has distance 4.30, coverage 0.199
            // and alpha 51. On a straight side one distance is 0, so pixel (0, 4) gets 4 - 3.5 +
            // 0.5 = 1 and is opaque.
            const float coverage = std::clamp(r - std::hypot(dx, dy) + 0.5f, 0.0f, 1.0f);
            rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
                static_cast<unsigned char>(std::lround(coverage * 255.0f));
        }
    }
    return std::make_unique<Sprite>(std::move(name), size, size, std::move(rgba),
                                    SpriteBorder{radius, radius, radius, radius});
}

}  // namespace engine
