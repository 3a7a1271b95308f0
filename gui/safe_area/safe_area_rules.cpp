/*
 * Turns a pixel area into anchor fractions and writes them to a rect; the functions keep no state.
 */
#include "gui/safe_area/safe_area_rules.h"

#include "engine/ui/rect_transform.h"

namespace Vessmark::Gui {

std::optional<SafeAreaAnchors> AnchorsForSafeArea(engine::input::ScreenRect area,
                                                  glm::vec2 screenSize) {
    // Written so that NaN fails too.
    if (!(screenSize.x > 0.0f) || !(screenSize.y > 0.0f)) {
        return std::nullopt;
    }
    // On a 1000 x 2000 screen, an area at (0, 100) of size (1000, 1800) gives min (0, 0.05) and
    // max (1, 0.95).
    return SafeAreaAnchors{area.position / screenSize, (area.position + area.size) / screenSize};
}

bool ApplySafeArea(engine::ui::RectTransform& rect, engine::input::ScreenRect area,
                   glm::vec2 screenSize) {
    const std::optional<SafeAreaAnchors> anchors = AnchorsForSafeArea(area, screenSize);
    if (!anchors) {
        return false;
    }
    rect.SetAnchorMin(anchors->min);
    rect.SetAnchorMax(anchors->max);
    return true;
}

engine::input::ScreenRect FittedArea(engine::input::ScreenRect safeArea, glm::vec2 screenSize,
                                     bool fitHorizontally, bool fitVertically) {
    // `safeArea` is a by-value copy, so the caller's area stays as it was. With both flags off the
    // result is the whole screen.
    if (!fitHorizontally) {
        safeArea.position.x = 0.0f;
        safeArea.size.x = screenSize.x;
    }
    if (!fitVertically) {
        safeArea.position.y = 0.0f;
        safeArea.size.y = screenSize.y;
    }
    return safeArea;
}

}  // namespace Vessmark::Gui
