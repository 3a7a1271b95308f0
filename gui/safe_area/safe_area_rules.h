#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/input/screen.h"

namespace engine::ui {
class RectTransform;
}

namespace Vessmark::Gui {

// Anchors that make a rectangle stretched over its parent (the whole screen) cover `area`.
struct SafeAreaAnchors {
    glm::vec2 min{0.0f};
    glm::vec2 max{1.0f};
    friend bool operator==(const SafeAreaAnchors&, const SafeAreaAnchors&) = default;
};

// `area` (pixels) as fractions of a screen of `screenSize` pixels: its corners divided by the
// size. None while the screen has no size on an axis, which would give no finite fraction.
std::optional<SafeAreaAnchors> AnchorsForSafeArea(engine::input::ScreenRect area,
                                                  glm::vec2 screenSize);

// Sets `rect`'s anchors from AnchorsForSafeArea; false, changing nothing, when there are none.
bool ApplySafeArea(engine::ui::RectTransform& rect, engine::input::ScreenRect area,
                   glm::vec2 screenSize);

// The area a fitter follows: the safe area, with the whole screen's range on each axis it does
// not fit.
engine::input::ScreenRect FittedArea(engine::input::ScreenRect safeArea, glm::vec2 screenSize,
                                     bool fitHorizontally, bool fitVertically);

}  // namespace Vessmark::Gui
