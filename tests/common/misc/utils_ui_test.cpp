/*
 * Checks the virtual screen size, the mapping of input points into it and the move of a position
 * from one rect's space to another's. The first test passes sizes directly; the others use the UI
 * fixture, whose runtime holds the current screen.
 */
#include "common/misc/utils_ui.h"

#include <gtest/gtest.h>

#include "engine/input/screen.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using UI = Tarnwick::Common::Misc::Utils::UI;

TEST(UtilsUITest, VirtualScreenSizeFollowsTheReferenceSize) {
    struct Case {
        int width, height;
        glm::vec2 size;
        const char* why;
    };
    // For 1080 by 1920 the aspect is 1.78, at least 1.5, so the width becomes 750 and the height
    // 750 * 1920 / 1080 = 1333.3, rounded to 1333.
    const Case cases[] = {
        {1080, 1920, {750, 1333}, "a long screen keeps the short side at 750"},
        {1536, 2048, {1000, 1334}, "a squarer one keeps the long side; 1000.5 rounds to even"},
        {1920, 1080, {1333, 750}, "landscape swaps the sides"},
        {2048, 1536, {1334, 1000}, "landscape, squarer"},
        {750, 1125, {750, 1125}, "an aspect of exactly 1.5 counts as long"},
        {1000, 1000, {1334, 1334}, "a square screen counts as landscape"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UI::UIScreenSize(c.width, c.height), c.size) << c.why;
    }
}

}  // namespace

namespace {

class UtilsUIScreenTest : public testing_support::UiFixture {};

TEST_F(UtilsUIScreenTest, CurrentScreenFormsUseTheRuntimeScreen) {
    auto& screen = Rt().Service<engine::input::Screen>();
    EXPECT_EQ(UI::UIScreenSize(), glm::vec2(750, 1333));
    screen.SetSize(1536, 2048);
    EXPECT_EQ(UI::UIScreenSize(), glm::vec2(1000, 1334));
    // Each axis is scaled by virtual over real size: 768 * 1000 / 1536 = 500 and 1024 * 1334 /
    // 2048 = 667.
    EXPECT_EQ(UI::InputToVirtualCoords(768, 1024), glm::vec2(500, 667));
    EXPECT_EQ(UI::InputToVirtualCoords({0, 2048}), glm::vec2(0, 1334));
}

TEST_F(UtilsUIScreenTest, SwitchToRectTransformGivesTheAnchoredPositionThatCoversTheSamePoint) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    // The scale makes world and local units differ, so a result left in world units would miss the
    // target.
    canvas.GetTransform().SetLocalScale({2, 2, 2});
    auto& from = MakeRect(canvas, "From", {100, 200}, {50, 50});
    auto& parent = MakeRect(canvas, "Parent", {300, 300}, {200, 200});
    auto& to = MakeRect(parent.Owner(), "To", {0, 0}, {10, 10});
    to.SetPivot({0.5f, 0.5f});

    const glm::vec2 position = UI::SwitchToRectTransform(from, to);
    // The returned value is applied to the target, and then the world positions are compared,
    // because the two rects have different parents.
    to.SetAnchoredPosition(position);
    EXPECT_NEAR(to.Position().x, from.Position().x, 1e-3f);
    EXPECT_NEAR(to.Position().y, from.Position().y, 1e-3f);
}

}  // namespace
