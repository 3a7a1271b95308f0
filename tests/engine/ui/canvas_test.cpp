/*
 * Checks how canvases turn screen size, sorting order and nested groups into scale, draw order and
 * alpha, and how text splits into runs. Tests build a small object tree with the fixture's
 * helpers. They call Step where layout has to run, or rebuild the draw list where order or colour
 * matters. The list is a snapshot: a change to the tree shows in it after the next Build.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::ui::Canvas;
using engine::ui::CanvasScaler;
using engine::ui::RectTransform;

class CanvasTest : public testing_support::UiFixture {
protected:
    // Rebuilds the list first, so the result reflects the tree at the time of the call. Names come
    // in drawing order, which puts the topmost graphic last.
    std::vector<std::string> DrawOrder() {
        list.Build(Rt());
        std::vector<std::string> names;
        for (const auto& element : list.Elements()) {
            names.push_back(element.graphic->Owner().Name());
        }
        return names;
    }
    engine::input::Screen& Screen() { return Rt().Service<engine::input::Screen>(); }
    engine::ui::UiDrawList list;
};

TEST_F(CanvasTest, RootCanvasCoversTheScreenAtItsScaleFactor) {
    struct Case {
        int width, height;
        float factor;
    };
    // The sizes share one aspect ratio, and the factor is the width over 1080: 1440 gives 4/3 and
    // 540 gives 0.5.
    for (const Case c :
         {Case{1080, 1920, 1.0f}, Case{1440, 2560, 1440.0f / 1080.0f}, Case{540, 960, 0.5f}}) {
        Screen().SetSize(c.width, c.height);
        engine::SceneObject& object = MakeCanvas("Canvas");
        object.AddComponent<CanvasScaler>().SetMode(CanvasScaler::Mode::MatchWidth);
        // Layout runs in this frame. The scale, size and corners read below depend on it.
        Step();
        auto& rect = static_cast<RectTransform&>(object.GetTransform());
        EXPECT_FLOAT_EQ(object.GetComponent<Canvas>()->ScaleFactor(), c.factor);
        EXPECT_FLOAT_EQ(rect.LocalScale().x, c.factor) << "the local scale is the factor";
        // The size is in canvas units, not pixels: 1440 pixels divided by 4/3 is 1080, the same
        // for every case.
        EXPECT_FLOAT_EQ(rect.Size().x, 1080.0f);
        const auto corners = rect.WorldCorners();
        EXPECT_NEAR(corners[0].x, 0.0f, 1e-3f);
        EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(corners[2].y, static_cast<float>(c.height), 1e-2f);
        // The canvas has to be gone before the next round resizes the screen and builds another
        // one.
        Rt().DestroyImmediate(object);
    }
}

TEST_F(CanvasTest, ScreenResizeIsFollowedAtTheNextLayoutPass) {
    engine::SceneObject& object = MakeCanvas("Canvas");
    object.AddComponent<CanvasScaler>().SetMode(CanvasScaler::Mode::MatchWidth);
    RectTransform& child = MakeRect(object, "Child", {540, 0}, {10, 10});
    // The resize comes after the canvas and its child exist. The factor becomes 2160 / 1080 = 2,
    // which moves the child's left edge from 540 units to pixel 1080.
    Screen().SetSize(2160, 3840);
    Step();
    EXPECT_NEAR(child.WorldCorners()[0].x, 1080.0f, 1e-2f);
}

TEST_F(CanvasTest, ScalerRefusesBadFactors) {
    engine::SceneObject& object = MakeCanvas("Canvas");
    auto& scaler = object.AddComponent<CanvasScaler>();
    // Zero, negative, NaN and infinite factors are each refused with one logged error, and the
    // scaler keeps its factor of 1.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity()}) {
        scaler.SetScaleFactor(bad);
    }
    EXPECT_FLOAT_EQ(scaler.ScaleFactor(), 1.0f);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "refused scale factor"), 4);
}

TEST_F(CanvasTest, DrawOrderIsSortingOrderThenHierarchy) {
    // The canvas with the highest order is created first, so creation order alone would give the
    // wrong result. Low and LowToo share order 1, and their place in the hierarchy breaks the tie.
    engine::SceneObject& high = MakeCanvas("High", 2);
    MakeImage(high, "h1", {0, 0}, {10, 10});
    engine::SceneObject& low = MakeCanvas("Low", 1);
    engine::ui::Image& l1 = MakeImage(low, "l1", {0, 0}, {10, 10});
    MakeImage(l1.Owner(), "l1child", {0, 0}, {10, 10});
    MakeImage(low, "l2", {0, 0}, {10, 10});
    engine::SceneObject& lowToo = MakeCanvas("LowToo", 1);
    MakeImage(lowToo, "t1", {0, 0}, {10, 10});
    EXPECT_THAT(DrawOrder(), ::testing::ElementsAre("l1", "l1child", "l2", "t1", "h1"));

    // Moving l1 behind l2 takes its child along, since a parent is drawn directly before its
    // children. Order 0 then puts the High canvas below both others.
    l1.Owner().SetAsLastSibling();
    high.GetComponent<Canvas>()->SetSortingOrder(0);
    EXPECT_THAT(DrawOrder(), ::testing::ElementsAre("h1", "l2", "l1", "l1child", "t1"));
}

TEST_F(CanvasTest, GroupAlphaMultipliesDownTheTree) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    RectTransform& outer = MakeRect(canvas, "Outer", {0, 0}, {10, 10});
    outer.Owner().AddComponent<engine::ui::CanvasGroup>().SetAlpha(0.5f);
    RectTransform& inner = MakeRect(outer.Owner(), "Inner", {0, 0}, {10, 10});
    auto& innerGroup = inner.Owner().AddComponent<engine::ui::CanvasGroup>();
    innerGroup.SetAlpha(0.5f);
    auto& image = inner.Owner().AddComponent<engine::ui::Image>();
    image.SetColor({1, 1, 1, 0.8f});

    list.Build(Rt());
    ASSERT_EQ(list.Elements().size(), 1u);
    // Both groups and the image's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2. The group state
    // checked next leaves out the image colour and stays at 0.25.
    EXPECT_FLOAT_EQ(list.Elements()[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(engine::ui::EffectiveGroupState(inner.Owner()).alpha, 0.25f);

    // Ignoring parent groups cuts off the outer 0.5 and keeps the inner one: 0.5 * 0.8 = 0.4.
    innerGroup.SetIgnoreParentGroups(true);
    list.Build(Rt());
    EXPECT_FLOAT_EQ(list.Elements()[0].color.a, 0.4f);
}

TEST_F(CanvasTest, NestedCanvasInheritsTheRootOrderAndScaleUnlessItOverrides) {
    engine::SceneObject& root = MakeCanvas("Root", 3);
    root.AddComponent<CanvasScaler>().SetScaleFactor(2.0f);
    // The nested canvas has an order of its own, 7, but uses the root's 3 until it overrides
    // sorting. Its scale comes from the root in either state.
    engine::SceneObject& nested = MakeCanvas("Nested", 7, &root);
    auto& canvas = *nested.GetComponent<Canvas>();
    EXPECT_FALSE(canvas.IsRootCanvas());
    EXPECT_EQ(&canvas.RootCanvas(), root.GetComponent<Canvas>());
    EXPECT_EQ(canvas.EffectiveSortingOrder(), 3);
    canvas.SetOverrideSorting(true);
    EXPECT_EQ(canvas.EffectiveSortingOrder(), 7);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
}

TEST_F(CanvasTest, CanvasWithoutARectTransformIsReported) {
    // A plain object has an ordinary transform. Adding the canvas logs one error and leaves
    // nothing to draw.
    Rt().CreateObject("Plain").AddComponent<Canvas>();
    EXPECT_EQ(CountLogged(engine::LogType::Error, "needs a RectTransform"), 1);
    EXPECT_TRUE(DrawOrder().empty());
}

TEST_F(CanvasTest, TextRunsFollowTheTextAndTheRichTextSwitch) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    auto& text =
        MakeRect(canvas, "Label", {0, 0}, {10, 10}).Owner().AddComponent<engine::ui::Text>();
    text.SetFontSize(36);
    text.SetText("<b>max</b>");
    // With rich text on, the tags become the style of a single bold run.
    ASSERT_EQ(text.Runs().size(), 1u);
    EXPECT_TRUE(text.Runs()[0].bold);
    EXPECT_EQ(text.Runs()[0].fontSize, 36);
    text.SetRichText(false);
    // With rich text off, the same string is shown as it is, tags included. The runs follow the
    // switch without the text being set again.
    EXPECT_EQ(text.Runs()[0].text, "<b>max</b>");
    // A size of 0 is ignored and the earlier 36 stays.
    text.SetFontSize(0);
    EXPECT_EQ(text.FontSize(), 36);
}

}  // namespace
