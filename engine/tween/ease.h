#pragma once

#include <cstdint>
#include <functional>

namespace engine::tween {

// How a tween's progress in [0, 1] maps onto the way from its start value to its end value.
// Every ease maps 0 to 0 and 1 to 1; the back family overshoots in between.
enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};

// The ease of a tween that names none: out-quad, fast at first and slowing into the end value.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// A user-supplied ease: progress in [0, 1] to eased progress (a KeyframeCurve fits here).
using EaseCurve = std::function<float(float)>;

float ApplyEase(Ease ease, float progress);

}  // namespace engine::tween
