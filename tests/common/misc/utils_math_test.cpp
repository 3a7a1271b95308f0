/*
 * Checks range remapping, distances on the ground plane and projection onto a line, with inputs
 * small enough to verify by hand.
 */
#include "common/misc/utils_math.h"

#include <gtest/gtest.h>

namespace {

using Math = Tarnwick::Common::Misc::Utils::Math;

TEST(UtilsMathTest, RemapExtrapolatesThenClampsIntoTheTargetRange) {
    struct Case {
        float val, from1, to1, from2, to2;
        float expected;
    };
    // Either range may run backwards: 3 in 10..0 lies at (3 - 10) / (0 - 10) = 0.7 of the way. A
    // source range of no width, 3..3, gives the start of the target range, -1, instead of dividing
    // by zero.
    const Case cases[] = {
        {5, 0, 10, 0, 100, 50},     {15, 0, 10, 0, 100, 100}, {-5, 0, 10, 0, 100, 0},
        {5, 0, 10, 100, 0, 50},     {-5, 0, 10, 100, 0, 100}, {15, 0, 10, 100, 0, 0},
        {0.5f, -1, 1, -1, 1, 0.5f}, {3, 10, 0, 0, 1, 0.7f},   {7, 3, 3, -1, 1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Math::Remap(c.val, c.from1, c.to1, c.from2, c.to2), c.expected)
            << c.val << " from [" << c.from1 << ", " << c.to1 << "] to [" << c.from2 << ", "
            << c.to2 << "]";
    }
}

TEST(UtilsMathTest, RemapOfVectorsWorksPerComponent) {
    const glm::vec3 result = Math::Remap(glm::vec3(5, 15, 2), glm::vec3(0), glm::vec3(10),
                                         glm::vec3(0, 0, 100), glm::vec3(100, 100, 0));
    EXPECT_EQ(result, glm::vec3(50, 100, 80));
}

TEST(UtilsMathTest, PlaneDistancesIgnoreHeight) {
    const glm::vec3 a(0, 0, 0);
    // The x and z offsets 3 and 4 make a plane distance of exactly 5; the height of 100 must not
    // count. At that exact limit the point is farther and not closer, so the two checks never both
    // hold.
    const glm::vec3 b(3, 100, 4);
    EXPECT_FLOAT_EQ(Math::PlaneDistSquared(a, b), 25.0f);
    EXPECT_FALSE(Math::IsPlaneDistCloser(a, b, 5.0f));
    EXPECT_TRUE(Math::IsPlaneDistFarther(a, b, 5.0f));
    EXPECT_TRUE(Math::IsPlaneDistCloser(a, b, 5.01f));
    EXPECT_FALSE(Math::IsPlaneDistFarther(a, b, 5.01f));
    EXPECT_FLOAT_EQ(Math::PlaneDistSquared2D(glm::vec2(1, 1), glm::vec2(4, 5)), 25.0f);
}

TEST(UtilsMathTest, ProjectionIsTheFootOfThePerpendicular) {
    EXPECT_EQ(Math::GetProjection({2, 2}, {0, 0}, {4, 0}), glm::vec2(2, 0));
    // The line is not cut at its end points: the foot (6, 0) lies beyond (4, 0).
    EXPECT_EQ(Math::GetProjection({6, 9}, {0, 0}, {4, 0}), glm::vec2(6, 0));
    EXPECT_EQ(Math::GetProjection({0, 2}, {0, 0}, {2, 2}), glm::vec2(1, 1));
    // Equal end points define no direction, so the result is that point itself.
    EXPECT_EQ(Math::GetProjection({5, 5}, {1, 2}, {1, 2}), glm::vec2(1, 2));
}

}  // namespace
