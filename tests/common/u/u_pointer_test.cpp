// Screen points carried onto planes along the main camera's rays.
#include <gtest/gtest.h>

#include "common/u/u.h"
#include "engine/camera/camera.h"
#include "engine/camera/plane.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "tests/support/runtime_fixture.h"

namespace {

// Each axis is compared with a small tolerance because a rotation by 90 degrees and a ray cast
// leave rounding errors.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// A 500 x 500 screen seen by a main camera 10 above the origin, looking straight down, so that
// the screen's centre lies over the origin.
class UPointerTest : public testing_support::RuntimeFixture {
protected:
    // The tag makes this camera the main one, which the functions of U look up themselves. The 90
    // degree pitch turns its view from forward to straight down.
    UPointerTest() {
        Rt().Service<engine::input::Screen>().SetSize(500, 500);
        engine::SceneObject& object = Rt().CreateObject("Main Camera");
        object.SetTag("MainCamera");
        object.GetTransform().SetPosition({0, 10, 0});
        object.GetTransform().SetEulerAngles({90, 0, 0});
        camera = &object.AddComponent<engine::Camera>();
    }
    void PointAt(glm::vec2 screen) {
        auto& input = Rt().Service<engine::input::Input>();
        // The fed position becomes readable through the input service after the step, so PointAt
        // must come before any MousePositionToWorldPoint call.
        input.FeedPointerDown(screen);
        Step();
    }
    engine::Camera* camera;
};

TEST_F(UPointerTest, ThePointerLandsOnTheHorizontalPlaneThroughThePoint) {
    PointAt({250, 250});
    // Only the height of the given point matters: its x and z are ignored, and the centre ray
    // meets the plane y = 2 straight below the camera.
    ExpectNear(U::MousePositionToWorldPoint(glm::vec3(7, 2, -3)), {0, 2, 0});
    const glm::vec3 aside = U::ScreenToWorldPoint({400, 250}, {0, 0, 0});
    EXPECT_GT(aside.x, 0.0f) << "right on screen is right in the world";
    EXPECT_NEAR(aside.y, 0.0f, 1e-4f);
    // Depth 10 is the camera's height above the plane y = 0, so the camera's own conversion must
    // reach the same point.
    ExpectNear(aside, camera->ScreenToWorldPoint({400, 250, 10}));
}

TEST_F(UPointerTest, AGivenPlaneAndRaysThatMissIt) {
    PointAt({250, 250});
    // The plane is tilted but passes through the origin, where the vertical centre ray crosses it.
    const engine::Plane slope(glm::vec3(0, 1, 1), {0, 0, 0});
    ExpectNear(U::MousePositionToWorldPoint(slope), {0, 0, 0});
    // A miss gives exactly zero and logs nothing. A real hit at the origin has the same value, so
    // a caller cannot tell the two apart from the result.
    EXPECT_EQ(U::MousePositionToWorldPoint(glm::vec3(0, 20, 0)), glm::vec3(0.0f))
        << "a plane above the camera lies behind the ray";
    EXPECT_EQ(U::MousePositionToWorldPoint(engine::Plane(glm::vec3(1, 0, 0), {5, 0, 0})),
              glm::vec3(0.0f))
        << "the ray runs along the plane";
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
}

TEST_F(UPointerTest, WithoutAMainCameraThereIsNoRayAndAnErrorLine) {
    // Changing the tag hides the camera from the lookup while the component still exists. The
    // result is zero, as for a missed plane, but this case also logs an error.
    camera->Owner().SetTag("Untagged");
    EXPECT_EQ(U::ScreenToWorldPoint({250, 250}, {0, 0, 0}), glm::vec3(0.0f));
    EXPECT_EQ(CountLogged(engine::LogType::Error, "no main camera"), 1);
}

}  // namespace
