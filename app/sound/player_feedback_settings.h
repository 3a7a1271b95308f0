#pragma once

#include "common/managers/manager.h"
#include "engine/rx/observable_value.h"

// The player's sound and vibration switches, which MSound and MVibrations follow. The player
// data manager keeps them with the rest of the saved settings; until it is part of the build
// this stand-in holds them, with the same names and defaults, so the two managers bind to
// PlayerSettings and nothing else.
class MFeedbackSettings final : public Vessmark::Common::Manager<MFeedbackSettings> {
public:
    engine::rx::ObservableValue<bool> SoundEnabled{true};
    engine::rx::ObservableValue<bool> VibrationEnabled{true};
};

using PlayerSettings = MFeedbackSettings;
