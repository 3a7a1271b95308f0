#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <glm/vec2.hpp>

#include "app/look/color_schemes_config.h"
#include "engine/render/render_system.h"
#include "tests/content/game_run.h"
#include "tests/engine/render/render_test_support.h"

namespace {

using testing_support::Pixels;

// The game started in-process with a 540 x 960 window under the offscreen video driver, run
// until the first round shows, then drawn once more and read back.
class RoundScreenRenderingTest : public content_test::GameTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        game_ = &NewRun();
        engine::render::RenderOptions options;
        options.window.vsync = false;
        system_ = std::make_unique<engine::render::RenderSystem>(game_->Rt(), options);
        testing_support::KeepGlDriverLoaded();
    }
    void TearDown() override { system_.reset(); }

    // Reference-canvas units (1080 wide, from the lower left) as a window pixel: the root
    // canvas scales them by the window width over 1080.
    static glm::ivec2 CanvasPoint(float x, float y) {
        constexpr float kScale = 540.0f / 1080.0f;
        return {static_cast<int>(x * kScale), static_cast<int>(y * kScale)};
    }

    Pixels DrawAndRead() {
        system_->DrawFrame();
        const glm::ivec2 size = system_->ScreenSize();
        return {size.x, size.y, system_->ReadFrame()};
    }

    // The distinct colours in a rectangle of window pixels, quantised to 16 levels a channel so
    // that shading noise does not count.
    static std::size_t DistinctColours(const Pixels& pixels, glm::ivec2 min, glm::ivec2 max) {
        std::set<std::tuple<int, int, int>> colours;
        for (int y = min.y; y < max.y; y += 2) {
            for (int x = min.x; x < max.x; x += 2) {
                const glm::ivec4 p = pixels.AtScreenPoint(x, y);
                colours.insert({p.r / 16, p.g / 16, p.b / 16});
            }
        }
        return colours.size();
    }

    content_test::GameRun* game_ = nullptr;
    std::unique_ptr<engine::render::RenderSystem> system_;
};

