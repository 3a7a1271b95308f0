/*
 * Casts rays at planes from a table and compares both results of each cast, the hit flag and the
 * distance written through the out parameter, with the row.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/camera/plane.h"

namespace {

struct PlaneCase {
    const char* name;
    engine::Plane plane;
    engine::Ray ray;
    bool hits;
    float enter;
};

TEST(PlaneTest, RaysMeetThePlaneOnlyAheadOfTheirOrigin) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // The normal is scaled to (0, 1, 0), and the point (5, 1, -3) then gives a distance of -(0*5 +
    // 1*1 + 0*-3) = -1, so this is the plane y = 1.
    const engine::Plane ground({0, 2, 0}, {5, 1, -3});
    const PlaneCase cases[] = {
        {"straight down", ground, {{0, 4, 0}, {0, -1, 0}}, true, 3.0f},
        {"slanted", ground, {{0, 2, 0}, glm::normalize(glm::vec3(1, -1, 0))}, true, 1.41421f},
        {"from below, up", ground, {{0, -1, 0}, {0, 1, 0}}, true, 2.0f},
        {"on the plane", ground, {{7, 1, 7}, {0, -1, 0}}, true, 0.0f},
        {"away from it", ground, {{0, 4, 0}, {0, 1, 0}}, false, 0.0f},
        {"parallel", ground, {{0, 4, 0}, {1, 0, 0}}, false, 0.0f},
        {"zero normal", engine::Plane({0, 0, 0}, {0, 0, 0}), {{0, 4, 0}, {0, -1, 0}}, false, 0.0f},
        {"NaN origin", ground, {{kNaN, 4, 0}, {0, -1, 0}}, false, 0.0f},
        {"tilted plane",
         engine::Plane({0, 0, -1}, {0, 0, 10}),
         {{1, 2, 0}, {0, 0, 1}},
         true,
         10.0f},
    };
    for (const PlaneCase& c : cases) {
        // Starts at -1 so that the rows that miss, which expect 0, also prove that Raycast writes
        // the distance when it returns false.
        float enter = -1.0f;
        EXPECT_EQ(c.plane.Raycast(c.ray, enter), c.hits) << c.name;
        EXPECT_NEAR(enter, c.enter, 1e-4f) << c.name;
    }
    EXPECT_EQ(ground.normal, glm::vec3(0, 1, 0)) << "normalised";
    EXPECT_FLOAT_EQ(ground.distance, -1.0f);
}

}  // namespace
