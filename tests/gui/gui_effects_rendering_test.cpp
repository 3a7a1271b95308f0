/*
 * Draws the effects with the real renderer and checks the colours read back: a desaturated image
 * beside one that skips the effect, and the outline round a glyph. Each test first skips itself
 * where there is no GL, then builds its scene under the canvas from SetUp, draws a frame and
 * compares single pixels. Rectangles are given as lower left corner and size, and pixels are read
 * in the same screen coordinates, so test points follow directly from the layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "engine/graphics/asset_store.h"
#include "engine/graphics/material.h"
#include "engine/graphics/shader_property.h"
#include "engine/ui/text.h"
#include "gui/effects/custom_outline.h"
#include "gui/effects/gui_effect.h"
#include "gui/effects/skip_desaturate.h"
#include "tests/engine/render/render_test_support.h"

namespace {

using testing_support::Pixels;

class GuiEffectsRenderingTest : public testing_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        MakeMainCamera();
        canvas = &MakeCanvas("Canvas");
    }

    // Draws a frame, also into a picture in the temporary folder, and reads it back.
    Pixels DrawAndShoot(const char* picture) {
        // Requested before the draw, because it is the coming frame that has to be captured.
        System().RequestScreenshot(std::filesystem::temp_directory_path() / picture);
        return DrawAndRead();
    }

    engine::SceneObject* canvas = nullptr;
};

TEST_F(GuiEffectsRenderingTest, ADesaturatedRedImageIsGreyBesideARedSiblingThatSkipsIt) {
    SKIP_WITHOUT_GL();
    auto& material = Rt().Service<engine::AssetStore>().Make<engine::Material>("Desaturate");
    material.SetFloat(engine::shader_property::kDesaturate, 1.0f);
    Rt().CreateObject("GuiEffect").AddComponent<Vessmark::Gui::GuiEffect>().desaturateMaterial =
        &material;
    engine::SceneObject& panel = MakeRect(*canvas, "Panel", {100, 400}, {340, 150}).Owner();
    MakeImage(panel, "Greyed", {0, 0}, {150, 150}).SetColor({1, 0, 0, 1});
    engine::ui::Image& kept = MakeImage(panel, "Kept", {190, 0}, {150, 150});
    kept.SetColor({1, 0, 0, 1});
    kept.Owner().AddComponent<Vessmark::Gui::SkipDesaturate>();
    const int owner = 0;
    Vessmark::Gui::GuiEffect::Desaturate(panel, &owner, false, nullptr);

    const Pixels pixels = DrawAndShoot("gui-effects-desaturated.png");
    // The middle of the greyed image: the panel starts at 100, 400 and the image measures 150,
    // which gives 175, 475. The kept one starts 190 further right, so its middle is at 365.
    const glm::ivec4 grey = pixels.AtScreenPoint(175, 475);
    // Equal channels alone would also hold for black or white. The level is checked as well: red's
    // weight in luminance, 0.2126, times 255 is about 54.
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    // Red's luminance.
    EXPECT_NEAR(grey.r, 54, 2);
    ExpectColor(pixels.AtScreenPoint(365, 475), {255, 0, 0});

    Vessmark::Gui::GuiEffect::Reset(panel, &owner);
    // A new frame is needed to see the reset; the first picture holds the old pixels.
    ExpectColor(DrawAndRead().AtScreenPoint(175, 475), {255, 0, 0});
}

TEST_F(GuiEffectsRenderingTest, AnOutlinedTextShowsTheEffectColourItsSizeOffItsGlyphs) {
    SKIP_WITHOUT_GL();
    engine::ui::RectTransform& rect = MakeRect(*canvas, "Label", {100, 500}, {300, 200});
    auto& label = rect.Owner().AddComponent<engine::ui::Text>();
    label.SetText("<b>I</b>");
    label.SetFontSize(120);
    label.SetAlignment(engine::ui::TextAnchor::MiddleCenter);

    // The glyph's box: the white pixels of the plain text.
    const Pixels plain = DrawAndRead();
    // The corners start the wrong way round, so the first white pixel found sets both of them.
    glm::ivec2 low(std::numeric_limits<int>::max());
    glm::ivec2 high(std::numeric_limits<int>::min());
    // Covers exactly the label's rectangle, 300 wide and 200 high from 100, 500.
    for (int y = 500; y < 700; ++y) {
        for (int x = 100; x < 400; ++x) {
            const glm::ivec4 p = plain.AtScreenPoint(x, y);
            // Leaves out the blended pixels along the glyph's edge, so the box encloses only its
            // nearly white part.
            if (p.r > 200 && p.g > 200 && p.b > 200) {
                low = glm::min(low, glm::ivec2(x, y));
                high = glm::max(high, glm::ivec2(x, y));
            }
        }
    }
    // Makes sure that a whole glyph was found and not a few stray pixels, since every point below
    // is measured from this box.
    ASSERT_GT(high.x - low.x, 10);
    ASSERT_GT(high.y - low.y, 40);

    auto& outline = rect.Owner().AddComponent<Vessmark::Gui::CustomOutline>();
    outline.SetEffectColor({0, 1, 0, 1});
    outline.SetSize(6.0f);
    const Pixels outlined = DrawAndShoot("gui-effects-outlined.png");
    const int midY = (low.y + high.y) / 2;
    const int midX = (low.x + high.x) / 2;
    // Has to equal the size given to the outline. For a box from x 240 to 260 the points at 234
    // and 266 must be green, and those at 228 and 272 must show the background.
    const int s = 6;
    // m_size off each side of the glyph lies under the outline; twice that off does not.
    for (const glm::ivec2 at :
         {glm::ivec2(low.x - s, midY), glm::ivec2(high.x + s, midY), glm::ivec2(midX, high.y + s),
          glm::ivec2(midX, low.y - s), glm::ivec2(low.x - s, high.y + s)}) {
        SCOPED_TRACE(testing::Message() << "at " << at.x << ", " << at.y);
        ExpectColor(outlined.AtScreenPoint(at.x, at.y), {0, 255, 0});
    }
    for (const glm::ivec2 at : {glm::ivec2(low.x - 2 * s, midY), glm::ivec2(high.x + 2 * s, midY),
                                glm::ivec2(midX, high.y + 2 * s)}) {
        SCOPED_TRACE(testing::Message() << "at " << at.x << ", " << at.y);
        ExpectColor(outlined.AtScreenPoint(at.x, at.y), {0, 0, 102});
    }
    // The glyph itself is drawn over its outline.
    ExpectColor(outlined.AtScreenPoint(midX, midY), {255, 255, 255});
}

}  // namespace
