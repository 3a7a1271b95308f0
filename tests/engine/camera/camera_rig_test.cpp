/*
 * Checks how a camera rig follows virtual cameras: which one is live, how the view cuts or blends
 * to it, and how extensions alter its pose. The fixture puts a Camera and a CameraRig on one
 * object and sets a linear half-second blend, so the expected poses are plain fractions of the
 * way. Tests switch virtual cameras by activating their owner objects, advance frames with Step,
 * then read the main object's transform and the camera's field of view.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/camera/virtual_camera.h"
#include "engine/camera/virtual_cameras.h"
#include "engine/core/scene_object.h"
#include "tests/support/runtime_fixture.h"

namespace {

using ::testing::ElementsAre;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The angle between two rotations, in degrees.
float AngleBetween(glm::quat a, glm::quat b) {
    // inverse(a) * b is the turn that leads from a to b, so equal rotations give zero. Normalising
    // removes length drift before the angle is taken.
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

class CameraRigTest : public testing_support::RuntimeFixture {
protected:
    // The initialisers run in member order, so main must stay declared before camera and rig,
    // which are both added to it.
    CameraRigTest()
        : main(Rt().CreateObject("Main Camera")),
          camera(main.AddComponent<engine::Camera>()),
          rig(main.AddComponent<engine::CameraRig>()) {
        rig.SetBlendTime(0.5f);
        rig.SetBlendEase(engine::tween::Ease::Linear);
    }

    engine::VirtualCamera& MakeVirtual(const char* name, glm::vec3 position, float yaw,
                                       float fieldOfView, bool active = false) {
        engine::SceneObject& object = Rt().CreateObject(name);
        // The active state is set before the component is added, so a camera made inactive has not
        // yet been activated when a test turns it on. For cameras made active, creation order is
        // activation order.
        object.SetActive(active);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
        auto& vcam = object.AddComponent<engine::VirtualCamera>();
        vcam.SetFieldOfView(fieldOfView);
        return vcam;
    }

    glm::vec3 Shown() const { return main.GetTransform().Position(); }

    engine::SceneObject& main;
    engine::Camera& camera;
    engine::CameraRig& rig;
};

// At time scale 1 and 0: the blend runs on unscaled time.
class CameraRigBlendTest : public CameraRigTest, public ::testing::WithParamInterface<float> {};

// With a 0.5 s blend and 0.25 s steps, the frame that notices the switch still shows the old pose,
// the next shows the halfway pose and the third arrives. The same numbers must hold at time scale
// 0.
TEST_P(CameraRigBlendTest, TheFirstLiveCameraIsCutToAndANewOneIsBlendedTo) {
    engine::VirtualCamera& start = MakeVirtual("Start", {0, 14, -14}, 0.0f, 60.0f, true);
    engine::VirtualCamera& battle = MakeVirtual("Battle", {4, 10, -6}, 90.0f, 40.0f);
    Step(0.25f);
    ExpectNear(Shown(), {0, 14, -14});
    EXPECT_FALSE(rig.IsBlending()) << "the first camera is cut to";

    Rt().Clock().SetTimeScale(GetParam());
    // Both changes happen before the next Step, so the rig meets one switch and no frame without a
    // live camera.
    start.Owner().SetActive(false);
    battle.Owner().SetActive(true);
    Step(0.25f);
    ExpectNear(Shown(), {0, 14, -14});
    EXPECT_TRUE(rig.IsBlending());
    Step(0.25f);
    // Halfway between (0, 14, -14) and (4, 10, -6). Yaw is likewise 45 between 0 and 90, and the
    // field of view 50 between 60 and 40.
    ExpectNear(Shown(), {2, 12, -10});
    EXPECT_NEAR(AngleBetween(main.GetTransform().Rotation(),
                             engine::Transform::FromEulerDegrees({0, 45, 0})),
                0.0f, 0.05f);
    EXPECT_NEAR(camera.FieldOfView(), 50.0f, 1e-3f);
    Step(0.25f);
    ExpectNear(Shown(), {4, 10, -6});
    EXPECT_NEAR(
        AngleBetween(main.GetTransform().Rotation(), battle.Owner().GetTransform().Rotation()),
        0.0f, 0.05f);
    EXPECT_NEAR(camera.FieldOfView(), 40.0f, 1e-3f);
    EXPECT_FALSE(rig.IsBlending());
}

INSTANTIATE_TEST_SUITE_P(TimeScales, CameraRigBlendTest, ::testing::Values(1.0f, 0.0f));

TEST_F(CameraRigTest, AChangeMidBlendStartsFromTheBlendedPose) {
    engine::VirtualCamera& a = MakeVirtual("A", {0, 0, 0}, 0.0f, 60.0f, true);
    engine::VirtualCamera& b = MakeVirtual("B", {10, 0, 0}, 0.0f, 60.0f);
    engine::VirtualCamera& c = MakeVirtual("C", {0, 10, 0}, 0.0f, 60.0f);
    Step();
    a.Owner().SetActive(false);
    b.Owner().SetActive(true);
    Step(0.25f);
    Step(0.25f);
    ExpectNear(Shown(), {5, 0, 0});

    // B is dropped while the view is halfway to it. The new blend must start at (5, 0, 0), not at
    // B's (10, 0, 0), so its midpoint towards C is (2.5, 5, 0).
    b.Owner().SetActive(false);
    c.Owner().SetActive(true);
    Step(0.25f);
    ExpectNear(Shown(), {5, 0, 0});
    Step(0.25f);
    ExpectNear(Shown(), {2.5f, 5, 0});
    Step(0.25f);
    ExpectNear(Shown(), {0, 10, 0});
}

// Live is asked straight after each change, without a Step. Activating A again puts it ahead of B,
// and disabling A's component, with its object still active, hands the place back to B.
TEST_F(CameraRigTest, TheMostRecentlyActivatedLiveCameraWins) {
    engine::VirtualCamera& a = MakeVirtual("A", {1, 0, 0}, 0.0f, 60.0f, true);
    engine::VirtualCamera& b = MakeVirtual("B", {2, 0, 0}, 0.0f, 60.0f, true);
    auto& cameras = Rt().Service<engine::VirtualCameras>();
    EXPECT_EQ(cameras.Live(), &b);
    a.Owner().SetActive(false);
    a.Owner().SetActive(true);
    EXPECT_EQ(cameras.Live(), &a);
    a.SetEnabled(false);
    EXPECT_EQ(cameras.Live(), &b) << "a disabled camera is not live";
    // A zero blend time is accepted and a single Step is enough to reach the target.
    rig.SetBlendTime(0.0f);
    Step();
    ExpectNear(Shown(), {2, 0, 0});
    b.Owner().SetActive(false);
    Step();
    // With no live camera the view stays.
    ExpectNear(Shown(), {2, 0, 0});
    EXPECT_EQ(cameras.Live(), nullptr);
}

// Records each call and moves the raw position up by one at the body stage.
class RecordingExtension final : public engine::VirtualCameraExtension {
public:
    void PostPipelineStageCallback(engine::VirtualCamera&, engine::CameraStage stage,
                                   engine::CameraState& state, float) override {
        // Indexed by the numeric value of the stage without a bounds check, so the names must keep
        // the order of the enum and a new stage needs an entry here.
        static const char* const names[] = {"Body", "Aim", "Lens"};
        journal->push_back(tag + ":" + names[static_cast<int>(stage)]);
        if (stage == engine::CameraStage::Body) {
            state.rawPosition.y += 1.0f;
        }
    }
    // Must be set before the first Step, since the callback dereferences it unchecked.
    std::vector<std::string>* journal = nullptr;
    std::string tag;
};

TEST_F(CameraRigTest, EnabledExtensionsRunAfterEachStageInOrderAndChangeTheState) {
    engine::VirtualCamera& vcam = MakeVirtual("V", {3, 4, 5}, 0.0f, 60.0f, true);
    std::vector<std::string> journal;
    auto& first = vcam.Owner().AddComponent<RecordingExtension>();
    first.journal = &journal;
    first.tag = "first";
    auto& second = vcam.Owner().AddComponent<RecordingExtension>();
    second.journal = &journal;
    second.tag = "second";
    second.SetEnabled(false);
    Step();
    EXPECT_THAT(journal, ElementsAre("first:Body", "first:Aim", "first:Lens"));
    ExpectNear(Shown(), {3, 5, 5});

    journal.clear();
    second.SetEnabled(true);
    Step();
    EXPECT_THAT(journal, ElementsAre("first:Body", "second:Body", "first:Aim", "second:Aim",
                                     "first:Lens", "second:Lens"));
    // Two enabled extensions add one each to the y of 4. The result is 6 and not 7, because every
    // frame starts again from the transform and not from last frame's 5.
    ExpectNear(Shown(), {3, 6, 5});
}

TEST_F(CameraRigTest, BadBlendTimesAndFieldsOfViewAreRefused) {
    engine::VirtualCamera& vcam = MakeVirtual("V", {}, 0.0f, 60.0f);
    for (float bad :
         {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        rig.SetBlendTime(bad);
        vcam.SetFieldOfView(bad);
    }
    vcam.SetFieldOfView(180.0f);
    EXPECT_EQ(rig.BlendTime(), 0.5f);
    EXPECT_EQ(vcam.FieldOfView(), 60.0f);
    // Three bad values through two setters make six refusals, and the field of view of 180 is the
    // seventh. Each refused call leaves the former value in place.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "refused"), 7);
}

}  // namespace