TEST_F(RoundScreenRenderingTest, TheFirstRoundShowsTheBattleAboveTheGridAndTheButtons) {
    if (system_->Headless()) {
        GTEST_SKIP() << "no GL context could be made";
    }
    ASSERT_TRUE(game_->RunToFirstRound()) << AppCore::StartupFailure().Value();
    // The screen's fade-in and the first layout have run.
    game_->RunSeconds(1.0);
    const std::filesystem::path png = DataDir() / "first-round.png";
    system_->RequestScreenshot(png);
    game_->Step();
    EXPECT_TRUE(std::filesystem::exists(png));
    EXPECT_EQ(game_->CountLoggedAnyType("Screenshot saved"), 1);

    const Pixels pixels = DrawAndRead();
    ASSERT_EQ(pixels.width, 540);
    ASSERT_EQ(pixels.height, 960);

    // The Fight button's face, away from its label, has the button's red.
    for (const glm::ivec2 at : {CanvasPoint(400, 100), CanvasPoint(680, 280)}) {
        const glm::ivec4 p = pixels.AtScreenPoint(at.x, at.y);
        EXPECT_NEAR(p.r, 219, 3) << at.x << "," << at.y;
        EXPECT_NEAR(p.g, 51, 3) << at.x << "," << at.y;
        EXPECT_NEAR(p.b, 56, 3) << at.x << "," << at.y;
    }
    // Its label is drawn inside it: light pixels in the middle of the face.
    int light = 0;
    const glm::ivec2 labelMin = CanvasPoint(420, 140);
    const glm::ivec2 labelMax = CanvasPoint(660, 240);
    for (int y = labelMin.y; y < labelMax.y; ++y) {
        for (int x = labelMin.x; x < labelMax.x; ++x) {
            const glm::ivec4 p = pixels.AtScreenPoint(x, y);
            light += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(light, 100);

    // Above the grid the battle's ground is drawn in perspective under the sky's clear colour:
    // grass green just above the grid, another colour at the top of the screen.
    const glm::ivec4 ground = pixels.AtScreenPoint(270, CanvasPoint(0, 1040).y);
    EXPECT_GT(ground.g, ground.r + 20);
    EXPECT_GT(ground.g, ground.b + 20);
    const glm::ivec4 sky = pixels.AtScreenPoint(270, CanvasPoint(0, 1880).y);
    EXPECT_GT(std::abs(sky.g - ground.g) + std::abs(sky.b - ground.b), 60);
    // The start item in Cell 2 shows more than the empty cell next to it.
    const glm::ivec2 cell2Min = CanvasPoint(450, 760);
    const glm::ivec2 cell2Max = CanvasPoint(610, 920);
    const glm::ivec2 cell1Min = CanvasPoint(250, 760);
    const glm::ivec2 cell1Max = CanvasPoint(410, 920);
    EXPECT_GT(DistinctColours(pixels, cell2Min, cell2Max),
              DistinctColours(pixels, cell1Min, cell1Max));
    // The picture is opaque, as the window shows it, where the clear colour is left too.
    EXPECT_EQ(pixels.AtScreenPoint(270, 950).a, 255);
    EXPECT_EQ(pixels.AtScreenPoint(10, 500).a, 255);
}

// Where a test's screenshots go: the folder named by MB_SCREENSHOT_DIR (scripts/screenshots
// sets docs/), else the test's own data folder.
std::filesystem::path ScreenshotFolder(const std::filesystem::path& dataDir) {
    const char* folder = std::getenv("MB_SCREENSHOT_DIR");
    return folder != nullptr && *folder != '\0' ? std::filesystem::path(folder) : dataDir;
}

// The grid panel's margin, left of the first cell column: the panel's colour over what lies
// under it, 80 % of the scheme's colour.
TEST_F(RoundScreenRenderingTest, EachLevelShowsTheGridPanelInItsSchemesColour) {
    if (system_->Headless()) {
        GTEST_SKIP() << "no GL context could be made";
    }
    ASSERT_TRUE(game_->RunToFirstRound()) << AppCore::StartupFailure().Value();
    const auto& schemes =
        game_->Rt().Assets().Load<ColorSchemesConfig>("Config/ColorSchemesConfig")->ColorSchemes();
    ASSERT_GE(schemes.size(), 2u);
    const glm::ivec2 margin = CanvasPoint(40, 600);

    std::vector<glm::ivec4> panels;
    for (int level = 0; level < 2; ++level) {
        if (level > 0) {
            MGame& game = game_->Game();
            game.GameplayEnded.Execute(true);
            ASSERT_TRUE(game_->RunUntil([&] { return !game.ActiveGameplay.Value(); }));
            game.OpenLobby(false, true);
            ASSERT_TRUE(game_->RunUntil([&] { return game.ActiveGameplay.Value(); }));
        }
        game_->RunSeconds(1.0);
        const std::filesystem::path png =
            ScreenshotFolder(DataDir()) /
            ("color-scheme-level-" + std::to_string(level + 1) + ".png");
        system_->RequestScreenshot(png);
        game_->Step();
        EXPECT_TRUE(std::filesystem::exists(png));

        const Pixels pixels = DrawAndRead();
        const glm::ivec4 panel = pixels.AtScreenPoint(margin.x, margin.y);
        const engine::Color wanted =
            schemes[static_cast<std::size_t>(level)].ImageColorSchemes().front().Color();
        ASSERT_NEAR(wanted.a, 0.8f, 1e-6f);
        const float shares[3] = {wanted.r, wanted.g, wanted.b};
        for (int channel = 0; channel < 3; ++channel) {
            const int least = static_cast<int>(shares[channel] * 0.8f * 255.0f);
            EXPECT_GE(panel[channel], least - 2) << "level " << level << ", channel " << channel;
            EXPECT_LE(panel[channel], least + 52) << "level " << level << ", channel " << channel;
        }
        panels.push_back(panel);
    }
    // Day's panel is blue, Dusk's red.
    EXPECT_GT(panels[0].b, panels[0].r + 30);
    EXPECT_GT(panels[1].r, panels[1].b + 30);
}

}  // namespace
