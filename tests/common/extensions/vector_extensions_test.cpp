/*
 * Checks tolerant comparison of vectors, component picks and a random value drawn between the two
 * parts of a vector.
 */
#include <gtest/gtest.h>

#include "common/extensions/vector_extensions.h"
#include "tests/support/runtime_fixture.h"

namespace {

using Vessmark::Common::Extensions::Vector2Extension;
using Vessmark::Common::Extensions::Vector3Extension;

using VectorExtensionsTest = testing_support::RuntimeFixture;

TEST_F(VectorExtensionsTest, ApproxEqIsInclusive) {
    // The difference equals the tolerance and still counts as equal; 0.11 does not.
    EXPECT_TRUE(Vector2Extension::ApproxEq({0, 0}, {0.1f, 0}, 0.1f));
    EXPECT_FALSE(Vector2Extension::ApproxEq({0, 0}, {0, 0.11f}, 0.1f));
    EXPECT_TRUE(Vector3Extension::ApproxEq({1, 2, 3}, {1, 2, 3.5f}, 0.5f));
    EXPECT_FALSE(Vector3Extension::ApproxEq({1, 2, 3}, {1, 2, 3.6f}, 0.5f));
}

TEST_F(VectorExtensionsTest, ComponentPicksAndRanges) {
    EXPECT_EQ(Vector3Extension::GetXZ({1, 2, 3}), glm::vec2(1, 3));
    EXPECT_EQ(Vector3Extension::GetX0Z({1, 2, 3}), glm::vec3(1, 0, 3));
    EXPECT_EQ(Vector3Extension::GetXY0({1, 2, 3}), glm::vec3(1, 2, 0));
    Rt().Rand().Seed(7);
    for (int i = 0; i < 100; ++i) {
        // The first part is the lower limit and the second the upper, with both allowed as
        // results.
        const float value = Vector2Extension::RandomInRange({2, 3});
        EXPECT_GE(value, 2.0f);
        EXPECT_LE(value, 3.0f);
    }
    // Equal limits leave one possible value.
    EXPECT_EQ(Vector2Extension::RandomInRange({4, 4}), 4.0f);
}

}  // namespace
