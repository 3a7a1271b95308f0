#pragma once

#include "engine/core/property_access.h"

// The animatable properties of the UI classes.
namespace engine::ui::properties {

// RectTransform: the anchored position, in x and y.
extern const PropertyAccess kAnchoredPosition;
// CanvasGroup: the alpha, in x.
extern const PropertyAccess kCanvasGroupAlpha;
// Graphic: the alpha of the colour, in x; red, green and blue are left as they are.
extern const PropertyAccess kGraphicAlpha;
// Graphic: the whole colour.
extern const PropertyAccess kGraphicColor;

}  // namespace engine::ui::properties
