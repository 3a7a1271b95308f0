/*
 * Checks the camera's mapping between world and screen, the lookup and ordering of cameras, and
 * the refusal of bad settings. Screen points have their origin at the bottom left, with pixels in
 * x and y and depth along the view in z. The fixture fixes the screen size first, because a camera
 * without a target texture takes its pixel size, and so its aspect, from there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include <glm/geometric.hpp>

#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/render_texture.h"
#include "engine/input/screen.h"
#include "tests/support/runtime_fixture.h"

namespace {

// On a 540 x 960 screen.
class CameraTest : public testing_support::RuntimeFixture {
protected:
    CameraTest() { Rt().Service<engine::input::Screen>().SetSize(540, 960); }
};
using ::testing::ElementsAre;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Each object gets the same name, which the log check on refused settings relies on.
engine::Camera& MakeCamera(engine::Runtime& runtime, glm::vec3 position, glm::vec3 euler) {
    engine::SceneObject& object = runtime.CreateObject("Camera");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(euler);
    return object.AddComponent<engine::Camera>();
}

TEST_F(CameraTest, PerspectiveProjectionPutsWhatIsAheadOnScreenAndBack) {
    // A positive pitch tilts the view down, so from (0, 10, -10) a pitch of 45 degrees aims
    // exactly at the origin, about 14.14 away.
    engine::Camera& camera = MakeCamera(Rt(), {0, 10, -10}, {45, 0, 0});
    EXPECT_EQ(camera.PixelWidth(), 540);
    EXPECT_EQ(camera.PixelHeight(), 960);
    // The point the camera looks at lands in the middle, its distance as depth.
    const glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 0});
    ExpectNear(centre, {270, 480, glm::length(glm::vec3(0, 10, -10))});
    // Right is right and up is up on screen.
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 0}).x, 270.0f);
    EXPECT_GT(camera.WorldToScreenPoint({0, 0, 1}).y, 480.0f);

    // Each point goes to the screen and back with its depth kept. The ray gets only x and y, so
    // just its direction can be compared, measured from the ray's own origin.
    for (glm::vec3 world : {glm::vec3(3, 0, 2), glm::vec3(-4, 1, 5), glm::vec3(0.5f, -2, 0)}) {
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        ExpectNear(camera.ScreenToWorldPoint(screen), world);
        const engine::Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
        const glm::vec3 toPoint = glm::normalize(world - ray.origin);
        ExpectNear(ray.direction, toPoint);
    }
}

// Size 4 on a 540 x 960 screen shows 4 units up and down and 4 * 540 / 960 = 2.25 to each side.
// Hence (-2.25, -4) lands on pixel (0, 0), and z = 3 seen from z = -10 has depth 13.
TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    engine::Camera& camera = MakeCamera(Rt(), {0, 0, -10}, {0, 0, 0});
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(4.0f);
    ExpectNear(camera.WorldToScreenPoint({0, 4, 0}), {270, 960, 10});
    ExpectNear(camera.WorldToScreenPoint({-2.25f, -4, 3}), {0, 0, 13});
    ExpectNear(camera.ScreenToWorldPoint({540, 480, 5}), {2.25f, 0, -5});
    const engine::Ray ray = camera.ScreenPointToRay({0, 0});
    ExpectNear(ray.direction, {0, 0, 1});
    // The ray starts on the near plane, not at the camera position. Orthographic rays are
    // parallel, so the pixel moves the origin and leaves the direction alone.
    ExpectNear(ray.origin, {-2.25f, -4, -10 + camera.NearClipPlane()});
}

TEST_F(CameraTest, TargetTextureGivesThePixelSize) {
    engine::Camera& camera = MakeCamera(Rt(), {0, 0, 0}, {0, 0, 0});
    engine::RenderTexture target(270, 480, 24, "Main Camera RT");
    camera.SetTargetTexture(&target);
    EXPECT_EQ(camera.PixelWidth(), 270);
    ExpectNear(camera.WorldToScreenPoint({0, 0, 5}), {135, 240, 5});
    // Clearing the target makes the camera follow the screen again, including a resize that comes
    // afterwards.
    camera.SetTargetTexture(nullptr);
    Rt().Service<engine::input::Screen>().SetSize(1080, 1920);
    EXPECT_EQ(camera.PixelHeight(), 1920);
}

// Tagging, disabling and destroying all take effect without a Step. An untagged camera is never
// the main one, even when it is the only one left.
TEST_F(CameraTest, MainCameraIsTheFirstActiveOneTaggedSo) {
    auto& cameras = Rt().Service<engine::Cameras>();
    engine::Camera& untagged = MakeCamera(Rt(), {}, {});
    engine::Camera& first = MakeCamera(Rt(), {}, {});
    engine::Camera& second = MakeCamera(Rt(), {}, {});
    EXPECT_EQ(cameras.Main(), nullptr);
    first.Owner().SetTag("MainCamera");
    second.Owner().SetTag("MainCamera");
    EXPECT_EQ(cameras.Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(cameras.Main(), &second);
    Rt().DestroyImmediate(second.Owner());
    EXPECT_EQ(cameras.Main(), nullptr);
    // The disabled camera is missing from the list as well as the destroyed one.
    EXPECT_THAT(cameras.All(), ElementsAre(&untagged));
}

TEST_F(CameraTest, DrawOrderFollowsDepthThenEnableOrder) {
    engine::Camera& a = MakeCamera(Rt(), {}, {});
    engine::Camera& b = MakeCamera(Rt(), {}, {});
    engine::Camera& c = MakeCamera(Rt(), {}, {});
    a.SetDepth(1);
    c.SetDepth(-1);
    // Lower depth is drawn first: c has -1, b keeps the default 0 and a has 1.
    EXPECT_THAT(Rt().Service<engine::Cameras>().InDrawOrder(), ElementsAre(&c, &b, &a));
}

TEST_F(CameraTest, BadSettingsAreRefusedWithAnError) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    engine::Camera& camera = MakeCamera(Rt(), {}, {});
    camera.SetFieldOfView(0);
    camera.SetFieldOfView(180);
    camera.SetFieldOfView(nan);
    camera.SetOrthographicSize(-1);
    camera.SetOrthographicSize(std::numeric_limits<float>::infinity());
    // The clip planes are checked against each other too: near 2000 lies beyond the far plane at
    // 1000, and far 0.1 lies before the near plane at 0.3.
    camera.SetNearClipPlane(0);
    camera.SetNearClipPlane(2000);
    camera.SetFarClipPlane(0.1f);
    camera.SetDepth(nan);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 5.0f);
    EXPECT_FLOAT_EQ(camera.NearClipPlane(), 0.3f);
    EXPECT_FLOAT_EQ(camera.FarClipPlane(), 1000.0f);
    EXPECT_FLOAT_EQ(camera.Depth(), 0.0f);
    // One error for each of the nine setter calls above, and the getters still return the
    // defaults.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Camera on \"Camera\": refused"), 9);
}

}  // namespace
