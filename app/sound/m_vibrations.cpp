/*
 * Plays a vibration by kind when the player's setting allows it. Initialization stops registration
 * without a config, then mirrors the saved switch into VibrationsEnabled, which PlayVibration
 * tests first. A request that finds its entry becomes a custom vibration or the short default
 * buzz, the latter dropped when it follows the previous request too closely.
 */
#include "app/sound/m_vibrations.h"

#include "app/sound/player_feedback_settings.h"
#include "common/managers/managers.h"
#include "engine/input/haptics.h"

engine::Task<> MVibrations::ManagerInitialization() {
    if (!_vibrationsConfig) {
        OwningRuntime().Log().Error("[Vibrations] VibrationsConfig is not stated");
        OwningRuntime().Log().Error("[Vibrations] Couldn't initialize due to errors");
        AbortRegistration();
        co_return;
    }
    engine::Ref<PlayerSettings> settings =
        co_await Vessmark::Common::Managers::ResolveAsync<PlayerSettings>();
    if (!settings) {
        co_return;
    }
    LifetimeDisposables.Add(settings->VibrationEnabled.Subscribe(
        [this](bool enabled) { VibrationsEnabled.SetValue(enabled); }));
}

void MVibrations::PlayVibration(VibrationsTypes type) {
    if (!VibrationsEnabled.Value()) {
        return;
    }
    engine::Runtime& runtime = OwningRuntime();
    const VibrationParameters* entry =
        _vibrationsConfig ? FindEntry(_vibrationsConfig->vibrations, type) : nullptr;
    if (entry == nullptr) {
        runtime.Log().Format(engine::LogType::Error, "[Vibrations] {0} vibration is missing",
                             NameOf(type));
        return;
    }
    engine::input::HapticsAdapter& haptics = runtime.Service<engine::input::Haptics>().Adapter();
    const double now = runtime.Clock().ScaledTime();
    const VibrationParameters& parameters = *entry;
    // Custom vibrations skip the gap test but still move the time it measures from. After a pause,
    // default requests at 1.000, 1.008 and 1.016 s buzz once: the second comes 0.008 s after the
    // first, and the third 0.008 s after the second.
    if (parameters.useCustom) {
        haptics.Vibrate(parameters.duration, parameters.strength);
    } else if (now - _lastVibrationStartTime > kMinimumGap) {
        haptics.Vibrate(kDefaultMilliseconds, kDefaultAmplitude);
    }
    // A dropped request counts too, so a quick run of them buzzes once.
    _lastVibrationStartTime = now;
    if (_enableLog) {
        runtime.Log().Format(engine::LogType::Log, "[Vibrations] Played {0} vibration",
                             NameOf(type));
    }
}
