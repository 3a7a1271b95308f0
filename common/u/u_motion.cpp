/*
 * Solves motion along one axis, at constant velocity or constant acceleration, for whichever
 * quantity the caller lacks. The functions keep no state. The first four reject a bad time by
 * throwing through one shared helper, while the time solver reports an unreachable position as
 * NaN, so its callers must test for that.
 */
#include <cmath>
#include <limits>
#include <stdexcept>

#include "common/u/u.h"

namespace {

// The message is the operation's tag; the parameter is always "time".
[[noreturn]] void RefuseTime(const char* operation) {
    throw std::invalid_argument(std::string("<b><color=#b5f719>[") + operation +
                                "]</color></b> (Parameter 'time')");
}

// Zero counts as positive, so a factor taken from here never wipes out the result.
float Sign(float d) {
    return d >= 0.0f ? 1.0f : -1.0f;
}

}  // namespace

float U::CalculateUniformVelocity(float space, float time) {
    // Written as a negated comparison so that NaN is refused along with zero and negative times.
    if (!(time > 0.0f)) {
        RefuseTime("CalculateUniformVelocity");
    }
    return space / time;
}

float U::CalculateUniformVelocity(float s0, float s1, float time) {
    return CalculateUniformVelocity(s1 - s0, time);
}

float U::CalculateUniformFinalPosition(float s0, float v, float t) {
    // Zero is accepted here, unlike in the velocity functions, because nothing is divided by t.
    if (t < 0.0f) {
        RefuseTime("CalculateUniformFinalPosition");
    }
    return v * t + s0;
}

float U::CalculateUniformVariatedVelocity(float s0, float s1, float a, float t) {
    if (!(t > 0.0f)) {
        RefuseTime("CalculateUniformVariatedVelocity");
    }
    const double time = t;
    // Inverse of CalculateUniformVariatedFinalPosition: from 0 to 10 with a = 2 and t = 2 gives
    // (10 - 4) / 2 = 3, and 3 * 2 + 4 leads back to 10.
    return static_cast<float>((double(s1) - s0 - a * time * time / 2.0) / time);
}

float U::CalculateUniformVariatedFinalPosition(float s0, float v, float a, float t) {
    if (t < 0.0f) {
        RefuseTime("CalculateUniformVariatedFinalPosition");
    }
    const double time = t;
    return static_cast<float>(v * time + s0 + a * time * time / 2.0);
}

float U::CalculateUniformVariatedTime(float s0, float s1, float u, float a) {
    constexpr float kNever = std::numeric_limits<float>::quiet_NaN();
    // s1 = s0 + u t + a t^2 / 2, solved for the first t >= 0.
    if (a == 0.0f) {
        const float t = (s1 - s0) / u;
        return t >= 0.0f ? t : kNever;
    }
    // The equation is doubled to a t^2 + 2u t + 2(s0 - s1) = 0. For s0 = 0, s1 = 3, u = 1, a = 4
    // this is 4 + 96 = 100, the roots are -1.5 and 1, and 1 is returned.
    const float discriminant = (2 * u) * (2 * u) - 4 * a * (2 * s0 - 2 * s1);
    if (discriminant < 0.0f) {
        return kNever;
    }
    const float root = std::sqrt(discriminant);
    const float first = (-(2 * u) - root) / (2 * a);
    const float second = (-(2 * u) + root) / (2 * a);
    // A negative a swaps which root is smaller, so they are ordered before the first non-negative
    // one is picked.
    const float earlier = std::min(first, second);
    const float later = std::max(first, second);
    return earlier >= 0.0f ? earlier : later >= 0.0f ? later : kNever;
}

float U::CalculateStartVelocityTorricelli(float w, float a, float d) {
    // The distance enters as a magnitude and its sign is put back on the speed. The root is NaN
    // when 2a|d| exceeds w squared.
    return Sign(d) * std::sqrt(w * w - 2 * a * std::abs(d));
}

float U::CalculateFinalVelocityTorricelli(float u, float a, float d) {
    // With u = 3, a = 2 and d = -4 the root is sqrt(9 + 16) = 5, and the result is -5.
    return Sign(d) * std::sqrt(u * u + 2 * a * std::abs(d));
}

float U::AdjustDislocationAndGetSignal(float& d) {
    const float sign = Sign(d);
    d = std::abs(d);
    return sign;
}
