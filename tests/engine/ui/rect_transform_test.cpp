/*
 * Checks the arithmetic of rect transforms: corners worked out from position, size and pivot,
 * stretching with the parent, moving between parents and turning screen points into local ones.
 * The first two tests use bare objects without a canvas, so the anchor point is simply the origin;
 * the geometry tests build real canvases. The setters and getters are read back with no frame in
 * between, so a result must be current as soon as a value is set.
 */
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_test_support.h"
#include "tests/support/runtime_fixture.h"

namespace {

using RectTransformTest = testing_support::RuntimeFixture;

// Compares by component with EXPECT_FLOAT_EQ, which allows for rounding, where == on the vectors
// would not.
void ExpectVec2(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
}

TEST_F(RectTransformTest, OffsetsAreCornersWorkedOutFromPositionSizeAndPivot) {
    engine::SceneObject& panel = Rt().CreateObject("Panel");
    panel.GetTransform().SetLocalPosition({1, 2, 3});
    // The object's transform is swapped for a new one that takes over the local position. The
    // reference obtained here is the one to use from now on.
    auto& rect = panel.ReplaceTransform<engine::ui::RectTransform>();
    EXPECT_EQ(&panel.GetTransform(), &rect);
    EXPECT_EQ(rect.LocalPosition(), glm::vec3(1, 2, 3));
    // Without a rect transform above it, the anchor point is the parent's origin.
    ExpectVec2(rect.AnchoredPosition(), {1, 2});
    // The lower corner is position minus pivot times size, and the upper one adds the size. With
    // the default size of 100 and a centred pivot, 1 - 50 = -49 and 1 + 50 = 51.
    ExpectVec2(rect.OffsetMin(), {-49, -48});
    ExpectVec2(rect.OffsetMax(), {51, 52});

    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({10, 20});
    rect.SetSizeDelta({200, 40});
    // The pivot is now the upper-left corner, so the rectangle runs right and down from it: y goes
    // from 20 - 40 = -20 to 20.
    ExpectVec2(rect.OffsetMin(), {10, -20});
    ExpectVec2(rect.OffsetMax(), {210, 20});
}

TEST_F(RectTransformTest, SettingOneCornerKeepsTheOther) {
    auto& rect = Rt().CreateObject("Panel").ReplaceTransform<engine::ui::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.25f, 0.75f});

    // Position 0, size 100: x = 0 - 25 + 100 = 75 and y = 0 - 75 + 100 = 25.
    ExpectVec2(rect.OffsetMax(), {75, 25});
    rect.SetOffsetMin({5, 10});
    ExpectVec2(rect.OffsetMin(), {5, 10});
    ExpectVec2(rect.OffsetMax(), {75, 25});
    rect.SetOffsetMax({-20, -30});
    ExpectVec2(rect.OffsetMin(), {5, 10});
    ExpectVec2(rect.OffsetMax(), {-20, -30});
    // -20 - 5 = -25 and -30 - 10 = -40. A negative size delta is valid here, as it is relative to
    // the span of the anchors.
    ExpectVec2(rect.SizeDelta(), {-25, -40});
}

class RectGeometryTest : public testing_support::UiFixture {};

TEST_F(RectGeometryTest, StretchedRectFollowsItsParentAndCarriesItsChildren) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    auto& panel = MakeRect(canvas, "Panel", {100, 100}, {400, 200});
    auto& fill = MakeRect(panel.Owner(), "Fill", {0, 0}, {0, 0});
    fill.SetAnchorMin({0, 0});
    fill.SetAnchorMax({1, 1});
    fill.SetPivot({0.5f, 0.5f});
    // Together with the offset of -10 below, this keeps a margin of 10 on all sides, so the size
    // is 400 - 20 by 200 - 20.
    fill.SetOffsetMin({10, 10});
    fill.SetOffsetMax({-10, -10});
    auto& dot = MakeRect(fill.Owner(), "Dot", {5, 5}, {1, 1});
    EXPECT_EQ(fill.Size(), glm::vec2(380, 180));

    panel.SetSizeDelta({600, 300});
    EXPECT_EQ(fill.Size(), glm::vec2(580, 280));
    EXPECT_EQ(dot.AnchoredPosition(), glm::vec2(5, 5)) << "children keep their anchored place";
    const auto corners = dot.WorldCorners();
    // The panel grows from its lower-left corner, so the offsets of the three levels still add up
    // to 115.
    EXPECT_NEAR(corners[0].x, 100 + 10 + 5, 1e-3f);
    EXPECT_NEAR(corners[0].y, 100 + 10 + 5, 1e-3f);
}

TEST_F(RectGeometryTest, MovingToAnotherParentKeepsTheWorldPlace) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    auto& cell = MakeRect(canvas, "Cell", {100, 200}, {100, 100});
    auto& container = MakeRect(canvas, "Container", {500, 500}, {300, 300});
    auto& item = MakeRect(cell.Owner(), "Item", {10, 20}, {50, 50});
    const glm::vec3 before = item.WorldCorners()[0];

    item.Owner().SetParent(&container.Owner(), true);
    EXPECT_NEAR(item.WorldCorners()[0].x, before.x, 1e-3f);
    EXPECT_NEAR(item.WorldCorners()[0].y, before.y, 1e-3f);
    // The item's corner is at (110, 220) in the world. Measured from the container at (500, 500)
    // that is (-390, -280).
    EXPECT_EQ(item.AnchoredPosition(), glm::vec2(-390, -280));
}

TEST_F(RectGeometryTest, ScreenPointToLocalPointOnAScaledCanvas) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    canvas.GetTransform().SetLocalScale({2, 2, 2});
    auto& rect = MakeRect(canvas, "Rect", {0, 0}, {100, 100});
    rect.SetPivot({0.5f, 0.5f});
    glm::vec2 local;
    // The upper-right corner lies 50 local units from the centred pivot. The canvas scale of 2
    // must be divided out again, or the result would be 100.
    ASSERT_TRUE(engine::ui::ScreenPointToLocalPoint(rect, rect.WorldCorners()[2], local));
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);
    EXPECT_NEAR(local.y, 50.0f, 1e-3f);

    // A quarter turn about y leaves the rectangle's plane parallel to the line of sight, so there
    // is no single point to return.
    rect.SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(engine::ui::ScreenPointToLocalPoint(rect, {0, 0}, local)) << "edge-on";
}

TEST_F(RectGeometryTest, BadNumbersAreRefused) {
    auto& rect = Rt().CreateObject("Panel").ReplaceTransform<engine::ui::RectTransform>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    rect.SetAnchoredPosition({nan, 0});
    rect.SetSizeDelta({inf, 1});
    // The valid 0 is not taken over either: the pivot stays at (0.5, 0.5).
    rect.SetPivot({0, nan});
    rect.SetAnchorMin({nan, nan});
    // An offset changes position and size together, so both are checked below to be untouched.
    rect.SetOffsetMax({0, -inf});
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(0, 0));
    EXPECT_EQ(rect.SizeDelta(), glm::vec2(100, 100));
    EXPECT_EQ(rect.Pivot(), glm::vec2(0.5f, 0.5f));
    // One message per refused call, also for the anchor with two bad components.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "must be finite"), 5);
}

}  // namespace
