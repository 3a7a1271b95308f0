#pragma once

namespace engine {

// Critically damped smoothing of `current` toward `target`: a spring that reaches the target in
// about `smoothTime` seconds without overshooting. `velocity` carries the motion from one call to
// the next and is updated; `maxSpeed` limits the speed (no limit when it is not positive).
// Smoothing times below 0.0001 s are taken as 0.0001 s; a time step of 0 leaves the value.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 0.0f);

}  // namespace engine
