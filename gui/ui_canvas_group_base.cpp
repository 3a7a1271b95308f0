/*
 * Reads, direct sets and fades of a canvas group's alpha go through Alpha and SetAlpha, which
 * report 1 and do nothing when there is no group. CrossFadeAlpha stops the component's routines
 * before starting CrossFade, so two fades do not write the alpha in turns. CrossFade then moves it
 * once per frame until it is close enough to snap to the target.
 */
#include "gui/ui_canvas_group_base.h"

#include <algorithm>
#include <cmath>

#include "engine/async/delay.h"
#include "engine/async/frame_waits.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace Vessmark::Gui {

namespace {

constexpr float kSnapDistance = 0.01f;

// Does not overshoot: from 0.2 to 1 with step 0.3 it gives 0.5, 0.8 and then 1. An infinite step
// lands on the target at once.
float MoveTowards(float from, float to, float step) {
    if (std::abs(to - from) <= step) {
        return to;
    }
    return from + (to > from ? step : -step);
}

}  // namespace

float UICanvasGroupBase::Alpha() const {
    return m_CanvasGroup ? m_CanvasGroup->Alpha() : 1.0f;
}

void UICanvasGroupBase::SetAlpha(float alpha) {
    if (m_CanvasGroup) {
        m_CanvasGroup->SetAlpha(alpha);
    }
}

bool UICanvasGroupBase::Visible() const {
    return Owner().ActiveInHierarchy() && Alpha() > m_HideAlpha;
}

// With a hidden alpha of 0.2, both 0.2 and 1 count as at rest and 0.6 as in transition. Without a
// group the alpha reads as 1, so the result is false.
bool UICanvasGroupBase::InTransition() const {
    const float alpha = Alpha();
    return Owner().ActiveInHierarchy() && alpha > m_HideAlpha && alpha < 1.0f;
}

void UICanvasGroupBase::SetVisible(bool value, bool affectRaycasts, bool hideCompletely) {
    SetAlpha(value ? 1.0f : (hideCompletely ? 0.0f : m_HideAlpha));
    if (affectRaycasts && m_CanvasGroup) {
        m_CanvasGroup->SetBlocksRaycasts(value);
    }
}

engine::RoutineHandle UICanvasGroupBase::CrossFadeAlpha(float to, float speed, float delay,
                                                        std::function<void()> finished) {
    return CrossFadeAlpha(to, speed, delay, TransitionType::MoveTowards, std::move(finished));
}

engine::RoutineHandle UICanvasGroupBase::CrossFadeAlpha(float to, float speed, float delay,
                                                        TransitionType type,
                                                        std::function<void()> finished) {
    engine::StopAllRoutines(*this);
    return engine::StartRoutine(*this, [this, to, speed, delay, type, &finished] {
        return CrossFade(to, speed, delay, type, std::move(finished));
    });
}

engine::Task<> UICanvasGroupBase::CrossFade(float to, float speed, float delay, TransitionType type,
                                            std::function<void()> finished) {
    if (delay > 0.0f) {
        co_await engine::Delay(delay);
    } else {
        co_await engine::NextFrame();
    }
    while (true) {
        // Without a group there is nothing to fade: it is done at its first step.
        const float alpha = Alpha();
        // A NaN or infinite alpha would never come within the snap distance, so it ends the fade
        // too. The exact target is set before finished runs.
        if (!m_CanvasGroup || std::abs(alpha - to) <= kSnapDistance || !std::isfinite(alpha)) {
            SetAlpha(to);
            if (finished) {
                finished();
            }
            co_return;
        }
        // A speed that is not a positive number would never arrive: it jumps to the end.
        const float step = speed > 0.0f && std::isfinite(speed)
                               ? OwningRuntime().Clock().DeltaTime() * speed
                               : INFINITY;
        // MoveTowards is linear, while Lerp covers a share of the remaining distance and slows
        // down: at speed 5 and 0.1 s frames the step is 0.5, so a fade from 0 to 1 goes 0.5, 0.75,
        // 0.875. Capping the share at 1 keeps a long frame or an infinite step from overshooting.
        SetAlpha(type == TransitionType::MoveTowards ? MoveTowards(alpha, to, step)
                                                     : alpha + (to - alpha) * std::min(1.0f, step));
        co_await engine::NextFrame();
    }
}

}  // namespace Vessmark::Gui
