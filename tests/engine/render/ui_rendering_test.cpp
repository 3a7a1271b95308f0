#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_shapes.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "tests/engine/render/render_test_support.h"

namespace {

using testing_support::Pixels;

// The window's 540 x 960 pixels are the canvas units of a screen-space canvas at scale 1; the
// clear colour is dark blue.
class UiRenderingTest : public testing_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        camera_ = &MakeMainCamera();
    }

    // Pixels inside [min, max) that are nearly white.
    static int CountWhite(const Pixels& pixels, glm::ivec2 min, glm::ivec2 max) {
        int count = 0;
        for (int y = min.y; y < max.y; ++y) {
            for (int x = min.x; x < max.x; ++x) {
                const glm::ivec4 p = pixels.AtScreenPoint(x, y);
                count += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
            }
        }
        return count;
    }

    // A 30 x 30 sprite framed by a 10-pixel border: red corners, green edges, a blue middle.
    void RegisterFramedSprite(const std::string& path) {
        std::vector<unsigned char> rgba;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                const int outside = (x < 10 || x >= 20 ? 1 : 0) + (y < 10 || y >= 20 ? 1 : 0);
                const unsigned char r = outside == 2 ? 255 : 0;
                const unsigned char g = outside == 1 ? 255 : 0;
                const unsigned char b = outside == 0 ? 255 : 0;
                rgba.insert(rgba.end(), {r, g, b, 255});
            }
        }
        Rt().Assets().Register(
            path, std::make_unique<engine::Sprite>("Framed", 30, 30, std::move(rgba),
                                                   engine::SpriteBorder{10, 10, 10, 10}));
    }

    engine::Camera* camera_ = nullptr;
};

TEST_F(UiRenderingTest, AButtonWithItsLabelIsDrawnOverTheScene) {
    SKIP_WITHOUT_GL();
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::ui::Image& button = MakeImage(canvas, "Fight", {100, 100}, {200, 80});
    button.SetColor({1, 0.5f, 0, 1});
    engine::ui::RectTransform& labelRect = MakeRect(button.Owner(), "Label", {0, 0}, {200, 80});
    auto& label = labelRect.Owner().AddComponent<engine::ui::Text>();
    label.SetText("<b>Fight!</b>");
    label.SetFontSize(40);
    label.SetAlignment(engine::ui::TextAnchor::MiddleCenter);

    const Pixels pixels = DrawAndRead();
    ExpectColor(pixels.AtScreenPoint(104, 104), {255, 128, 0});
    ExpectColor(pixels.AtScreenPoint(296, 176), {255, 128, 0});
    ExpectColor(pixels.AtScreenPoint(95, 140), {0, 0, 102});
    // The label's glyphs sit in the middle of the button, none outside it.
    EXPECT_GT(CountWhite(pixels, {120, 110}, {280, 170}), 300);
    EXPECT_EQ(CountWhite(pixels, {100, 100}, {120, 180}), 0);
    EXPECT_EQ(CountWhite(pixels, {0, 0}, {540, 100}), 0);

    // Changed text is drawn anew; a rich-text colour tints its run.
    label.SetText("<color=red>Fight!</color>");
    const Pixels recoloured = DrawAndRead();
    EXPECT_EQ(CountWhite(recoloured, {120, 110}, {280, 170}), 0);
}

TEST_F(UiRenderingTest, CanvasOrderGroupAlphaAndSprites) {
    SKIP_WITHOUT_GL();
    // Made first but sorted above: red covers green.
    engine::SceneObject& top = MakeCanvas("Top", 1);
    engine::SceneObject& bottom = MakeCanvas("Bottom", 0);
    MakeImage(top, "Red", {50, 800}, {100, 100}).SetColor({1, 0, 0, 1});
    MakeImage(bottom, "Green", {50, 800}, {150, 100}).SetColor({0, 1, 0, 1});

    // A group at half alpha over the clear colour.
    engine::ui::Image& faded = MakeImage(bottom, "Faded", {300, 600}, {100, 100});
    faded.SetColor({1, 1, 1, 1});
    faded.Owner().AddComponent<engine::ui::CanvasGroup>().SetAlpha(0.5f);

    // A 2 x 2 sprite made in code: red, green over blue, white.
    Rt().Assets().Register("Sprites/Quad",
                           std::make_unique<engine::Sprite>(
                               "Quad", 2, 2,
                               std::vector<unsigned char>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255,
                                                          255, 255, 255, 255, 255}));
    MakeImage(bottom, "Quad", {400, 100}, {100, 100}).SetSprite("Sprites/Quad");
    MakeImage(bottom, "Missing", {400, 300}, {50, 50}).SetSprite("Sprites/None");

    const Pixels pixels = DrawAndRead();
    ExpectColor(pixels.AtScreenPoint(100, 850), {255, 0, 0});
    ExpectColor(pixels.AtScreenPoint(175, 850), {0, 255, 0});
    ExpectColor(pixels.AtScreenPoint(350, 650), {128, 128, 179}, 3);
    ExpectColor(pixels.AtScreenPoint(405, 195), {255, 0, 0});
    ExpectColor(pixels.AtScreenPoint(495, 195), {0, 255, 0});
    ExpectColor(pixels.AtScreenPoint(405, 105), {0, 0, 255});
    ExpectColor(pixels.AtScreenPoint(495, 105), {255, 255, 255});
    // A missing sprite is reported once and drawn as a plain rectangle.
    ExpectColor(pixels.AtScreenPoint(425, 325), {255, 255, 255});
    DrawAndRead();
    EXPECT_EQ(CountLogged(engine::LogType::Error, "sprite \"Sprites/None\" is missing"), 1);
    // Registered later, it shows from the next frame on.
    Rt().Assets().Register(
        "Sprites/None",
        std::make_unique<engine::Sprite>("None", 1, 1, std::vector<unsigned char>{0, 0, 0, 255}));
    ExpectColor(DrawAndRead().AtScreenPoint(425, 325), {0, 0, 0});
}

