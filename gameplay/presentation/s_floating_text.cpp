/*
 * Chains the animation of a hit text: the punch and the drift start together, the end of the drift
 * starts the fade, and the end of the fade clears and hides the text.
 */
#include "gameplay/presentation/s_floating_text.h"

#include <glm/vec3.hpp>

#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

void SFloatingText::OnComponentRegistered(CFloatingText& t) {
    engine::Logger& log = OwningRuntime().Log();
    if (!t.tr) {
        log.Error("[SFloatingText] A hit text without its transform is not animated");
        return;
    }
    engine::Random& random = OwningRuntime().Rand();
    const float direction = Direction(random.Value());
    engine::tween::PunchScale(*t.tr, {1.1f, 1.1f, 1.1f}, kPunchSeconds, 10, 1.0f);
    const float dx = random.Range(t.xMoveVariance.min, t.xMoveVariance.max);
    const float dy = random.Range(t.yMoveVariance.min, t.yMoveVariance.max);
    const float duration = random.Range(t.durationMoveVariance.min, t.durationMoveVariance.max);
    const engine::Ref<CFloatingText> text(&t);
    // The move is relative: with direction 1, dx 0.5 and dy 1, a text at (2, 1, 0) drifts to (2.5,
    // 2, 0).
    engine::tween::MoveTo(*t.tr, {direction * dx, dy, 0.0f}, duration).Relative().OnDone([text] {
        // The text can be destroyed while a tween runs, so each callback tests its reference again
        // before using it.
        if (!text || !text->canvasGroup) {
            return;
        }
        engine::tween::FadeTo(*text->canvasGroup, 0.0f, kFadeSeconds).OnDone([text] {
            if (!text) {
                return;
            }
            if (text->txt) {
                text->txt->SetText("");
            }
            text->Owner().SetActive(false);
        });
    });
}
