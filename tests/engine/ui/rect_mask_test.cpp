/*
 * Checks that a RectMask limits both where its descendants can be hit and what the draw list shows
 * of them. Build makes the scene with receivers on the backdrop and the row, and TapAt sends a tap
 * through the input and reads from the shared journal who took it. Each test calls Build first,
 * since the object pointers are null until then. The last test reads the clip rectangles from a
 * draw list instead of tapping.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_draw_list.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::ui::PointerEventKind;
using engine::ui::RectMask;
using engine::ui::RectTransform;

// A list in a viewport, as a scroll view has it: the viewport (100, 100) to (400, 400) in canvas
// units masks its content; the content holds a row 600 wide at height 150 to 250 that sticks out
// to the right; a backdrop under everything takes what the row does not.
class RectMaskTest : public testing_support::UiFixture {
protected:
    void Build(float scaleFactor = 1.0f) {
        canvas = &MakeCanvas("Canvas");
        canvas->AddComponent<engine::ui::CanvasScaler>().SetScaleFactor(scaleFactor);
        // Made before the viewport, so it lies beneath the row and gets the taps that the mask
        // turns away.
        engine::ui::Image& backdrop = MakeImage(*canvas, "Backdrop", {0, 0}, {1080, 1920});
        Record(backdrop.Owner(), "backdrop");
        viewport = &MakeRect(*canvas, "Viewport", {100, 100}, {300, 300});
        mask = &viewport->Owner().AddComponent<RectMask>();
        content = &MakeRect(viewport->Owner(), "Content", {0, 0}, {300, 300});
        engine::ui::Image& row = MakeImage(content->Owner(), "Row", {0, 50}, {600, 100});
        Record(row.Owner(), "row");
        scale = scaleFactor;
        // Runs a frame so that the new canvas and its scale are in effect before the first tap.
        Step();
    }
    // Takes clicks alone, so a tap leaves one entry per receiver and not its press and release as
    // well.
    void Record(engine::SceneObject& object, const std::string& label) {
        object.AddComponent<testing_support::RecordingReceiver>(
            journal, label, std::vector<PointerEventKind>{PointerEventKind::Click});
    }
    // Who takes a tap at a point in canvas units.
    std::string TapAt(glm::vec2 canvasPoint) {
        // Entries of an earlier tap would otherwise be read as the answer to this one.
        journal.clear();
        // The pointer works in screen pixels, so canvas units are multiplied by the scale: (200,
        // 200) is tapped at (400, 400) when the scale is 2.
        Tap(canvasPoint * scale);
        return journal.empty() ? "nobody" : journal.front();
    }

    engine::SceneObject* canvas = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    RectMask* mask = nullptr;
    float scale = 1.0f;
    std::vector<std::string> journal;
};

TEST_F(RectMaskTest, APointerOnAClippedPartOfAChildPassesToWhatLiesBeneath) {
    struct Case {
        const char* where;
        glm::vec2 at;
        const char* taker;
    };
    // The row spans 100 to 700, so x = 500 is on it but outside the mask, while the mask's edge at
    // 400 still counts as inside. The viewport has no image of its own, so a tap on its bare part
    // reaches the backdrop.
    const Case cases[] = {
        {"row inside the viewport", {200, 200}, "row:click"},
        {"row on the viewport's right edge", {400, 200}, "row:click"},
        {"row beyond the viewport", {500, 200}, "backdrop:click"},
        {"viewport above the row", {200, 350}, "backdrop:click"},
    };
    for (const float factor : {1.0f, 2.0f}) {
        Build(factor);
        for (const Case& c : cases) {
            EXPECT_EQ(TapAt(c.at), c.taker) << c.where << ", scale " << factor;
        }
        // The next round builds another canvas, and this one would still be there to take its
        // taps.
        Rt().DestroyImmediate(*canvas);
    }
}

TEST_F(RectMaskTest, ScrolledContentIsHitOnlyWhereItShowsInTheViewport) {
    Build();
    content->SetAnchoredPosition({-250, 0});  // the row now spans -150 to 450
    Step();
    // All three points lie on the row, but only 120 is within the viewport's 100 to 400.
    EXPECT_EQ(TapAt({120, 200}), "row:click");
    EXPECT_EQ(TapAt({50, 200}), "backdrop:click") << "scrolled out on the left";
    EXPECT_EQ(TapAt({430, 200}), "backdrop:click");
    // The content now starts at 500, so the row lies at 550 to 650 and the tap at 600 is on it but
    // above the mask.
    content->SetAnchoredPosition({0, 400});  // above the viewport
    Step();
    EXPECT_EQ(TapAt({200, 600}), "backdrop:click");
}

TEST_F(RectMaskTest, NestedMasksClipToTheirOverlapAndADisabledMaskClipsNothing) {
    Build();
    // An inner mask from 200 to 300 across, over the row's full height.
    RectTransform& inner = MakeRect(content->Owner(), "Inner", {100, 0}, {100, 300});
    inner.Owner().AddComponent<RectMask>();
    // The cell spans 0 to 1000, far past both masks, at the row's height. Its parent comes after
    // the row in the content, so the cell wins wherever it is not clipped.
    engine::ui::Image& cell = MakeImage(inner.Owner(), "Cell", {-200, 50}, {1000, 100});
    Record(cell.Owner(), "cell");
    Step();
    EXPECT_EQ(TapAt({250, 200}), "cell:click");
    EXPECT_EQ(TapAt({150, 200}), "row:click") << "outside the inner mask";
    EXPECT_EQ(TapAt({500, 200}), "backdrop:click") << "outside both";

    // The row is now free up to 700, but the cell is still held to 200 to 300 by the inner mask.
    mask->SetEnabled(false);
    EXPECT_EQ(TapAt({500, 200}), "row:click") << "only the inner mask is left";
    EXPECT_EQ(TapAt({350, 200}), "row:click");
    EXPECT_EQ(TapAt({250, 200}), "cell:click");
}

TEST_F(RectMaskTest, TheDrawListCarriesTheClipAndDropsWhatAnEmptyMaskHides) {
    Build();
    engine::ui::UiDrawList list;
    list.Build(Rt());
    std::vector<std::string> names;
    for (const auto& element : list.Elements()) {
        names.push_back(element.graphic->Owner().Name());
        // The clip is null for an element under no mask, as the backdrop is.
        const engine::ui::UiClip* clip = list.ClipOf(element);
        if (element.graphic->Owner().Name() == "Row") {
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(clip->rect, (engine::ui::Rect{{-440, -860}, {300, 300}}))
                << "in the canvas's own space, its centre at the origin";
        } else {
            EXPECT_EQ(clip, nullptr);
        }
    }
    // The viewport and the content have no graphic and so no entry. The order runs from back to
    // front.
    EXPECT_THAT(names, ::testing::ElementsAre("Backdrop", "Row"));

    // With no width the mask shows nothing. The content and row keep their sizes, so it is the
    // empty clip that drops the row.
    viewport->SetSizeDelta({0, 300});
    list.Build(Rt());
    ASSERT_EQ(list.Elements().size(), 1u);
    EXPECT_EQ(list.Elements()[0].graphic->Owner().Name(), "Backdrop");
}

}  // namespace
