/*
 * Turns pointer events into a scale animation, a timed long press and a filtered click.
 * Pointer-down starts the timer and the shrink; pointer-up cancels the timer and chains two more
 * legs, an overshoot and a return to normal. All three legs go through StartScaleAnimation, which
 * keeps at most one routine in _scaleAnimation. _pointerPressed is set by an animated press and
 * cleared when the last leg ends, so release and reset know that the working scales are filled in.
 */
#include "gameplay/widgets/special_button.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "app/sound/feedback_facades.h"
#include "engine/async/frame_waits.h"
#include "engine/core/quality_settings.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace {

// Length of one leg: the press takes 0.05 s, the release two legs, 0.1 s.
constexpr float kPressSeconds = 0.05f;
// Below this squared distance the position is left alone.
constexpr float kMinimumPositionMove = 0.001f;

}  // namespace

void SpecialButton::OnObjectCreated() {
    if (!ScaleTarget) {
        ScaleTarget = engine::ui::AsRect(&Owner().GetTransform());
    }
}

void SpecialButton::OnObjectFirstFrame() {
    // The level is read once, so a later quality change does not bring the animation back or
    // remove it.
    if (OwningRuntime().Service<engine::QualitySettings>().Index() == 0) {
        EnableAnimation = false;
    }
}

// The routine is stopped before the reset, otherwise its next step could overwrite the restored
// scale.
void SpecialButton::OnObjectDisabled() {
    _longPress.Cancel();
    StopScaleAnimation();
    ResetPressed();
}

void SpecialButton::OnObjectDestroyed() {
    _longPress.Cancel();
    BeforeClick.DisconnectAll();
}

engine::ui::RectTransform* SpecialButton::Target() const {
    return ScaleTarget.Get();
}

void SpecialButton::OnPointerDown(const engine::ui::PointerEventData& data) {
    if (HandlesLongPress) {
        // Cleared on press rather than on release, because the click that follows a long press
        // still has to see it set.
        held = false;
        _longPress.After(OwningRuntime().Timers(), LongPressTimeout, [this] { OnLongPress(); });
    }
    Button::OnPointerDown(data);
    engine::ui::RectTransform* target = Target();
    if (!EnableAnimation || !Interactable() || target == nullptr) {
        return;
    }
    _pointerPressed = true;
    // A zero vector marks scales not captured yet. With a target scale of 2 they become 2, 1.9 and
    // 2.1. Capturing again in mid-animation would take a squashed scale as normal.
    if (_normalAnimationScale == glm::vec3(0.0f)) {
        _normalAnimationScale = _settingNormalAnimationScale * target->LocalScale();
        _minAnimationScale = _settingMinAnimationScale * _normalAnimationScale;
        _maxAnimationScale = _settingMaxAnimationScale * _normalAnimationScale;
    }
    StartScaleAnimation(_normalAnimationScale, _minAnimationScale, kPressSeconds, nullptr);
}

void SpecialButton::OnPointerUp(const engine::ui::PointerEventData& data) {
    if (HandlesLongPress) {
        _longPress.Cancel();
    }
    Button::OnPointerUp(data);
    // Only a press that was animated has working scales to come back from.
    if (!EnableAnimation || !Interactable() || !_pointerPressed) {
        return;
    }
    // Starts from the minimum scale even if the shrink has not finished. The flag is cleared only
    // by the second leg's callback, so a reset during the release still restores the normal scale.
    StartScaleAnimation(_minAnimationScale, _maxAnimationScale, kPressSeconds, [this] {
        StartScaleAnimation(_maxAnimationScale, _normalAnimationScale, kPressSeconds,
                            [this] { _pointerPressed = false; });
    });
}

void SpecialButton::OnPointerExit(const engine::ui::PointerEventData&) {
    _longPress.Cancel();
}

void SpecialButton::OnPointerClick(const engine::ui::PointerEventData& data) {
    // After a long press neither the BeforeClick handlers nor the base click run. Otherwise the
    // handlers run first, ahead of the base class's own click handling.
    if (!(HandlesLongPress && held)) {
        BeforeClick.Emit();
        Button::OnPointerClick(data);
    }
    Sound::PlaySound(ClickSound);
    Vibrations::PlayVibration(VibroType);
}

void SpecialButton::OnLongPress() {
    held = true;
    onLongPress.Emit();
}

