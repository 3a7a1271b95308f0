/*
 * Checks where on the screen a script would touch an object. Screen-space rectangles are laid out
 * under several screen sizes and canvas scales and compared with the pixel centres in the shared
 * case table; world objects and world-space canvases are compared with the main camera's own
 * projection. Objects are placed first, then a frame is stepped so that the layout is up to date,
 * and only then is the point asked for. Objects that cannot be shown must give an error instead of
 * a point.
 */
#include <gtest/gtest.h>

#include <string>

#include "apps/script/screen_point.h"
#include "engine/camera/camera.h"
#include "tests/apps/script/scaled_canvas_fixture.h"

namespace {

using engine::SceneObject;

class ScreenPointTest : public testing_support::ScaledCanvasFixture {
protected:
    // For objects that must have a point: a miss fails the test with the reported error. Tests
    // that expect a miss call ScreenPointOf directly.
    glm::vec2 PointOf(const SceneObject& object) {
        const script::ScreenPoint point = script::ScreenPointOf(Rt(), object);
        EXPECT_TRUE(point.found) << point.error;
        return point.position;
    }

    engine::Camera& MakeMainCamera(glm::vec3 position) {
        SceneObject& object = Rt().CreateObject("Main Camera");
        // The tag, not the object's name, is set to mark the camera as the main one, before the
        // component is added.
        object.SetTag("MainCamera");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<engine::Camera>();
    }
};

TEST_F(ScreenPointTest, AScreenSpaceRectangleIsTouchedAtItsCentreInScreenPixels) {
    for (const testing_support::ScreenCase& c : testing_support::kScreenCases) {
        SceneObject& canvas = MakeScaledCanvas(c);
        // In canvas units the centre is (100 + 200 / 2, 100 + 100 / 2) = (200, 150). Scale factor
        // 2 makes that pixel (400, 300), and a 540-wide screen matched by width halves it to (100,
        // 75).
        SceneObject& button = MakeImage(canvas, "Button", {100, 100}, {200, 100}).Owner();
        auto& corner = MakeRect(canvas, "Corner", {0, 0}, {100, 100});
        PinToUpperRight(corner);
        Step();

        const glm::vec2 buttonPoint = PointOf(button);
        const glm::vec2 cornerPoint = PointOf(corner.Owner());
        EXPECT_NEAR(buttonPoint.x, c.buttonCentre.x, 1e-3f) << c.what;
        EXPECT_NEAR(buttonPoint.y, c.buttonCentre.y, 1e-3f) << c.what;
        EXPECT_NEAR(cornerPoint.x, c.cornerCentre.x, 1e-3f) << c.what;
        EXPECT_NEAR(cornerPoint.y, c.cornerCentre.y, 1e-3f) << c.what;
        // The canvas has to be gone before the next case makes another one with the same name at a
        // different scale.
        Rt().Destroy(canvas);
        Step();
    }
}

TEST_F(ScreenPointTest, AWorldObjectOrWorldSpaceCanvasIsProjectedThroughTheMainCamera) {
    const engine::Camera& camera = MakeMainCamera({0, 0, -10});
    SceneObject& body = Rt().CreateObject("Body");
    body.GetTransform().SetPosition({1, 2, 5});

    SceneObject& canvas = MakeCanvas("WorldCanvas");
    canvas.GetComponent<engine::ui::Canvas>()->SetRenderMode(engine::ui::RenderMode::WorldSpace);
    canvas.GetTransform().SetPosition({0, 0, 0});
    // At this scale 100 canvas units are one world unit, which turns the label's offset of 100
    // into a height of 1.
    canvas.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    // Centred 100 x 100 units above the canvas's centre: world (0, 1, 0).
    auto& label = MakeRect(canvas, "Label", {0, 0}, {100, 100});
    label.SetAnchorMin({0.5f, 0.5f});
    label.SetAnchorMax({0.5f, 0.5f});
    label.SetPivot({0.5f, 0.5f});
    label.SetAnchoredPosition({0, 100});
    Step();

    const glm::vec3 bodyOnScreen = camera.WorldToScreenPoint({1, 2, 5});
    const glm::vec2 bodyPoint = PointOf(body);
    EXPECT_NEAR(bodyPoint.x, bodyOnScreen.x, 1e-3f);
    EXPECT_NEAR(bodyPoint.y, bodyOnScreen.y, 1e-3f);
    const glm::vec3 labelOnScreen = camera.WorldToScreenPoint({0, 1, 0});
    const glm::vec2 labelPoint = PointOf(label.Owner());
    EXPECT_NEAR(labelPoint.x, labelOnScreen.x, 1e-2f);
    EXPECT_NEAR(labelPoint.y, labelOnScreen.y, 1e-2f);
    // The label is one unit above the camera's height. The comparison with the camera's projection
    // alone would not notice a y axis turned upside down in both.
    EXPECT_GT(labelPoint.y, 960.0f);
}

TEST_F(ScreenPointTest, WithoutAMainCameraInFrontAWorldObjectHasNoPoint) {
    SceneObject& body = Rt().CreateObject("Body");
    body.GetTransform().SetPosition({0, 0, 5});
    script::ScreenPoint point = script::ScreenPointOf(Rt(), body);
    EXPECT_FALSE(point.found);
    EXPECT_EQ(point.error, "no main camera shows \"Body\"");

    // The camera looks along positive z, as in the test above, so from z = 10 the body at z = 5 is
    // behind it. The error differs from the one for having no camera at all.
    MakeMainCamera({0, 0, 10});
    point = script::ScreenPointOf(Rt(), body);
    EXPECT_FALSE(point.found);
    EXPECT_EQ(point.error, "\"Body\" is not in front of the main camera");
}

}  // namespace
