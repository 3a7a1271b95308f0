/*
 * Holds the validated screen size, dpi and safe area. The version rises only when the size or the
 * safe area really changes; a new dpi does not raise it.
 */
#include "engine/input/screen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/runtime.h"

namespace engine::input {

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        runtime_.Log().Error(fmt::format("Screen: refused size {0} x {1}", width, height));
        return;
    }
    if (width == width_ && height == height_) {
        return;
    }
    width_ = width;
    height_ = height;
    // Size() reads the fields just assigned, so this must follow them.
    safeArea_ = {{0.0f, 0.0f}, Size()};
    ++version_;
}

void Screen::SetDpi(float dpi) {
    if (!std::isfinite(dpi) || dpi <= 0.0f) {
        runtime_.Log().Error(fmt::format("Screen: refused dpi {0}", dpi));
        return;
    }
    dpi_ = dpi;
}

void Screen::SetSafeArea(ScreenRect area) {
    const glm::vec2 size = Size();
    if (!std::isfinite(area.position.x) || !std::isfinite(area.position.y) ||
        !std::isfinite(area.size.x) || !std::isfinite(area.size.y)) {
        runtime_.Log().Error("Screen: refused a safe area that is not finite");
        return;
    }
    const glm::vec2 low = glm::clamp(area.position, glm::vec2(0.0f), size);
    // The far corner comes from the unclipped position, so trimming one side does not shift the
    // other. On 1080 x 1920, position (-50, 100) with size (500, 3000) becomes (0, 100) with size
    // (450, 1820). Using `low` as the lower bound turns a negative size into an empty area.
    const glm::vec2 high = glm::clamp(area.position + area.size, low, size);
    const ScreenRect clipped{low, high - low};
    if (clipped == safeArea_) {
        return;
    }
    safeArea_ = clipped;
    ++version_;
}

}  // namespace engine::input
