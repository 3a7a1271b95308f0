/*
 * Checks U's vector arithmetic against results worked out by hand, then its vision limits on two
 * placed transforms. The vector tests need no runtime; the vision test uses the runtime fixture
 * because it works on scene transforms.
 */
#include <gtest/gtest.h>

#include "common/u/u.h"
#include "tests/support/runtime_fixture.h"

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-5f)
        << actual.x << "," << actual.y << "," << actual.z;
}

TEST(UVectors, SignedAnglesAndDotHelpers) {
    // The sign depends on the order of the arguments: from x to z about y is -90, and from z to x
    // is 90.
    EXPECT_FLOAT_EQ(U::GetAngle({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90.0f);
    EXPECT_FLOAT_EQ(U::GetAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90.0f);
    EXPECT_FLOAT_EQ(U::GetAngle({1, 0, 0}, {2, 0, 0}, {0, 1, 0}), 0.0f);
    // A zero vector has no direction, and the result is 0 rather than NaN.
    EXPECT_FLOAT_EQ(U::GetAngle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), 0.0f);

    EXPECT_FLOAT_EQ(U::GetDotProduct({3, 4, 0}, {0, 10, 0}), 4.0f) << "the direction normalised";
    ExpectNear(U::RemoveDotVector({3, 4, 5}, {0, 2, 0}), {3, 0, 5});
    ExpectNear(U::ExtractDotVector({3, 4, 5}, {0, 2, 0}), {0, 4, 0});
    ExpectNear(U::ExtractDotVector({3, 4, 5}, {0, 0, 0}), {0, 0, 0});
    // The direction is not normalised.
    ExpectNear(U::ProjectPointOntoLine({1, 0, 0}, {0, 2, 0}, {5, 1, 0}), {1, 4, 0});
}

TEST(UVectors, RotationsOntoPlanesAndStepsTowardATarget) {
    ExpectNear(U::RotateVectorOntoPlane({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), {0, 0, 1});
    ExpectNear(U::RotateVectorOntoPlane({0, 1, 0}, {1, 0, 0}, {0, 1, 0}), {1, 0, 0});
    // Opposite directions.
    ExpectNear(U::RotateVectorOntoPlane({0, 1, 0}, {0, -1, 0}, {0, 1, 0}), {0, -1, 0});

    // The step is speed times time, 2 * 0.5 = 1. In the next case only 0.5 is left, so the result
    // stops at the target instead of passing it.
    ExpectNear(U::IncrementVectorTowardTargetVector({0, 0, 0}, 2, 0.5f, {10, 0, 0}), {1, 0, 0});
    ExpectNear(U::IncrementVectorTowardTargetVector({9.5f, 0, 0}, 2, 0.5f, {10, 0, 0}), {10, 0, 0});
}

using UVisionTest = testing_support::RuntimeFixture;

TEST_F(UVisionTest, AngleAndDistanceLimits) {
    engine::Transform& player = Rt().CreateObject("Player").GetTransform();
    engine::Transform& target = Rt().CreateObject("Target").GetTransform();
    // The target is 45 degrees off the z axis and sqrt(18), about 4.243, away, so each pair of
    // limits below lies just on either side.
    target.SetPosition({3, 0, 3});
    EXPECT_TRUE(U::Vision::Angle(player, target, 45.0f));
    EXPECT_FALSE(U::Vision::Angle(player, target, 44.0f));
    EXPECT_TRUE(U::Vision::Distance(player, target, 10.0f, 4.25f));
    EXPECT_FALSE(U::Vision::Distance(player, target, 10.0f, 4.2f))
        << "the distance limit alone decides";
}

}  // namespace
