/*
 * Checks the bounds, the spread and the repeatability of the runtime's random numbers. Seeds are
 * fixed before drawing, so the statistical checks see the same sequence on every run and do not
 * fail by chance.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/runtime.h"
#include "tests/support/runtime_fixture.h"

namespace {

using RandomTest = testing_support::RuntimeFixture;

TEST_F(RandomTest, RangesHonourTheirBounds) {
    engine::Random& random = Rt().Rand();
    random.Seed(42);
    bool sawMin = false;
    bool sawTopMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        // Integer ranges leave out the upper bound, so only 3, 4 and 5 may appear, while the float
        // range below may reach its maximum.
        const int n = random.Range(3, 6);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 6) << "the upper bound is excluded";
        sawMin |= n == 3;
        sawTopMinusOne |= n == 5;
        const float f = random.Range(-1.0f, 2.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 2.0f);
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        ASSERT_LE(glm::length(random.InsideUnitSphere()), 1.0f + 1e-6f);
    }
    EXPECT_TRUE(sawMin && sawTopMinusOne);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(7, 2), 7) << "min when max <= min";
    EXPECT_FLOAT_EQ(random.Range(4.0f, 4.0f), 4.0f);
}

TEST_F(RandomTest, PointsOfTheUnitDiscFillItEvenly) {
    engine::Random& random = Rt().Rand();
    random.Seed(3);
    // Each quadrant, and the inner disc of half the radius (a quarter of the area), get about a
    // quarter of the points: a point on a random angle and radius would crowd the centre.
    constexpr int kPoints = 4000;
    int quadrants[4] = {};
    int inner = 0;
    for (int i = 0; i < kPoints; ++i) {
        const glm::vec2 p = random.InsideUnitCircle();
        ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
        // The signs form an index from 0 to 3: negative x adds 1 and negative y adds 2, so (-0.2,
        // -0.3) counts in slot 3.
        ++quadrants[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0)];
        inner += glm::length(p) < 0.5f ? 1 : 0;
    }
    for (const int count : quadrants) {
        EXPECT_NEAR(count, kPoints / 4, kPoints / 20);
    }
    // Expects 1000 within 200. A uniformly drawn radius would put about 2000 points here.
    EXPECT_NEAR(inner, kPoints / 4, kPoints / 20);
}

TEST_F(RandomTest, SeedingRepeatsTheSequence) {
    Rt().Rand().Seed(7);
    const int a = Rt().Rand().Range(0, 1000000);
    Rt().Rand().Seed(7);
    EXPECT_EQ(Rt().Rand().Range(0, 1000000), a);
}

}  // namespace
