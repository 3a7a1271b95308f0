#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine::input {

// A rectangle of whole pixels, origin at the lower-left corner.
struct PixelRect {
    glm::ivec2 position{0};
    glm::ivec2 size{0};

    bool Contains(glm::vec2 point) const {
        return point.x >= static_cast<float>(position.x) &&
               point.y >= static_cast<float>(position.y) &&
               point.x < static_cast<float>(position.x + size.x) &&
               point.y < static_cast<float>(position.y + size.y);
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A phone game keeps its portrait frame in any window: the largest rectangle of 9 wide by 16 high
// inside `window` (pixels), centred, whole pixels. A window of less than a pixel either way has a
// frame of one pixel.
inline PixelRect PortraitFrame(glm::ivec2 window) {
    const glm::ivec2 size = glm::max(window, glm::ivec2(1));
    glm::ivec2 frame;
    if (static_cast<long long>(size.x) * 16 <= static_cast<long long>(size.y) * 9) {
        frame = {size.x, static_cast<int>(static_cast<long long>(size.x) * 16 / 9)};
    } else {
        frame = {static_cast<int>(static_cast<long long>(size.y) * 9 / 16), size.y};
    }
    frame = glm::max(frame, glm::ivec2(1));
    return {(size - frame) / 2, frame};
}

}  // namespace engine::input
