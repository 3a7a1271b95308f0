#pragma once

#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine::ui {
class CanvasGroup;
}

namespace Vessmark::Gui {

// The timings of the radio icon with its waves, in seconds of game time.
struct ConnectingIconTimings {
    float radioDelay = 0.0f;
    float radioFadeInTime = 0.0f;
    float waveFadeTime = 0.0f;
    float waveStayTime = 0.0f;
    float waveFullPeriod = 0.0f;
};

// The radio's alpha `t` seconds after the icon was shown; none while it is still waiting to
// appear (its alpha stays as it is).
std::optional<float> RadioAlpha(const ConnectingIconTimings& timings, float t);
// A wave's alpha `a` seconds after its first cycle began (a > 0): it fades in, stays, fades out
// and stays hidden for the rest of each period. A period that is not positive never repeats.
float WaveAlpha(const ConnectingIconTimings& timings, float a);

// The animated radio icon of the connection indicator: after `_radioDelay` the radio fades in
// over `_radioFadeInTime`, then each wave cycles, wave i starting `_waveDelays[i]` later.
class ConnectingIcon final : public engine::Behaviour {
public:
    // Editor values.
    engine::Ref<engine::ui::CanvasGroup> _radioIcon;
    std::vector<engine::Ref<engine::ui::CanvasGroup>> _waveIcons;
    float _radioDelay = 0.0f;
    float _radioFadeInTime = 0.0f;
    float _waveFadeTime = 0.0f;
    float _waveStayTime = 0.0f;
    float _waveFullPeriod = 0.0f;
    std::vector<float> _waveDelays;

    // Shown: activated (unless already active in the hierarchy) and started from an invisible
    // radio and waves; hidden: deactivated.
    void Show(bool show);
    bool Running() const { return _startTime.has_value(); }

protected:
    void OnObjectUpdate() override;

private:
    ConnectingIconTimings Timings() const;

    std::optional<double> _startTime;
};

}  // namespace Vessmark::Gui
