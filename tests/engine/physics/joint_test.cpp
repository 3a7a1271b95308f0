// Hinge and cone-twist joints: bodies held to the world or to each other, limits, anchors kept
// as authored, joints that wait for their bodies.
#include <gmock/gmock.h>

#include <cmath>

#include "engine/physics/joint.h"
#include "tests/engine/physics/physics_test_support.h"

namespace {

using engine::physics::BoxCollider;
using engine::physics::ConeTwistJoint;
using engine::physics::HingeJoint;
using engine::physics::RigidBody;

class JointTest : public physics_testing::PhysicsFixture {
protected:
    // Gives a cube of side 0.4, small enough that bodies placed a unit or more apart do not touch
    // and only the joint acts between them.
    RigidBody& Body(const std::string& name, glm::vec3 position) {
        engine::SceneObject& object = Place(name, position);
        object.AddComponent<BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
        return object.AddComponent<RigidBody>();
    }
};

TEST_F(JointTest, AHingeToTheWorldSwingsTheBodyRoundItsAnchorInItsPlane) {
    RigidBody& bob = Body("Bob", {2, 0, 0});
    auto& hinge = bob.Owner().AddComponent<HingeJoint>();
    hinge.SetAxis({0, 0, 1});
    // The anchor is local to the body: 2 - 2 = 0 puts it on the world origin. With no connected
    // body the other anchor is a world point, so both meet and the bob hangs on an arm of length
    // 2.
    hinge.SetAnchor({-2, 0, 0});
    hinge.SetConnectedAnchor({0, 0, 0});
    EXPECT_TRUE(hinge.IsActing());

    float lowest = 0.0f;
    for (int step = 0; step < 60; ++step) {
        StepPhysics();
        const glm::vec3 at = bob.GetTransform().Position();
        EXPECT_NEAR(glm::length(at), 2.0f, 0.05f) << "step " << step;
        EXPECT_NEAR(at.z, 0.0f, 1e-3f);
        // The lowest height is kept along the way, because the 1.2 seconds of the loop carry the
        // bob past the bottom and up the other side.
        lowest = std::min(lowest, at.y);
    }
    EXPECT_LT(lowest, -1.9f);
}

TEST_F(JointTest, HingeLimitsHoldTheAngle) {
    RigidBody& bob = Body("Bob", {2, 0, 0});
    auto& hinge = bob.Owner().AddComponent<HingeJoint>();
    hinge.SetAxis({0, 0, 1});
    hinge.SetAnchor({-2, 0, 0});
    hinge.SetLimits(true, -10.0f, 10.0f);
    StepPhysics(100);
    // Ten degrees on an arm of 2 lets the bob sink by 2 * sin(10) = 0.35, and 0.1 is added for
    // solver softness. Without the limit it would swing down to about -2.
    EXPECT_GT(bob.GetTransform().Position().y, -2.0f * std::sin(glm::radians(10.0f)) - 0.1f);

    hinge.SetLimits(true, 20.0f, 10.0f);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "the lower limit 20 lies above"), 1);
    // The pair is refused as a whole, so the earlier limits stay in force.
    EXPECT_EQ(hinge.MinAngle(), -10.0f);
}

TEST_F(JointTest, AConeTwistJointKeepsTwoBodiesTogetherUntilItIsDisabled) {
    RigidBody& upper = Body("Upper", {0, 3, 0});
    upper.SetKinematic(true);
    RigidBody& lower = Body("Lower", {0, 2, 0});
    auto& cone = lower.Owner().AddComponent<ConeTwistJoint>();
    cone.SetConnectedBody(&upper);
    cone.SetAxis({0, 1, 0});
    cone.SetAnchor({0, 0.5f, 0});
    // Both anchors name the same world point: 2 + 0.5 and 3 - 0.5 are 2.5. Anchors that did not
    // meet would make the joint jerk the bodies together in the first step.
    cone.SetConnectedAnchor({0, -0.5f, 0});
    cone.SetSpans(30, 30, 10);
    lower.AddForce({3, 0, 0}, engine::physics::ForceMode::Impulse);
    for (int step = 0; step < 60; ++step) {
        StepPhysics();
        // The pivot lies half a unit from both centres, so their distance is 1 when straight and
        // the cosine of half the tilt otherwise. At 30 degrees that is 0.966, still inside the
        // tolerance.
        EXPECT_NEAR(glm::distance(lower.GetTransform().Position(), glm::vec3(0, 3, 0)), 1.0f, 0.05f)
            << "step " << step;
    }
    EXPECT_GT(lower.GetTransform().Position().y, 3.0f - 1.0f - 0.2f) << "the swing is limited";

    cone.SetEnabled(false);
    EXPECT_FALSE(cone.IsActing());
    StepPhysics(30);
    // 30 steps are 0.6 seconds, in which a free body falls about 1.8 units from its height near 2.
    EXPECT_LT(lower.GetTransform().Position().y, 1.0f);
}