// Owners are compared by address and never dereferenced. Each is stored once, so a repeated lock
// needs only one unlock. If A and B both lock, unlocking A leaves the button disabled until B
// unlocks too.
void SpecialButton::Lock(bool locked, const void* lockOwner) {
    const auto found = std::find(_locks.begin(), _locks.end(), lockOwner);
    if (locked && found == _locks.end()) {
        _locks.push_back(lockOwner);
    } else if (!locked && found != _locks.end()) {
        _locks.erase(found);
    }
    SetEnabled(_locks.empty());
}

engine::ConnectionId SpecialButton::AddBeforeClickListner(Action handler) {
    return BeforeClick.Connect(std::move(handler));
}

void SpecialButton::RemoveBeforeClickListner(engine::ConnectionId handler) {
    BeforeClick.Disconnect(handler);
}

// Scaling happens about the rectangle's own pivot, so the position makes up for the distance to
// AnimationPivot. With width 200, pivot 0, AnimationPivot 0.5 and scale going from 1 to 0.95, x
// moves by 0.05 * 200 * 0.5 = 5. Equal pivots give no shift.
glm::vec2 SpecialButton::GetCorrectPositionByScale(glm::vec3 currentScale, glm::vec3 scale) const {
    const engine::ui::RectTransform* target = Target();
    if (target == nullptr) {
        return {0.0f, 0.0f};
    }
    const glm::vec2 anchored = target->AnchoredPosition();
    const glm::vec2 size = target->SizeDelta();
    const glm::vec2 pivot = target->Pivot();
    return {anchored.x + (currentScale.x - scale.x) * size.x * (AnimationPivot.x - pivot.x),
            anchored.y + (currentScale.y - scale.y) * size.y * (AnimationPivot.y - pivot.y)};
}

void SpecialButton::StartScaleAnimation(glm::vec3 from, glm::vec3 to, float time, Action onFinish) {
    StopScaleAnimation();
    engine::ui::RectTransform* target = Target();
    if (target == nullptr) {
        return;
    }
    if (!(time > 0.0f) || !Owner().ActiveInHierarchy()) {
        // No time to animate over (or no routine can run): the end state at once.
        target->SetAnchoredPosition(GetCorrectPositionByScale(target->LocalScale(), to));
        // Written after the position, whose correction is computed from the old scale.
        target->SetLocalScale(to);
        if (onFinish) {
            onFinish();
        }
        return;
    }
    _scaleAnimation = engine::StartRoutine(*this, [this, from, to, time, onFinish]() mutable {
        return ScaleAnimation(from, to, time, std::move(onFinish));
    });
}

engine::Task<> SpecialButton::ScaleAnimation(glm::vec3 from, glm::vec3 to, float time,
                                             Action onFinish) {
    engine::ui::RectTransform* target = Target();
    // Both end positions are worked out from the scale and position found at the start, before the
    // loop changes either.
    const glm::vec3 now = target->LocalScale();
    const glm::vec2 startPosition = GetCorrectPositionByScale(now, from);
    const glm::vec2 endPosition = GetCorrectPositionByScale(now, to);
    const glm::vec2 move = endPosition - startPosition;
    const bool movesPosition = glm::dot(move, move) >= kMinimumPositionMove;
    float elapsed = 0.0f;
    float progress = 0.0f;
    // The test sees the previous pass's progress, so the clamped end scale is always written. With
    // steps of 0.02 s over 0.05 s, progress runs 0, 0.4, 0.8, 1.2, and the last is applied as 1.
    // onFinish follows one frame later.
    while (progress <= 1.0f) {
        progress = elapsed / time;
        const float c = std::clamp(progress, 0.0f, 1.0f);
        target->SetLocalScale(from + (to - from) * c);
        if (movesPosition) {
            target->SetAnchoredPosition(startPosition + move * c);
        }
        elapsed += OwningRuntime().Clock().DeltaTime();
        co_await engine::NextFrame();
    }
    // Cleared before the callback, which may start the next leg: that call would otherwise stop
    // the routine it is running in, and clearing afterwards would lose the new handle.
    _scaleAnimation = {};
    if (onFinish) {
        onFinish();
    }
}

void SpecialButton::ResetPressed() {
    engine::ui::RectTransform* target = Target();
    if (!_pointerPressed || target == nullptr) {
        return;
    }
    target->SetAnchoredPosition(
        GetCorrectPositionByScale(target->LocalScale(), _normalAnimationScale));
    target->SetLocalScale(_normalAnimationScale);
}

void SpecialButton::StopScaleAnimation() {
    engine::StopRoutine(_scaleAnimation);
    _scaleAnimation = {};
}
