/*
 * Places the finger anew each frame from the clock alone, so no error adds up.
 */
#include "gameplay/tutorial/infinity_tutorial.h"

#include <cmath>

#include "engine/core/runtime.h"

glm::vec3 InfinityTutorial::PositionAt(double a) const {
    constexpr double kSqrt2 = 1.4142135;
    const double r = _lemniscateRadius;
    const double s = std::sin(a);
    // With radius 115, angle 0 gives x of about 162.6; a quarter turn gives the origin.
    const double across = r * kSqrt2 * std::cos(a) / (s * s + 1.0);
    return {static_cast<float>(across), static_cast<float>(across * s * _height), 0.0f};
}

void InfinityTutorial::OnObjectUpdate() {
    if (engine::Transform* finger = _fingerTransform.Get()) {
        finger->SetLocalPosition(PositionAt(OwningRuntime().Clock().ScaledTime() * _speed));
    }
}
