#include "common/misc/utils_ui.h"

#include <algorithm>
#include <cmath>

namespace Tarnwick::Common::Misc {

namespace {

constexpr float kReferenceShortSide = 750.0f;
constexpr float kReferenceLongSide = 1334.0f;
constexpr float kLongScreenAspect = 1.5f;

}  // namespace

glm::vec2 Utils::UI::UIScreenSize(int screenWidth, int screenHeight) {
    const auto longSide = static_cast<float>(std::max(screenWidth, screenHeight));
    const auto shortSide = static_cast<float>(std::min(screenWidth, screenHeight));
    const float aspect = longSide / shortSide;
    float virtualShort = kReferenceShortSide;
    float virtualLong = kReferenceLongSide;
    if (aspect >= kLongScreenAspect) {
        virtualLong = kReferenceShortSide * aspect;
    } else {
        virtualShort = kReferenceLongSide / aspect;
    }
    // nearbyint rounds ties to even in the default rounding mode.
    virtualShort = std::nearbyint(virtualShort);
    virtualLong = std::nearbyint(virtualLong);
    const bool portrait = screenWidth < screenHeight;
    return portrait ? glm::vec2(virtualShort, virtualLong) : glm::vec2(virtualLong, virtualShort);
}

}  // namespace Tarnwick::Common::Misc
