#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/rect_transform.h"

namespace Vessmark::Common::Extensions {

// Overlap tests between UI rectangles in world space. A rectangle stands from its lower-left
// world corner to its upper-right one, axis-aligned, so it holds for rectangles under scaled
// canvases alike.
class RectTransformExtension {
public:
    // The two rectangles share an area (touching edges do not count).
    static bool CheckOverlap(const engine::ui::RectTransform& source,
                             const engine::ui::RectTransform& target);
    // A 1 x 1 world square from the source's world position onward overlaps the target.
    static bool CheckCenterOverlap(const engine::ui::RectTransform& source,
                                   const engine::ui::RectTransform& target);
    // From the lower-left world corner, the world width and height times `scale`.
    static engine::ui::Rect GetWorldRect(const engine::ui::RectTransform& rectTransform,
                                         glm::vec2 scale);
};

}  // namespace Vessmark::Common::Extensions
