/*
 * Animates the connection icon by computing alphas from the time since it was shown. Show records
 * the start time, and each update feeds the elapsed time to two pure functions, one for the radio
 * and one for the waves. No progress is stored between frames, so a skipped frame does not disturb
 * the animation.
 */
#include "gui/messages/connecting_icon.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace Vessmark::Gui {

std::optional<float> RadioAlpha(const ConnectingIconTimings& timings, float t) {
    if (t < timings.radioDelay) {
        return std::nullopt;
    }
    // With a fade time of 0 this test fails once the delay is over, so the division never sees 0.
    // With delay 1 and fade 0.5, t = 1.25 gives 0.5.
    if (t < timings.radioDelay + timings.radioFadeInTime) {
        return (t - timings.radioDelay) / timings.radioFadeInTime;
    }
    return 1.0f;
}

float WaveAlpha(const ConnectingIconTimings& timings, float a) {
    const float fade = timings.waveFadeTime;
    const float stay = timings.waveStayTime;
    // Folds the time into one period. With fade 0.5, stay 1 and period 3, a = 4.75 gives p = 1.75,
    // which is in the fade-out: (2 - 1.75) / 0.5 = 0.5.
    const float p = timings.waveFullPeriod > 0.0f ? std::fmod(a, timings.waveFullPeriod) : a;
    if (p < fade) {
        return p / fade;
    }
    if (p < fade + stay) {
        return 1.0f;
    }
    if (p < 2.0f * fade + stay) {
        return (2.0f * fade + stay - p) / fade;
    }
    return 0.0f;
}

void ConnectingIcon::Show(bool show) {
    if (show) {
        // A repeated show must not restart the running animation.
        if (Owner().ActiveInHierarchy()) {
            return;
        }
        Owner().SetActive(true);
        _startTime = OwningRuntime().Clock().ScaledTime();
        if (auto* radio = _radioIcon.Get()) {
            radio->SetAlpha(0.0f);
        }
        for (const auto& wave : _waveIcons) {
            if (auto* group = wave.Get()) {
                group->SetAlpha(0.0f);
            }
        }
    } else if (Owner().ActiveInHierarchy()) {
        Owner().SetActive(false);
        _startTime.reset();
    }
}

ConnectingIconTimings ConnectingIcon::Timings() const {
    return {_radioDelay, _radioFadeInTime, _waveFadeTime, _waveStayTime, _waveFullPeriod};
}

void ConnectingIcon::OnObjectUpdate() {
    if (!_startTime) {
        return;
    }
    const ConnectingIconTimings timings = Timings();
    const auto t = static_cast<float>(OwningRuntime().Clock().ScaledTime() - *_startTime);
    const std::optional<float> radio = RadioAlpha(timings, t);
    if (!radio) {
        return;
    }
    if (auto* group = _radioIcon.Get()) {
        group->SetAlpha(*radio);
    }
    // Tested after the radio's alpha is set, so the radio reaches full alpha before the waves
    // begin.
    if (t < timings.radioDelay + timings.radioFadeInTime) {
        return;
    }
    const float sinceRadio = t - timings.radioDelay - timings.radioFadeInTime;
    for (std::size_t i = 0; i < _waveIcons.size(); ++i) {
        // A wave without a delay entry starts with no delay. Until its own start a is not
        // positive, and the wave keeps the zero alpha set by Show.
        const float a = sinceRadio - (i < _waveDelays.size() ? _waveDelays[i] : 0.0f);
        auto* group = _waveIcons[i].Get();
        if (a > 0.0f && group != nullptr) {
            group->SetAlpha(WaveAlpha(timings, a));
        }
    }
}

}  // namespace Vessmark::Gui
