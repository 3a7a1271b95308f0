#pragma once

#include "engine/async/lifetime.h"
#include "engine/async/task.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/rx/disposable_group.h"

class MData;
class MRateUs;
namespace engine::ui {
class Button;
class Toggle;
}  // namespace engine::ui

// The top panel's settings: a button that opens and closes a pop-up with a sound toggle, a
// vibration toggle and a rate-us button. A toggle change stores the setting first and then plays
// the click feedback, so the feedback follows the new setting; the values the toggles hand over
// while it is being set up play nothing. Its set-up runs at each enable and is dropped where it
// waits by a disable; the pop-up is closed at each disable.
class SettingsMenu final : public engine::Behaviour {
public:
    SettingsMenu() = default;
    SettingsMenu(const SettingsMenu&) = default;
    SettingsMenu& operator=(const SettingsMenu&) = default;

    // Editor values.
    engine::Ref<engine::ui::Button> settingsButton;
    engine::Ref<engine::SceneObject> settingsMenu;
    engine::Ref<engine::ui::Toggle> soundToggle;
    engine::Ref<engine::ui::Toggle> vibroToggle;
    engine::Ref<engine::ui::Button> rateUsButton;

    bool IsInit() const { return _isInit; }

protected:
    void OnObjectEnabled() override;
    void OnObjectDisabled() override;

private:
    engine::Task<> Setup();
    void Subscribe();
    // The click vibration and sound, once the set-up has finished.
    void PlayFeedback() const;

    engine::Ref<MData> _data;
    engine::Ref<MRateUs> _rateUs;
    bool _isInit = false;
    engine::rx::DisposableGroup _lifetimeDisposables;
    engine::Lifetime enabledPeriod_;
};
