/*
 * Keeps no state between frames: what the caller passes in is all that counts, and Advance hands
 * the new values back in a Step.
 */
#include "gameplay/battle/bullet_flight.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/transform.h"

namespace bullet_flight {

float Fraction(float flown, float lerpTime) {
    // Written as a negation so that NaN, which fails every comparison, also takes this branch.
    if (!(lerpTime > 0.0f)) {
        return 1.0f;
    }
    return std::clamp(flown / lerpTime, 0.0f, 1.0f);
}

Step Advance(glm::vec3 start, glm::vec3 aim, glm::vec3 position, glm::quat rotation, float flown,
             float lerpTime, float dt) {
    const glm::vec3 towards = aim - position;
    // Within about 0.00001 of the aim there is no usable direction to look in, so the rotation
    // stays.
    if (glm::dot(towards, towards) > 1e-10f) {
        rotation = engine::Transform::RotateTowards(
            rotation, engine::Transform::LookRotation(towards), kTurnDegreesPerSecond * dt);
    }
    // With lerpTime 1 and dt 0.25, the fifth frame is placed at the aim and is the first to
    // finish.
    const glm::vec3 placed = start + (aim - start) * Fraction(flown, lerpTime);
    const float after = flown + dt;
    // Not (after <= lerpTime): a flight time that is not a number ends too.
    return {placed, rotation, after, !(after <= lerpTime)};
}

}  // namespace bullet_flight
