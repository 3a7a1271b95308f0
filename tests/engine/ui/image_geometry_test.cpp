/*
 * Checks the quads that BuildImageQuads cuts for an image: how many there are, where they lie and
 * which part of the sprite they show. The fixture makes an image on a canvas, and the tests set
 * its type or fill and then pass a rectangle and a sprite frame through Build, which leaves the
 * result in the shared quads member. Expected places follow the rectangle handed to Build, not the
 * image's own 100 x 100. Counts are asserted before entries are read, so a wrong count ends the
 * test early.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image_geometry.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::ui::FillMethod;
using engine::ui::ImageQuads;
using engine::ui::ImageType;
using engine::ui::Rect;
using engine::ui::SpriteFrame;

class ImageGeometryTest : public testing_support::UiFixture {
protected:
    void SetUp() override {
        engine::SceneObject& canvas = MakeCanvas("Canvas");
        image = &MakeImage(canvas, "Image", {0, 0}, {100, 100});
    }
    // Returns the number of quads written. The member quads is reused by the next call, so a test
    // must read it before building again.
    int Build(const Rect& rect, const SpriteFrame* frame) {
        return engine::ui::BuildImageQuads(*image, rect, frame, quads);
    }

    engine::ui::Image* image = nullptr;
    ImageQuads quads;
    // 30 x 20 pixels with borders left 10, bottom 6, right 8, top 4.
    const SpriteFrame frame{{30, 20}, {10, 6, 8, 4}};
};

TEST_F(ImageGeometryTest, SlicedCornersKeepTheirSizeWhileEdgesAndMiddleStretch) {
    image->SetType(ImageType::Sliced);
    // The first size is the sprite's own, where nothing stretches; the others stretch both ways by
    // different amounts.
    for (const glm::vec2 size : {glm::vec2(30, 20), glm::vec2(200, 50), glm::vec2(41, 900)}) {
        const Rect rect{{-5, 7}, size};
        ASSERT_EQ(Build(rect, &frame), 9) << size.x << " x " << size.y;
        // Bottom row first, left to right.
        const Rect& lowLeft = quads[0].rect;
        // With three columns the index is row * 3 + column, so 4 is the centre and 8 the upper
        // right.
        const Rect& middle = quads[4].rect;
        const Rect& highRight = quads[8].rect;
        EXPECT_EQ(lowLeft, (Rect{{-5, 7}, {10, 6}}));
        // Measured back from the far corner by the right and top borders: at 200 x 50 the maximum
        // is (195, 57), so this corner starts at (187, 53).
        EXPECT_EQ(highRight, (Rect{rect.Max() - glm::vec2(8, 4), {8, 4}}));
        // The middle starts at -5 + 10 and 7 + 6, and loses 10 + 8 in width and 6 + 4 in height.
        // At 30 x 20 that leaves 12 x 10.
        EXPECT_EQ(middle, (Rect{{5, 13}, size - glm::vec2(18, 10)}));
        // The corners show the sprite's corners, the middle its middle.
        EXPECT_EQ(quads[0].uvMin, glm::vec2(0, 0));
        EXPECT_FLOAT_EQ(quads[0].uvMax.x, 10.0f / 30.0f);
        EXPECT_FLOAT_EQ(quads[0].uvMax.y, 6.0f / 20.0f);
        // The upper right slice starts at 30 - 8 = 22 and 20 - 4 = 16 pixels into the sprite,
        // whatever the size of the rectangle.
        EXPECT_FLOAT_EQ(quads[8].uvMin.x, 22.0f / 30.0f);
        EXPECT_FLOAT_EQ(quads[8].uvMin.y, 16.0f / 20.0f);
        EXPECT_EQ(quads[8].uvMax, glm::vec2(1, 1));
        // The sum covers the edge slices too, which are not compared one by one: a gap or an
        // overlap among them would change the total.
        float area = 0.0f;
        for (int i = 0; i < 9; ++i) {
            area += quads[i].rect.size.x * quads[i].rect.size.y;
        }
        EXPECT_FLOAT_EQ(area, size.x * size.y) << "the slices tile the rectangle";
    }
}

TEST_F(ImageGeometryTest, BordersWiderThanTheRectangleShrinkUntilTheyMeet) {
    image->SetType(ImageType::Sliced);
    // 9 wide for borders of 10 + 8: both halved; 40 high keeps the heights.
    ASSERT_EQ(Build({{0, 0}, {9, 40}}, &frame), 6) << "no middle column";
    // The borders share the 9 units in proportion: 10 / 18 gives 5 and 8 / 18 gives 4. The middle
    // column has no width and is dropped, leaving two columns by three rows, so index 1 is the
    // lower right corner.
    EXPECT_EQ(quads[0].rect, (Rect{{0, 0}, {5, 6}}));
    EXPECT_EQ(quads[1].rect, (Rect{{5, 0}, {4, 6}}));
    EXPECT_FLOAT_EQ(quads[1].uvMin.x, 22.0f / 30.0f) << "the whole right border, squeezed";
    // Both ways too small.
    ASSERT_EQ(Build({{0, 0}, {9, 5}}, &frame), 4);
    // The height of 5 is shared the same way, 6 and 4 becoming 3 and 2. Two columns and two rows
    // remain, and index 3 is the upper right.
    EXPECT_EQ(quads[3].rect, (Rect{{5, 3}, {4, 2}}));
    // Nothing to draw in an empty or turned-over rectangle.
    EXPECT_EQ(Build({{0, 0}, {0, 40}}, &frame), 0);
    // A negative width gives no quads rather than mirrored ones.
    EXPECT_EQ(Build({{0, 0}, {-10, 40}}, &frame), 0);
}

// Slicing needs both a sprite and a border. Lacking either, the image falls back to the same
// single quad as the simple type, covering the rectangle with the full uv range.
TEST_F(ImageGeometryTest, SlicedWithoutABorderOrSpriteAndSimpleDrawOneWholeQuad) {
    const Rect rect{{1, 2}, {300, 40}};
    const SpriteFrame borderless{{30, 20}, {0, 0, 0, 0}};
    struct Case {
        const char* name;
        ImageType type;
        const SpriteFrame* frame;
    };
    for (const Case c : {Case{"simple", ImageType::Simple, &frame},
                         Case{"sliced, no border", ImageType::Sliced, &borderless},
                         Case{"sliced, no sprite", ImageType::Sliced, nullptr}}) {
        image->SetType(c.type);
        ASSERT_EQ(Build(rect, c.frame), 1) << c.name;
        EXPECT_EQ(quads[0].rect, rect) << c.name;
        EXPECT_EQ(quads[0].uvMin, glm::vec2(0, 0)) << c.name;
        EXPECT_EQ(quads[0].uvMax, glm::vec2(1, 1)) << c.name;
    }
}

TEST_F(ImageGeometryTest, FilledShowsItsShareFromTheStart) {
    image->SetType(ImageType::Filled);
    const Rect rect{{10, 20}, {200, 40}};
    struct Case {
        FillMethod method;
        float amount;
        int quads;
        Rect drawn;
        glm::vec2 uvMax;
    };
    // The share is cut from the left or from the bottom, and the uv range is cut by the same
    // fraction, so the sprite is uncovered rather than squeezed. A quarter of 200 is 50 wide with
    // uv up to 0.25; half of 40 is 20 high with uv up to 0.5.
    for (const Case c : {Case{FillMethod::Horizontal, 1.0f, 1, rect, {1, 1}},
                         Case{FillMethod::Horizontal, 0.25f, 1, {{10, 20}, {50, 40}}, {0.25f, 1}},
                         Case{FillMethod::Vertical, 0.5f, 1, {{10, 20}, {200, 20}}, {1, 0.5f}},
                         Case{FillMethod::Horizontal, 0.0f, 0, {}, {}},
                         // Beyond the range: clamped.
                         Case{FillMethod::Horizontal, 1.5f, 1, rect, {1, 1}},
                         Case{FillMethod::Horizontal, -0.5f, 0, {}, {}}}) {
        image->SetFillMethod(c.method);
        image->SetFillAmount(c.amount);
        ASSERT_EQ(Build(rect, &frame), c.quads) << c.amount;
        // An amount of zero gives no quad at all, so there is nothing to compare.
        if (c.quads == 1) {
            EXPECT_EQ(quads[0].rect, c.drawn) << c.amount;
            EXPECT_EQ(quads[0].uvMin, glm::vec2(0, 0)) << c.amount;
            EXPECT_EQ(quads[0].uvMax, c.uvMax) << c.amount;
        }
    }
}

// An infinite amount is refused like NaN, unlike 1.5, which is finite and gets clamped. The
// earlier 0.4 must survive, with one logged error for each of the three values.
TEST_F(ImageGeometryTest, BadFillAmountsAreRefused) {
    image->SetFillAmount(0.4f);
    for (const float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        image->SetFillAmount(bad);
        EXPECT_FLOAT_EQ(image->FillAmount(), 0.4f);
    }
    EXPECT_EQ(CountLogged(engine::LogType::Error, "refused fill amount"), 3);
}

}  // namespace
