/*
 * Checks transform arithmetic against poses simple enough to work out by hand: composing through
 * parents, moving between parents, converting Euler angles and aiming along a direction. The
 * hierarchy cases set poses on live objects and read them back, while the conversions are called
 * as static functions. The expected values fix the conventions in use: forward is +Z, up is +Y and
 * angles are in degrees.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/runtime.h"
#include "tests/support/runtime_fixture.h"

namespace {

using TransformTest = testing_support::RuntimeFixture;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, tolerance)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    engine::SceneObject& parent = Rt().CreateObject("Parent");
    engine::Transform& p = parent.GetTransform();
    p.SetPosition({10, 0, 0});
    p.SetEulerAngles({0, 90, 0});
    p.SetLocalScale({2, 2, 2});
    engine::Transform& c = parent.CreateChild("Child").GetTransform();
    c.SetLocalPosition({0, 0, 1});

    // The local (0, 0, 1) is doubled to (0, 0, 2), turned by the 90 degree yaw to (2, 0, 0), then
    // moved by 10 to x = 12.
    ExpectNear(c.Position(), {12, 0, 0});
    ExpectNear(c.Forward(), {1, 0, 0});
    ExpectNear(c.LossyScale(), {2, 2, 2});
    c.SetPosition({10, 0, -4});
    // The way back: (10, 0, -4) less the parent's position is (0, 0, -4), which is (4, 0, 0)
    // before the yaw and (2, 0, 0) before the scale.
    ExpectNear(c.LocalPosition(), {2, 0, 0});
    ExpectNear(p.InverseTransformPoint(p.TransformPoint({1, 2, 3})), {1, 2, 3});
    // A direction is only rotated, while a vector is scaled as well, hence 1 here and 2 below.
    ExpectNear(p.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(p.TransformVector({0, 0, 1}), {2, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    engine::SceneObject& a = Rt().CreateObject("A");
    a.GetTransform().SetPosition({5, 0, 0});
    a.GetTransform().SetEulerAngles({0, 90, 0});
    engine::SceneObject& b = Rt().CreateObject("B");
    b.GetTransform().SetPosition({1, 1, 1});

    b.SetParent(&a, true);
    ExpectNear(b.GetTransform().Position(), {1, 1, 1});
    ExpectNear(b.GetTransform().EulerAngles(), {0, 0, 0});

    // Keeping the local pose both ways carries b's local (-1, 1, -4) out to the scene root and
    // back, so under a it lands on (1, 1, 1) again.
    b.SetParent(nullptr, false);
    b.SetParent(&a, false);
    const glm::vec3 local = b.GetTransform().LocalPosition();
    ExpectNear(b.GetTransform().Position(), a.GetTransform().TransformPoint(local));
}

TEST_F(TransformTest, EulerAnglesRoundTripInDegrees) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 350, 5}, {0, 180, 0}, {80, 10, 0}};
    for (const glm::vec3& angles : cases) {
        const glm::quat q = engine::Transform::FromEulerDegrees(angles);
        const glm::quat back =
            engine::Transform::FromEulerDegrees(engine::Transform::EulerDegrees(q));
        // Compares rotations, not angles, since different Euler triples can describe the same
        // rotation.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << angles.x << "," << angles.y;
    }
    ExpectNear(engine::Transform::EulerDegrees(engine::Transform::FromEulerDegrees({0, -90, 0})),
               {0, 270, 0});
    // Yaw turns forward towards +X; pitch turns it down.
    ExpectNear(engine::Transform::FromEulerDegrees({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(engine::Transform::FromEulerDegrees({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
}

TEST_F(TransformTest, LookRotationPointsForwardAlongTheDirection) {
    // Includes a direction that is not of unit length, and straight up and down, where the
    // direction is parallel to the up axis and a plain cross product with it would vanish.
    const glm::vec3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 0}, {0, 1, 0}, {0, -1, 0}};
    for (const glm::vec3& direction : directions) {
        const glm::quat q = engine::Transform::LookRotation(direction);
        ExpectNear(q * glm::vec3(0, 0, 1), glm::normalize(direction));
    }
    // A zero direction points nowhere; the answer is exactly the identity, not NaN.
    EXPECT_EQ(engine::Transform::LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));

    engine::Transform& t = Rt().CreateObject("Eye").GetTransform();
    t.SetPosition({0, 0, 0});
    t.LookAt({0, 0, -10});
    ExpectNear(t.Forward(), {0, 0, -1});
    ExpectNear(t.Up(), {0, 1, 0});
}

}  // namespace
