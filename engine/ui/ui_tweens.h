#pragma once

// Tweens of the UI classes, made through the generic PropertyTo of engine/tween/tweens.h.

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::tween {

Tween MoveAnchoredTo(ui::RectTransform& target, glm::vec2 anchoredPosition, float duration);
Tween FadeTo(ui::CanvasGroup& target, float alpha, float duration);
// The colour's alpha only; red, green and blue stay free.
Tween FadeTo(ui::Graphic& target, float alpha, float duration);
Tween ColorTo(ui::Graphic& target, Color color, float duration);

}  // namespace engine::tween
