#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "tests/support/runtime_fixture.h"

namespace {

using RectTransformTest = testing_support::RuntimeFixture;

void ExpectVec2(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
}

TEST_F(RectTransformTest, OffsetsAreCornersWorkedOutFromPositionSizeAndPivot) {
    engine::SceneObject& panel = Rt().CreateObject("Panel");
    panel.GetTransform().SetLocalPosition({1, 2, 3});
    auto& rect = panel.ReplaceTransform<engine::ui::RectTransform>();
    EXPECT_EQ(&panel.GetTransform(), &rect);
    EXPECT_EQ(rect.LocalPosition(), glm::vec3(1, 2, 3));
    // Without a rect transform above it, the anchor point is the parent's origin.
    ExpectVec2(rect.AnchoredPosition(), {1, 2});
    ExpectVec2(rect.OffsetMin(), {-49, -48});
    ExpectVec2(rect.OffsetMax(), {51, 52});

    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({10, 20});
    rect.SetSizeDelta({200, 40});
    ExpectVec2(rect.OffsetMin(), {10, -20});
    ExpectVec2(rect.OffsetMax(), {210, 20});
}

TEST_F(RectTransformTest, SettingOneCornerKeepsTheOther) {
    auto& rect = Rt().CreateObject("Panel").ReplaceTransform<engine::ui::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.25f, 0.75f});

    ExpectVec2(rect.OffsetMax(), {75, 25});
    rect.SetOffsetMin({5, 10});
    ExpectVec2(rect.OffsetMin(), {5, 10});
    ExpectVec2(rect.OffsetMax(), {75, 25});
    rect.SetOffsetMax({-20, -30});
    ExpectVec2(rect.OffsetMin(), {5, 10});
    ExpectVec2(rect.OffsetMax(), {-20, -30});
    ExpectVec2(rect.SizeDelta(), {-25, -40});
}

}  // namespace
