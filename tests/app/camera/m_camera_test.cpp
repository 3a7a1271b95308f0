/*
 * Checks the camera manager's start-up sizing, its registration with Managers and its timed
 * movement. The fixture sets the manager up on an inactive object and activates it last, so
 * start-up sees the camera and the reference flag. The tests then read the result from the camera
 * or its transform, stepping time by hand for moves.
 */
#include <gtest/gtest.h>

#include "app/camera/m_camera.h"
#include "common/managers/managers.h"
#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/input/screen.h"
#include "tests/app/app_fixture.h"

namespace app_test {
namespace {

using Vessmark::Common::Managers;

class MCameraTest : public AppFixture {
protected:
    // An MCamera with an orthographic main camera of size 10.
    MCamera& AddCameraManager(bool applyReference) {
        engine::SceneObject& cameraObject = Rt().CreateObject("Main Camera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(10.0f);
        engine::SceneObject& object = Rt().CreateObject("MCamera");
        // On an active object the manager would start inside AddComponent, before it has a camera,
        // and log the error that the second test expects.
        object.SetActive(false);
        MCamera& manager = object.AddComponent<MCamera>();
        manager.SetMainCamera(camera);
        manager.SetApplyReferenceOrthographicSize(applyReference);
        object.SetActive(true);
        return manager;
    }

    // Points at the camera made by the latest AddCameraManager call.
    engine::Camera* camera = nullptr;
};

TEST_F(MCameraTest, TheReferenceSizeKeepsTheVisibleWidthOfAPortraitScreen) {
    struct Case {
        int width, height;
        float size;
    };
    // The expected size grows with height over width, relative to 1080x1920: 2340 / 1920 * 10 =
    // 12.1875 at equal width, and 1440x1920 gives 10 * (1920 / 1440) / (1920 / 1080) = 7.5.
    for (const Case c : {Case{1080, 1920, 10.0f}, Case{1080, 2340, 12.1875f},
                         Case{720, 1280, 10.0f}, Case{1440, 1920, 7.5f}}) {
        // The screen must have its size before the manager is made, because the camera is sized at
        // start-up.
        Rt().Service<engine::input::Screen>().SetSize(c.width, c.height);
        MCamera& manager = AddCameraManager(true);
        EXPECT_FLOAT_EQ(camera->OrthographicSize(), c.size) << c.width << "x" << c.height;
        EXPECT_EQ(Managers::Resolve<MCamera>(), &manager);
        // Removed at once, so the next case starts without a registered manager.
        Rt().DestroyImmediate(manager.Owner());
    }
}

TEST_F(MCameraTest, WithoutAMainCameraItReportsAndNeverRegisters) {
    engine::SceneObject& object = Rt().CreateObject("MCamera");
    object.AddComponent<MCamera>();
    EXPECT_EQ(Errors(), (std::vector<std::string>{"[CameraManager]: Main camera is not stated"}));
    EXPECT_EQ(Managers::Resolve<MCamera>(), nullptr);
}

TEST_F(MCameraTest, LerpMoveToEndsExactlyOnTheTargetAndAZeroDurationSnaps) {
    MCamera& manager = AddCameraManager(false);
    engine::Transform& camT = *manager.CamT();
    camT.SetPosition({0.0f, 0.0f, 0.0f});
    engine::Task<> move = manager.LerpMoveTo({3.0f, 0.0f, 0.0f}, 0.5f);
    Step(0.25f);
    // Half of the 0.5 s has passed, so x is half of 3, give or take rounding.
    EXPECT_NEAR(camT.Position().x, 1.5f, 1e-4f);
    RunUntil([&] { return move.IsCompleted(); }, 10, 0.25f);
    // Compared exactly, since the move has to finish on the target itself and not on an
    // interpolated value near it.
    EXPECT_EQ(camT.Position(), glm::vec3(3.0f, 0.0f, 0.0f));

    engine::Task<> snap = manager.LerpMoveTo({-1.0f, 2.0f, 0.0f}, 0.0f);
    Step();
    EXPECT_TRUE(snap.IsCompleted());
    EXPECT_EQ(camT.Position(), glm::vec3(-1.0f, 2.0f, 0.0f));
}

}  // namespace
}  // namespace app_test
