#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine::tween {

namespace {

// The usual overshoot of the back eases, about 10 % past the end value.
constexpr float kBackOvershoot = 1.70158f;
// The in-out form overshoots as far on each half as the plain forms do on the whole way.
constexpr float kInOutBackOvershoot = kBackOvershoot * 1.525f;
constexpr float kPi = std::numbers::pi_v<float>;

float InBack(float t, float s) {
    return t * t * ((s + 1.0f) * t - s);
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            const float u = 1.0f - t;
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        }
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(t * kPi));
        case Ease::InBack:
            return InBack(t, kBackOvershoot);
        case Ease::OutBack:
            return 1.0f - InBack(1.0f - t, kBackOvershoot);
        case Ease::InOutBack:
            return t < 0.5f ? 0.5f * InBack(2.0f * t, kInOutBackOvershoot)
                            : 1.0f - 0.5f * InBack(2.0f - 2.0f * t, kInOutBackOvershoot);
    }
    return t;
}

}  // namespace engine::tween