TEST_F(UiRenderingTest, SlicedImageKeepsItsCornersAtTheirPixelSizeWhenStretched) {
    SKIP_WITHOUT_GL();
    RegisterFramedSprite("Sprites/Framed");
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::ui::Image& image = MakeImage(canvas, "Panel", {100, 100}, {30, 30});
    image.SetSprite("Sprites/Framed");
    image.SetType(engine::ui::ImageType::Sliced);
    auto& rect = static_cast<engine::ui::RectTransform&>(image.GetTransform());
    const glm::ivec3 red{255, 0, 0};
    const glm::ivec3 green{0, 255, 0};
    const glm::ivec3 blue{0, 0, 255};
    for (const glm::ivec2 size : {glm::ivec2(30, 30), glm::ivec2(120, 60), glm::ivec2(400, 700)}) {
        rect.SetSizeDelta(size);
        const Pixels pixels = DrawAndRead();
        const glm::ivec2 low{100, 100};
        const glm::ivec2 high = low + size;
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        // Each corner is red up to 8 pixels in (its 10 less the filter's blend at the seam).
        for (const glm::ivec2 at :
             {low + glm::ivec2(1, 1), low + glm::ivec2(8, 8), glm::ivec2(high.x - 9, low.y + 1),
              high - glm::ivec2(9, 9), glm::ivec2(low.x + 8, high.y - 2)}) {
            ExpectColor(pixels.AtScreenPoint(at.x, at.y), red, 8);
        }
        if (size.x > 30) {
            // Beyond the corner's 10 pixels: the stretched edge and middle.
            ExpectColor(pixels.AtScreenPoint(low.x + 10 + (size.x - 20) / 4, low.y + 4), green, 8);
            ExpectColor(pixels.AtScreenPoint(low.x + size.x / 2, low.y + 4), green, 8);
            ExpectColor(pixels.AtScreenPoint(low.x + 4, low.y + size.y / 2), green, 8);
            ExpectColor(pixels.AtScreenPoint(low.x + size.x / 2, low.y + size.y / 2), blue, 8);
        }
        ExpectColor(pixels.AtScreenPoint(low.x - 1, low.y + 5), {0, 0, 102});
        ExpectColor(pixels.AtScreenPoint(high.x, high.y - 5), {0, 0, 102});
    }
    // Drawn simple, the same sprite stretches its corners with it.
    image.SetType(engine::ui::ImageType::Simple);
    const Pixels simple = DrawAndRead();
    ExpectColor(simple.AtScreenPoint(100 + 60, 100 + 100), red, 8);
}

TEST_F(UiRenderingTest, RoundedButtonAndFilledBar) {
    SKIP_WITHOUT_GL();
    Rt().Assets().Register("Sprites/Rounded", engine::MakeRoundedRectangleSprite("Rounded", 16));
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::ui::Image& button = MakeImage(canvas, "Button", {100, 600}, {300, 100});
    button.SetSprite("Sprites/Rounded");
    button.SetType(engine::ui::ImageType::Sliced);
    button.SetColor({1, 0.5f, 0, 1});
    engine::ui::Image& bar = MakeImage(canvas, "Bar", {100, 300}, {200, 20});
    bar.SetColor({0, 1, 0, 1});
    bar.SetType(engine::ui::ImageType::Filled);
    bar.SetFillAmount(0.25f);

    const Pixels pixels = DrawAndRead();
    // The corner is cut round; just inside its arc, and along the edges, the tint.
    ExpectColor(pixels.AtScreenPoint(100, 600), {0, 0, 102});
    ExpectColor(pixels.AtScreenPoint(101, 601), {0, 0, 102});
    ExpectColor(pixels.AtScreenPoint(106, 606), {255, 128, 0});
    ExpectColor(pixels.AtScreenPoint(250, 600), {255, 128, 0});
    ExpectColor(pixels.AtScreenPoint(100, 650), {255, 128, 0});
    ExpectColor(pixels.AtScreenPoint(399, 699), {0, 0, 102});
    // A quarter of the bar is filled from the left.
    ExpectColor(pixels.AtScreenPoint(101, 310), {0, 255, 0});
    ExpectColor(pixels.AtScreenPoint(148, 310), {0, 255, 0});
    ExpectColor(pixels.AtScreenPoint(152, 310), {0, 0, 102});
    bar.SetFillAmount(0.0f);
    ExpectColor(DrawAndRead().AtScreenPoint(101, 310), {0, 0, 102});
}

