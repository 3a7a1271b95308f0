#pragma once

#include <glm/vec2.hpp>

#include "common/misc/utils.h"

namespace engine::ui {
class RectTransform;
}

namespace Tarnwick::Common::Misc {

class Utils::UI {
public:
    // The virtual canvas size for a screen of the given pixel size, from the reference size
    // 750 x 1334: a screen at least 1.5 times as long as it is wide keeps the short side at 750,
    // a squarer one keeps the long side at 1334; sides are rounded to the nearest integer, ties
    // to even. Portrait screens give (short, long), others (long, short).
    static glm::vec2 UIScreenSize(int screenWidth, int screenHeight);
    // The same for the current Runtime's screen.
    static glm::vec2 UIScreenSize();
    // A screen point (pixels) in the virtual canvas size of UIScreenSize().
    static glm::vec2 InputToVirtualCoords(glm::vec2 input);
    static glm::vec2 InputToVirtualCoords(float x, float y);
    // The anchored position in `to`'s space of the point where `from` stands, for rectangles on
    // screen-space canvases.
    static glm::vec2 SwitchToRectTransform(const engine::ui::RectTransform& from,
                                           const engine::ui::RectTransform& to);
};

}  // namespace Tarnwick::Common::Misc
