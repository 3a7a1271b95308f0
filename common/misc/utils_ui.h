#pragma once

#include <glm/vec2.hpp>

#include "common/misc/utils.h"

namespace Tarnwick::Common::Misc {

class Utils::UI {
public:
    // The virtual canvas size for a screen of the given pixel size, from the reference size
    // 750 x 1334: a screen at least 1.5 times as long as it is wide keeps the short side at 750,
    // a squarer one keeps the long side at 1334; sides are rounded to the nearest integer, ties
    // to even. Portrait screens give (short, long), others (long, short).
    static glm::vec2 UIScreenSize(int screenWidth, int screenHeight);
};

}  // namespace Tarnwick::Common::Misc
