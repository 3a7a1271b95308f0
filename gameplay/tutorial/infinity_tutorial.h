#pragma once

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "gameplay/tutorial/tutorial.h"

// A finger tracing a figure of eight (a lemniscate of Bernoulli, flattened by _height) around
// its parent's origin, at the angle scaled time x _speed.
class InfinityTutorial final : public Tutorial {
public:
    engine::Ref<engine::Transform> _fingerTransform;
    float _lemniscateRadius = 115.0f;
    float _height = 1.0f;
    float _speed = 3.0f;

    // The finger's local position at the angle `a` (radians).
    glm::vec3 PositionAt(double a) const;

protected:
    void OnObjectUpdate() override;
};
