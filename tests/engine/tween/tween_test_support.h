/*
 * Gives the tween tests vector comparisons that print both values on failure, an exact frame step
 * and a fixture for making targets and reaching the tween manager of the test runtime.
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "tests/support/runtime_fixture.h"

namespace tween_testing {

inline ::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected,
                                       float tolerance = 1e-4f) {
    // The comparison is strict and per component: a tolerance of 0 fails even for equal vectors,
    // and so does a NaN on either side.
    if (glm::all(glm::epsilonEqual(actual, expected, tolerance))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// Both vectors get z = 0, so the third component cannot differ and the 3D overload does the check
// and the message.
inline ::testing::AssertionResult Near(glm::vec2 actual, glm::vec2 expected,
                                       float tolerance = 1e-4f) {
    return Near(glm::vec3(actual, 0.0f), glm::vec3(expected, 0.0f), tolerance);
}

// Steps of a quarter second keep tween times exact in binary floating point.
inline constexpr float kQuarter = 0.25f;

class TweenFixture : public testing_support::RuntimeFixture {
protected:
    engine::Transform& NewTransform(const char* name = "Target") {
        return Rt().CreateObject(name).GetTransform();
    }
    engine::tween::TweenManager& Tweens() { return Rt().Service<engine::tween::TweenManager>(); }
};

}  // namespace tween_testing
