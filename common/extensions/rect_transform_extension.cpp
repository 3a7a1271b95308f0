/*
 * Reduces UI rectangles to upright boxes in world x and y, dropping z, and tests them one axis at
 * a time. Both public checks feed the same overlap test and differ only in the source box.
 */
#include "common/extensions/rect_transform_extension.h"

#include <algorithm>

namespace Vessmark::Common::Extensions {

namespace {

// Shared area on both axes; a rectangle of negative size (a mirrored one) counts from its
// smaller corner.
bool Overlaps(const engine::ui::Rect& a, const engine::ui::Rect& b) {
    for (int axis = 0; axis < 2; ++axis) {
        const float aLow = std::min(a.min[axis], a.Max()[axis]);
        const float aHigh = std::max(a.min[axis], a.Max()[axis]);
        const float bLow = std::min(b.min[axis], b.Max()[axis]);
        const float bHigh = std::max(b.min[axis], b.Max()[axis]);
        // Strict comparisons keep touching edges out: spans 0 to 1 and 1 to 2 fail on 1 > 1. A
        // miss on one axis settles the answer.
        if (!(aHigh > bLow && aLow < bHigh)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool RectTransformExtension::CheckOverlap(const engine::ui::RectTransform& source,
                                          const engine::ui::RectTransform& target) {
    return Overlaps(GetWorldRect(source, glm::vec2(1.0f)), GetWorldRect(target, glm::vec2(1.0f)));
}

bool RectTransformExtension::CheckCenterOverlap(const engine::ui::RectTransform& source,
                                                const engine::ui::RectTransform& target) {
    const glm::vec3 position = source.Position();
    // The position is the square's lower corner: a source at (3, 4) covers 3 to 4 by 4 to 5.
    return Overlaps({{position.x, position.y}, glm::vec2(1.0f)},
                    GetWorldRect(target, glm::vec2(1.0f)));
}

engine::ui::Rect RectTransformExtension::GetWorldRect(
    const engine::ui::RectTransform& rectTransform, glm::vec2 scale) {
    const auto corners = rectTransform.WorldCorners();
    const glm::vec2 lowerLeft(corners[0]);
    const glm::vec2 upperRight(corners[2]);
    return {lowerLeft, (upperRight - lowerLeft) * scale};
}

}  // namespace Vessmark::Common::Extensions
