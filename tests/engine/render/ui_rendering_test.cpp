#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/canvas_group.h"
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

    // Without a main camera nothing shows it.
    camera_->Owner().SetTag("Untagged");
    ExpectColor(DrawAndRead().AtScreenPoint(462, 192), {0, 0, 102});
}

}  // namespace
