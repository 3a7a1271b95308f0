#pragma once

#include "app/sound/feedback_configs.h"
#include "common/managers/manager.h"
#include "engine/core/ref.h"
#include "engine/rx/observable_value.h"

// Vibrates the device through the haptics adapter with the parameters of VibrationsConfig,
// while the player's vibration setting is on. Default buzzes closer together than 0.011 s of
// game time are dropped.
class MVibrations final : public Vessmark::Common::Manager<MVibrations> {
public:
    static constexpr double kMinimumGap = 0.011;
    static constexpr int kDefaultMilliseconds = 10;
    static constexpr int kDefaultAmplitude = 10;

    engine::rx::ObservableValue<bool> VibrationsEnabled{false};

    // Scene values.
    void SetVibrationsConfig(VibrationsConfig* config) { _vibrationsConfig = config; }
    void SetEnableLog(bool enabled) { _enableLog = enabled; }

    void PlayVibration(VibrationsTypes type);

protected:
    engine::Task<> ManagerInitialization() override;

private:
    engine::Ref<VibrationsConfig> _vibrationsConfig;
    bool _enableLog = false;
    double _lastVibrationStartTime = 0.0;
};
