#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/sound/feedback_types.h"
#include "common/gui_pool/ipoolable.h"
#include "engine/async/routine.h"
#include "engine/core/ref.h"
#include "engine/core/scheduled_call.h"
#include "engine/core/signal.h"
#include "engine/ui/selectable.h"

namespace engine::ui {
class RectTransform;
}

// The game's button: a short squash on press and pop on release, scaled about AnimationPivot of
// its rectangle; an optional long press; a click sound and vibration on every click, raised or
// not; handlers that run before a click is passed on; and a lock that several owners can hold.
//
// The press and release animations run on scaled time (a time scale of 0 holds them); the
// working scales are taken from the target's scale at the first animated press and kept. A
// pending long press is dropped when the pointer leaves, on release, and when the button is
// disabled or destroyed. On the lowest quality level (index 0 at the first frame) nothing is
// animated.
class SpecialButton : public engine::ui::Button, public Vessmark::Common::GuiPooling::IPoolable {
public:
    using Action = std::function<void()>;

    SpecialButton() = default;
    SpecialButton(const SpecialButton&) = default;
    SpecialButton& operator=(const SpecialButton&) = default;

    // Editor values.
    std::string TutorialName;
    bool LockOnBatch = true;
    bool DesaturateTextOnLock = false;
    bool HandlesLongPress = false;
    float LongPressTimeout = 1.0f;
    SoundTypes ClickSound = SoundTypes::UIButtonClick;
    VibrationsTypes VibroType = VibrationsTypes::UIButtonClick;
    // Its own rectangle when not set.
    engine::Ref<engine::ui::RectTransform> ScaleTarget;
    engine::Signal<> onLongPress;
    bool EnableAnimation = true;
    glm::vec2 AnimationPivot{0.5f, 0.5f};

    // A long press has fired during the current press.
    bool held = false;

    void OnLongPress();
    // The button component is enabled exactly while no owner holds a lock.
    void Lock(bool locked, const void* lockOwner);
    engine::ConnectionId AddBeforeClickListner(Action handler);
    void RemoveBeforeClickListner(engine::ConnectionId handler);
    void SetButtonName(std::string tutName) { TutorialName = std::move(tutName); }

    // Animates the target's scale from `from` to `to` over `time` seconds of scaled time,
    // keeping AnimationPivot in place, then runs `onFinish`; a running animation is stopped
    // first. A time of 0 or less (or not a number) sets `to` at once.
    void StartScaleAnimation(glm::vec3 from, glm::vec3 to, float time, Action onFinish);
    void StopScaleAnimation();
    // Mid-press: the normal scale and its position at once.
    void ResetPressed();
    // The anchored position at which `scale` keeps AnimationPivot where it is at `currentScale`.
    glm::vec2 GetCorrectPositionByScale(glm::vec3 currentScale, glm::vec3 scale) const;

    bool PointerPressed() const { return _pointerPressed; }

    void OnSpawn() override {}
    void OnUnspawn() override {}

protected:
    void OnPointerDown(const engine::ui::PointerEventData& data) override;
    void OnPointerUp(const engine::ui::PointerEventData& data) override;
    void OnPointerExit(const engine::ui::PointerEventData& data) override;
    void OnPointerClick(const engine::ui::PointerEventData& data) override;

    void OnObjectCreated() override;
    void OnObjectFirstFrame() override;
    void OnObjectDisabled() override;
    void OnObjectDestroyed() override;

private:
    engine::Task<> ScaleAnimation(glm::vec3 from, glm::vec3 to, float time, Action onFinish);
    engine::ui::RectTransform* Target() const;

    engine::Signal<> BeforeClick;
    std::vector<const void*> _locks;
    glm::vec3 _settingMinAnimationScale{0.95f};
    glm::vec3 _settingNormalAnimationScale{1.0f};
    glm::vec3 _settingMaxAnimationScale{1.05f};
    glm::vec3 _minAnimationScale{0.0f};
    glm::vec3 _normalAnimationScale{0.0f};
    glm::vec3 _maxAnimationScale{0.0f};
    bool _pointerPressed = false;
    engine::RoutineHandle _scaleAnimation;
    engine::ScheduledCall _longPress;
};