TEST_F(JointTest, AnchorsStayAsAuthoredWhenTheBodyIsScaled) {
    RigidBody& bob = Body("Bob", {2, 0, 0});
    auto& hinge = bob.Owner().AddComponent<HingeJoint>();
    hinge.SetAnchor({-1, 0.25f, 0});
    hinge.SetConnectedAnchor({0.5f, 0, 0});
    bob.GetTransform().SetLocalScale(glm::vec3(1.8f));
    StepPhysics();
    EXPECT_EQ(hinge.Anchor(), glm::vec3(-1, 0.25f, 0));
    EXPECT_EQ(hinge.ConnectedAnchor(), glm::vec3(0.5f, 0, 0));
    // Writing the read value back must change nothing. If the getter returned scaled anchors, each
    // such round trip would scale them again.
    hinge.SetAnchor(hinge.Anchor());
    EXPECT_TRUE(hinge.IsActing());
}

TEST_F(JointTest, AJointWaitsForItsBodiesAndLetsGoOfABodyThatLeaves) {
    RigidBody& upper = Body("Upper", {0, 3, 0});
    upper.Owner().SetActive(false);
    RigidBody& lower = Body("Lower", {0, 2, 0});
    auto& cone = lower.Owner().AddComponent<ConeTwistJoint>();
    cone.SetConnectedBody(&upper);
    EXPECT_FALSE(cone.IsActing()) << "the connected body is not in the world";

    upper.Owner().SetActive(true);
    EXPECT_TRUE(cone.IsActing());
    // Disabling only the body, with its object still active, also takes it out of the world, and
    // the joint lets go before the next step.
    upper.SetEnabled(false);
    EXPECT_FALSE(cone.IsActing());
    StepPhysics();
    EXPECT_FALSE(cone.IsActing());
    upper.SetEnabled(true);
    // After the body is enabled again a step runs before the joint is expected to hold.
    StepPhysics();
    EXPECT_TRUE(cone.IsActing());

    Rt().Destroy(upper.Owner());
    StepPhysics(2);
    EXPECT_FALSE(cone.IsActing()) << "with its connected body gone it holds nothing";
    Rt().Destroy(lower.Owner());
    StepPhysics();
    EXPECT_EQ(World().BodyCount(), 0u);
}

TEST_F(JointTest, EachCopyOfATemplateJoinsItsOwnBodies) {
    engine::Template ragdoll("Ragdoll");
    engine::SceneObject& hips = ragdoll.Root();
    hips.AddComponent<BoxCollider>();
    hips.AddComponent<RigidBody>().SetKinematic(true);
    engine::SceneObject& leg = hips.CreateChild("Leg");
    leg.GetTransform().SetLocalPosition({0, -1, 0});
    leg.AddComponent<BoxCollider>();
    leg.AddComponent<RigidBody>();
    // This points at the template's own hips; the copies must not keep that reference.
    leg.AddComponent<HingeJoint>().SetConnectedBody(hips.GetComponent<RigidBody>());

    engine::SceneObject& first = Rt().Instantiate(hips, {0, 3, 0}, glm::quat(1, 0, 0, 0));
    engine::SceneObject& second = Rt().Instantiate(hips, {5, 3, 0}, glm::quat(1, 0, 0, 0));
    for (engine::SceneObject* copy : {&first, &second}) {
        auto& joint = *copy->Child(0).GetComponent<HingeJoint>();
        // Instantiate has to redirect the reference to the body inside the same copy, or both legs
        // would hang on one pair of hips.
        EXPECT_EQ(joint.ConnectedBody(), copy->GetComponent<RigidBody>());
        EXPECT_TRUE(joint.IsActing());
    }
    StepPhysics(30);
    EXPECT_NEAR(second.Child(0).GetTransform().Position().x, 5.0f, 0.05f);
    // The leg starts at 3 - 1 = 2. Falling freely for 0.6 seconds it would drop to about 0.2, so
    // staying above 1.5 shows that the joint carries it.
    EXPECT_GT(second.Child(0).GetTransform().Position().y, 1.5f);
}

}  // namespace
