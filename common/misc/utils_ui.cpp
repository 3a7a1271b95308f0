/*
 * Maps between screen pixels, a virtual canvas derived from a reference size, and the local spaces
 * of UI rectangles. The canvas size depends only on the pixel size it is given; the forms without
 * a size read the current Runtime's screen on each call, so a changed resolution takes effect at
 * once.
 */
#include "common/misc/utils_ui.h"

#include <algorithm>
#include <cmath>

#include "common/misc/current_runtime.h"
#include "engine/core/runtime.h"
#include "engine/input/screen.h"
#include "engine/ui/rect_transform.h"

namespace Tarnwick::Common::Misc {

namespace {

constexpr float kReferenceShortSide = 750.0f;
constexpr float kReferenceLongSide = 1334.0f;
constexpr float kLongScreenAspect = 1.5f;

}  // namespace

glm::vec2 Utils::UI::UIScreenSize(int screenWidth, int screenHeight) {
    const auto longSide = static_cast<float>(std::max(screenWidth, screenHeight));
    const auto shortSide = static_cast<float>(std::min(screenWidth, screenHeight));
    // Always at least 1 for positive sizes, whichever way the screen is turned; the short side
    // must not be zero.
    const float aspect = longSide / shortSide;
    float virtualShort = kReferenceShortSide;
    float virtualLong = kReferenceLongSide;
    // A 2000 x 1000 screen has aspect 2, so the long side is 750 * 2 = 1500. At 1000 x 1250 the
    // aspect is 1.25, so the short side is 1334 / 1.25 = 1067.2, rounded to 1067.
    if (aspect >= kLongScreenAspect) {
        virtualLong = kReferenceShortSide * aspect;
    } else {
        virtualShort = kReferenceLongSide / aspect;
    }
    // nearbyint rounds ties to even in the default rounding mode.
    virtualShort = std::nearbyint(virtualShort);
    virtualLong = std::nearbyint(virtualLong);
    // A square screen counts as landscape.
    const bool portrait = screenWidth < screenHeight;
    return portrait ? glm::vec2(virtualShort, virtualLong) : glm::vec2(virtualLong, virtualShort);
}

glm::vec2 Utils::UI::UIScreenSize() {
    const auto& screen = common::CurrentRuntime().Service<engine::input::Screen>();
    return UIScreenSize(screen.Width(), screen.Height());
}

glm::vec2 Utils::UI::InputToVirtualCoords(glm::vec2 input) {
    const auto& screen = common::CurrentRuntime().Service<engine::input::Screen>();
    // Works per component: on a 1000 x 2000 screen the canvas is 750 x 1500, so (500, 1000)
    // becomes (375, 750).
    return input * UIScreenSize(screen.Width(), screen.Height()) / screen.Size();
}

glm::vec2 Utils::UI::InputToVirtualCoords(float x, float y) {
    return InputToVirtualCoords({x, y});
}

glm::vec2 Utils::UI::SwitchToRectTransform(const engine::ui::RectTransform& from,
                                           const engine::ui::RectTransform& to) {
    const engine::ui::Rect fromRect = from.GetRect();
    // The pivot is a fraction of the size, so this is the pivot's place in the rectangle's own
    // coordinates.
    const glm::vec2 fromPivotOffset = fromRect.size * from.Pivot() + fromRect.min;
    const glm::vec2 screenPoint = engine::ui::WorldToScreenPoint(from.Position()) + fromPivotOffset;
    glm::vec2 local{0.0f};
    engine::ui::ScreenPointToLocalPoint(to, screenPoint, local);
    const engine::ui::Rect toRect = to.GetRect();
    const glm::vec2 toPivotOffset = toRect.size * to.Pivot() + toRect.min;
    // Takes off the target's own pivot offset, then adds the rest to its current anchored
    // position.
    return to.AnchoredPosition() + local - toPivotOffset;
}

}  // namespace Tarnwick::Common::Misc
