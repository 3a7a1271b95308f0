/*
 * Checks that low quality shrinks the scene's render target but neither the window's picture nor a
 * saved screenshot. SetUp pins the quality and attaches a render system before the game starts.
 * The test then plays to the first round, inspects the target, reads back a drawn frame, and
 * presses the screenshot key to examine the resulting PNG. Without a GL context it is skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/quality/image_effects.h"
#include "app/quality/quality_startup.h"
#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "tests/content/in_process_game.h"
#include "tests/engine/render/render_test_support.h"

namespace {

using testing_support::Pixels;

// Width and height from a PNG file's header.
glm::ivec2 PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    // A missing file or one shorter than 24 bytes gives 0 x 0, which fails the size comparison
    // instead of reading garbage.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
        return {0, 0};
    }
    auto number = [&](int at) {
        // PNG stores numbers with the high byte first: 540 is the bytes 0, 0, 2, 28, so 2 * 256 +
        // 28. Width starts at byte 16 and height at 20, after the signature and the first chunk's
        // length and type.
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {number(16), number(20)};
}

// The game under "Low" in a 540 x 960 offscreen window: the scene renders at a quarter of each
// side and is copied up to the window.
class LowQualityRenderingTest : public content_test::GameTest {
protected:
    void SetUp() override {
        // The final 0 keeps a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        game_ = &NewRun();
        // Pinned here because the game is started only later, in the test body.
        game_->Rt().Service<PinnedQuality>().quality = Quality::Low;
        engine::render::RenderOptions options;
        options.window.vsync = false;
        system_ = std::make_unique<engine::render::RenderSystem>(game_->Rt(), options);
        testing_support::KeepGlDriverLoaded();
    }
    // The render system was built on the run's runtime, so it goes before the base class destroys
    // the run.
    void TearDown() override { system_.reset(); }

    // Not owned: it points into run and is valid until the next NewRun.
    content_test::InProcessGame* game_ = nullptr;
    std::unique_ptr<engine::render::RenderSystem> system_;
};

TEST_F(LowQualityRenderingTest, TheSceneIsDrawnAtAQuarterAndReturnSavesTheWholeWindow) {
    if (system_->Headless()) {
        GTEST_SKIP() << "no GL context could be made";
    }
    ASSERT_TRUE(game_->RunToFirstRound()) << AppCore::StartupFailure().Value();
    game_->RunSeconds(1.0);

    ImageEffects* effects = nullptr;
    for (engine::Camera* camera : game_->Rt().Service<engine::Cameras>().All()) {
        // Keeps the first effect found; later cameras do not replace it.
        effects = effects != nullptr ? effects : camera->Owner().GetComponent<ImageEffects>();
    }
    ASSERT_NE(effects, nullptr) << "no camera carries the render-target effect";
    EXPECT_EQ(effects->Owner().Name(), "QualityCamera");
    ASSERT_NE(effects->Target(), nullptr);
    // A quarter of each side: 540 / 4 = 135 and 960 / 4 = 240.
    EXPECT_EQ(glm::ivec2(effects->Target()->Width(), effects->Target()->Height()),
              glm::ivec2(135, 240));

    system_->DrawFrame();
    const Pixels pixels{540, 960, system_->ReadFrame()};
    ASSERT_EQ(pixels.rgba.size(), 540u * 960u * 4u);
    // The battle's ground above the grid and the sky at the top, copied up from the target.
    const glm::ivec4 ground = pixels.AtScreenPoint(270, 520);
    EXPECT_GT(ground.g, ground.r + 20);
    EXPECT_GT(ground.g, ground.b + 20);
    const glm::ivec4 sky = pixels.AtScreenPoint(270, 940);
    // Green and blue differences are summed, so a picture of one flat colour gives 0 and fails.
    EXPECT_GT(std::abs(sky.g - ground.g) + std::abs(sky.b - ground.b), 60);

    auto& input = game_->Rt().Service<engine::input::Input>();
    input.FeedKeyDown(engine::input::Key::Screenshot);
    input.FeedKeyUp(engine::input::Key::Screenshot);
    game_->Step();
    game_->Step();
    std::filesystem::path saved;
    for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
        const std::string name = entry.path().filename().string();
        // The name carries the window's size, so a file named after the 135 x 240 target would not
        // match.
        if (name.starts_with("Screen2_540x960_") && name.ends_with(".png")) {
            saved = entry.path();
        }
    }
    ASSERT_FALSE(saved.empty()) << "no Screen2_540x960_{seconds}.png in the data folder";
    EXPECT_EQ(PngSize(saved), glm::ivec2(540, 960));
    // Exactly one message, so a screenshot saved twice under this name fails as well as one never
    // reported.
    EXPECT_EQ(game_->CountLoggedAnyType("Screenshot " + saved.filename().string() + " saved."), 1);
}

}  // namespace
