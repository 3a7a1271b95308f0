#pragma once

#include "engine/core/behaviour.h"

namespace engine::ui {

// Clips the graphics of its object and of everything beneath it to its rectangle: what lies
// outside is neither drawn nor hit by the pointer, as the viewport of a scrolled list. Nested
// masks clip to the overlap of their rectangles. The clip is the box around the rectangle in the
// root canvas's space, so a mask turned against its canvas clips to that box. A disabled mask
// clips nothing. Needs a RectTransform on its object; on another transform it clips everything.
class RectMask : public Behaviour {};

}  // namespace engine::ui
