/*
 * Drives SmoothDamp at 60 steps a second, feeding the returned value and the by-reference velocity
 * into the next call, and checks the whole path as well as its end.
 */
#include "engine/core/smooth_damp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SmoothDampTest, ApproachesTheTargetWithoutOvershootAndKeepsItsVelocity) {
    struct Case {
        const char* name;
        float from;
        float to;
        float smoothTime;
    };
    for (const Case& c : {Case{"up", 0.0f, 50.0f, 0.1f}, Case{"down", 50.0f, 0.0f, 0.1f},
                          Case{"slow", 0.0f, -10.0f, 1.0f}}) {
        SCOPED_TRACE(c.name);
        float value = c.from;
        // Has to outlive the frame loop: a reset in each frame would restart the motion from rest.
        float velocity = 0.0f;
        float lastDistance = std::abs(c.to - c.from);
        for (int frame = 0; frame < 300; ++frame) {
            value = engine::SmoothDamp(value, c.to, velocity, c.smoothTime, 1.0f / 60.0f);
            const float distance = std::abs(c.to - value);
            EXPECT_LE(distance, lastDistance);
            // Both factors share a sign until the target is passed: for "down", -50 * (0 - 20) is
            // positive, while -50 * (0 + 1) is not.
            EXPECT_TRUE((c.to - c.from) * (c.to - value) >= 0.0f) << "overshot at " << frame;
            lastDistance = distance;
        }
        EXPECT_NEAR(value, c.to, 0.01f);
    }
    // One smoothing time gets most of the way.
    float velocity = 0.0f;
    float value = 0.0f;
    // Six frames of 1/60 s make 0.1 s, exactly the smoothing time.
    for (int frame = 0; frame < 6; ++frame) {
        value = engine::SmoothDamp(value, 100.0f, velocity, 0.1f, 1.0f / 60.0f);
    }
    EXPECT_GT(value, 50.0f);
    EXPECT_LT(value, 70.0f);
}

TEST(SmoothDampTest, AStepOfNoTimeChangesNothing) {
    float velocity = 3.0f;
    EXPECT_EQ(engine::SmoothDamp(1.0f, 5.0f, velocity, 0.1f, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
}

}  // namespace
