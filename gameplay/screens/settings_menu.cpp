/*
 * Keeps the settings pop-up, its two toggles and the stored player settings in step while the
 * object is enabled. Enabling starts Setup inside enabledPeriod_, which awaits the managers and
 * then subscribes; disabling ends that period and clears the subscriptions. _isInit spans only the
 * time between the two, and PlayFeedback depends on it.
 */
#include "gameplay/screens/settings_menu.h"

#include "app/data/m_data.h"
#include "app/rate_us/m_rate_us.h"
#include "app/sound/feedback_facades.h"
#include "common/managers/managers.h"
#include "engine/core/runtime.h"
#include "engine/ui/selectable.h"

using Vessmark::Common::Managers;

void SettingsMenu::OnObjectEnabled() {
    _isInit = false;
    enabledPeriod_.Begin();
    (void)enabledPeriod_.Run([this] { return Setup(); });
}

void SettingsMenu::OnObjectDisabled() {
    _isInit = false;
    enabledPeriod_.End();
    if (settingsMenu) {
        settingsMenu->SetActive(false);
    }
    // The same group is filled again at the next enable; without this, each enable would add a
    // second set of handlers.
    _lifetimeDisposables.Clear();
}

engine::Task<> SettingsMenu::Setup() {
    _data = co_await Managers::ResolveAsync<MData>();
    _rateUs = co_await Managers::ResolveAsync<MRateUs>();
    if (!_data || !_rateUs) {
        OwningRuntime().Log().Error(
            "[SettingsMenu] MData or MRateUs is not registered; the settings do not work");
        co_return;
    }
    Subscribe();
    // Set only after Subscribe, so values delivered while the toggles are being wired stay silent.
    _isInit = true;
}

void SettingsMenu::Subscribe() {
    auto& group = _lifetimeDisposables;
    if (settingsButton) {
        settingsButton->OnClickAsObservable()
            .Subscribe([this](engine::rx::Unit) {
                if (settingsMenu) {
                    settingsMenu->SetActive(!settingsMenu->ActiveInHierarchy());
                }
            })
            .AddTo(group);
    }
    if (soundToggle) {
        // The stored setting drives the toggle before the toggle is listened to further down. In
        // the reverse order, the toggle's initial state could be written over the stored one.
        _data->SoundEnabled.Subscribe([this](bool on) { soundToggle->SetIsOn(on); }).AddTo(group);
    }
    if (vibroToggle) {
        _data->VibrationEnabled.Subscribe([this](bool on) { vibroToggle->SetIsOn(on); })
            .AddTo(group);
    }
    if (soundToggle) {
        soundToggle->OnValueChangedAsObservable()
            .Subscribe([this](bool on) {
                _data->SoundEnabled = on;
                PlayFeedback();
            })
            .AddTo(group);
    }
    if (vibroToggle) {
        vibroToggle->OnValueChangedAsObservable()
            .Subscribe([this](bool on) {
                _data->VibrationEnabled = on;
                PlayFeedback();
            })
            .AddTo(group);
    }
    if (rateUsButton) {
        rateUsButton->OnClickAsObservable()
            .Subscribe([this](engine::rx::Unit) {
                // The pop-up is closed before the command runs, so it is already hidden when the
                // command's handlers act.
                if (settingsMenu) {
                    settingsMenu->SetActive(false);
                }
                _rateUs->RateUs.Execute();
                PlayFeedback();
            })
            .AddTo(group);
    }
}

void SettingsMenu::PlayFeedback() const {
    if (_isInit) {
        Vibrations::PlayVibration(VibrationsTypes::UIButtonClick);
        Sound::PlaySound(SoundTypes::UIButtonClick);
    }
}
