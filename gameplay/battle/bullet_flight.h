#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// The rule of a projectile's flight, one frame at a time: from its start point towards its aim
// point, placed by the time flown before the frame, turned towards the aim at a limited rate.
namespace bullet_flight {

// The aim is this far above the target's origin.
inline constexpr glm::vec3 kAimOffset{0.0f, 0.5f, 0.0f};
inline constexpr float kTurnDegreesPerSecond = 225.0f;

// The share of the way from the start to the aim after `flown` seconds of `lerpTime`, 0 to 1.
// A flight time of 0 or less (or not a number) arrives at once.
float Fraction(float flown, float lerpTime);

struct Step {
    glm::vec3 position;
    glm::quat rotation;
    // The time flown after this frame.
    float flown;
    // The flight is over: the projectile goes out of sight after this frame.
    bool finished;
};

// One frame of `dt` seconds: the position from the time flown before it, the rotation turned
// towards the aim by at most kTurnDegreesPerSecond * dt.
Step Advance(glm::vec3 start, glm::vec3 aim, glm::vec3 position, glm::quat rotation, float flown,
             float lerpTime, float dt);

}  // namespace bullet_flight