TEST_F(UiRenderingTest, AMaskedChildIsDrawnOnlyInsideItsMask) {
    SKIP_WITHOUT_GL();
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    // A viewport (100, 100) to (300, 300) over a row that sticks out right and above, with a
    // label running past the viewport's right edge, and a nested mask that narrows a cell.
    engine::ui::Image& viewport = MakeImage(canvas, "Viewport", {100, 100}, {200, 200});
    viewport.SetColor({0.2f, 0.2f, 0.2f, 1});
    viewport.Owner().AddComponent<engine::ui::RectMask>();
    MakeImage(viewport.Owner(), "Row", {50, 150}, {400, 100}).SetColor({1, 0, 0, 1});
    engine::ui::RectTransform& labelRect = MakeRect(viewport.Owner(), "Label", {20, 10}, {400, 60});
    auto& label = labelRect.Owner().AddComponent<engine::ui::Text>();
    label.SetText("WWWWWWWWWWWWWWWWWWWW");
    label.SetFontSize(40);
    engine::ui::RectTransform& inner = MakeRect(viewport.Owner(), "Inner", {0, 80}, {60, 40});
    inner.Owner().AddComponent<engine::ui::RectMask>();
    MakeImage(inner.Owner(), "Cell", {-50, 0}, {500, 40}).SetColor({0, 1, 0, 1});

    const Pixels pixels = DrawAndRead();
    ExpectColor(pixels.AtScreenPoint(200, 290), {255, 0, 0});
    ExpectColor(pixels.AtScreenPoint(299, 260), {255, 0, 0});
    // Outside the viewport the row, the label and the cell are not drawn.
    ExpectColor(pixels.AtScreenPoint(301, 290), {0, 0, 102});
    ExpectColor(pixels.AtScreenPoint(200, 301), {0, 0, 102});
    ExpectColor(pixels.AtScreenPoint(320, 200), {0, 0, 102});
    EXPECT_GT(CountWhite(pixels, {120, 110}, {300, 170}), 300);
    EXPECT_EQ(CountWhite(pixels, {300, 0}, {540, 400}), 0);
    // The cell shows only where both masks overlap: 100 to 160 across.
    ExpectColor(pixels.AtScreenPoint(101, 200), {0, 255, 0});
    ExpectColor(pixels.AtScreenPoint(158, 200), {0, 255, 0});
    ExpectColor(pixels.AtScreenPoint(162, 200), {51, 51, 51});
    ExpectColor(pixels.AtScreenPoint(98, 200), {0, 0, 102});

    // Without its mask the viewport no longer clips.
    viewport.Owner().GetComponent<engine::ui::RectMask>()->SetEnabled(false);
    const Pixels unmasked = DrawAndRead();
    ExpectColor(unmasked.AtScreenPoint(320, 290), {255, 0, 0});
    EXPECT_GT(CountWhite(unmasked, {300, 110}, {540, 170}), 100);
}

TEST_F(UiRenderingTest, WorldSpaceCanvasIsSeenThroughTheMainCamera) {
    SKIP_WITHOUT_GL();
    engine::SceneObject& canvas = MakeCanvas("Health bar");
    canvas.GetComponent<engine::ui::Canvas>()->SetRenderMode(engine::ui::RenderMode::WorldSpace);
    auto& rect = static_cast<engine::ui::RectTransform&>(canvas.GetTransform());
    rect.SetSizeDelta({1, 1});
    rect.SetPosition({2, -3, -5});
    MakeImage(canvas, "Fill", {0, 0}, {1, 1}).SetColor({0, 1, 0, 1});
    // 96 pixels a world unit: the bar's centre lands at (270 + 192, 480 - 288).
    ExpectColor(DrawAndRead().AtScreenPoint(462, 192), {0, 255, 0});
    ExpectColor(DrawAndRead().AtScreenPoint(462, 260), {0, 0, 102});

    // A mask on the canvas clips a child that sticks out to its right, in the canvas's plane.
    canvas.AddComponent<engine::ui::RectMask>();
    MakeImage(canvas, "Overflow", {0.5f, 0.25f}, {2, 0.5f}).SetColor({1, 0, 0, 1});
    const Pixels masked = DrawAndRead();
    ExpectColor(masked.AtScreenPoint(486, 192), {255, 0, 0});
    ExpectColor(masked.AtScreenPoint(534, 192), {0, 0, 102});
    ExpectColor(masked.AtScreenPoint(486, 230), {0, 255, 0});

    // Without a main camera nothing shows it.
    camera_->Owner().SetTag("Untagged");
    ExpectColor(DrawAndRead().AtScreenPoint(462, 192), {0, 0, 102});
}

}  // namespace
