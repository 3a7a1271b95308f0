/*
 * Each function packs its end value into a glm::vec4 and passes it to PropertyTo with a key from
 * ui::properties, so one generic tween serves positions, single floats and colours. A value with
 * fewer than four parts fills the leading components, and zeros pad the rest.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/tween/tweens.h"
#include "engine/ui/ui_properties.h"

namespace engine::tween {

Tween MoveAnchoredTo(ui::RectTransform& target, glm::vec2 anchoredPosition, float duration) {
    return PropertyTo(target, ui::properties::kAnchoredPosition,
                      glm::vec4(anchoredPosition, 0.0f, 0.0f), duration);
}

Tween FadeTo(ui::CanvasGroup& target, float alpha, float duration) {
    return PropertyTo(target, ui::properties::kCanvasGroupAlpha, glm::vec4(alpha, 0.0f, 0.0f, 0.0f),
                      duration);
}

Tween FadeTo(ui::Graphic& target, float alpha, float duration) {
    return PropertyTo(target, ui::properties::kGraphicAlpha, glm::vec4(alpha, 0.0f, 0.0f, 0.0f),
                      duration);
}

Tween ColorTo(ui::Graphic& target, Color color, float duration) {
    return PropertyTo(target, ui::properties::kGraphicColor, color.ToVec4(), duration);
}

}  // namespace engine::tween
