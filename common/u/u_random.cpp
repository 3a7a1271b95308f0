/*
 * Draws random signs, numbers and vectors from the current runtime's generator, so every call
 * advances that shared sequence.
 */
#include "common/misc/current_runtime.h"
#include "common/u/safe_normalize.h"
#include "common/u/u.h"
#include "engine/core/runtime.h"

namespace {

engine::Random& Rand() {
    return common::CurrentRuntime().Rand();
}

}  // namespace

int U::RandomM1toP1() {
    // Maps a draw of 0 to -1 and a draw of 1 to 1.
    return Rand().Range(0, 2) * 2 - 1;
}

float U::RandomValue_11() {
    return Rand().Value() < 0.5f ? -1.0f : 1.0f;
}

float U::RandomValue() {
    return Rand().Range(-1.0f, 1.0f);
}

glm::vec3 U::GetNormalizedTorque(float angle) {
    const float x = Rand().Range(-angle, angle);
    const float z = Rand().Range(-angle, angle);
    // With y at 0 and the length normalised away, the result is only a direction in the horizontal
    // plane, whatever the size of angle.
    return u_detail::NormalizedOrZero({x, 0.0f, z});
}

glm::vec3 U::GetRandVec3(float minOffset, float maxOffset) {
    const float x = Rand().Range(minOffset, maxOffset);
    const float y = Rand().Range(minOffset, maxOffset);
    const float z = Rand().Range(minOffset, maxOffset);
    return {x, y, z};
}
