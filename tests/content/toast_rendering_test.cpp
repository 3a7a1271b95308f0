/*
 * Renders one frame of the running game offscreen and looks for the expected text and icon colours
 * inside the screen rectangles of the toast panel's objects. The game is started before the render
 * system, which is built on the game's runtime, and TearDown drops that system while the base
 * fixture still exists. The test raises a message, a warning and the connection indicator, lets
 * game time pass, draws, and passes the frame to AnyPixelIn.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/render_system.h"
#include "engine/ui/rect_transform.h"
#include "gui/messages/screen_message.h"
#include "gui/mgui.h"
#include "tests/content/in_process_game.h"
#include "tests/engine/render/render_test_support.h"

namespace {

using testing_support::Pixels;

// The toast panel over the first round in a 540 x 960 offscreen window.
class ToastRenderingTest : public content_test::GameTest {
protected:
    void SetUp() override {
        // The last argument 0 keeps a value already present in the environment, so a caller can
        // choose another driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        game_ = &NewRun();
        engine::render::RenderOptions options;
        options.window.vsync = false;
        system_ = std::make_unique<engine::render::RenderSystem>(game_->Rt(), options);
        testing_support::KeepGlDriverLoaded();
    }
    void TearDown() override { system_.reset(); }

    // Whether a pixel inside `object`'s rectangle on the screen satisfies `wanted`.
    template <class Wanted>
    static bool AnyPixelIn(const Pixels& pixels, const engine::SceneObject& object, Wanted wanted) {
        // Corners 0 and 2 are diagonally opposite and give the smallest and largest screen
        // coordinates. Both loops start one past the truncated low edge and stop before the
        // truncated high edge, so border pixels shared with a neighbour don't count: x from 10.4
        // to 14.7 scans 11, 12 and 13. A rectangle too thin to have such an interior gives false.
        const auto corners = engine::ui::AsRect(&object.GetTransform())->WorldCorners();
        const glm::vec2 low = engine::ui::WorldToScreenPoint(corners[0]);
        const glm::vec2 high = engine::ui::WorldToScreenPoint(corners[2]);
        for (int y = static_cast<int>(low.y) + 1; y < static_cast<int>(high.y); ++y) {
            for (int x = static_cast<int>(low.x) + 1; x < static_cast<int>(high.x); ++x) {
                if (wanted(pixels.AtScreenPoint(x, y))) {
                    return true;
                }
            }
        }
        return false;
    }

    content_test::InProcessGame* game_ = nullptr;
    std::unique_ptr<engine::render::RenderSystem> system_;
};

// A message, a warning and the connection indicator: the warning's text is drawn yellow in its
// line, the message's white, and the indicator's radio lights green once it has faded in.
TEST_F(ToastRenderingTest, LinesAndTheIndicatorAreDrawnInTheirColours) {
    if (system_->Headless()) {
        GTEST_SKIP() << "no GL context could be made";
    }
    ASSERT_TRUE(game_->RunToFirstRound());
    auto& gui = *game_->Manager<Vessmark::Gui::MGui>();
    gui.ShowMessage("PROGRESS SAVED");
    gui.ShowWarning("SLOW CONNECTION", 0.0f);
    gui.ShowConnection(true, "CONNECTING");
    game_->RunSeconds(1.3);

    auto* panel = gui.TryGet<Vessmark::Gui::ScreenMessage>();
    ASSERT_NE(panel, nullptr);
    engine::SceneObject& list = panel->_layoutRoot->Owner();
    // The indicator is no line of this list, so three calls give two children. Child(0) and
    // Child(1) below rely on this count.
    ASSERT_EQ(list.ChildCount(), 2u);
    system_->DrawFrame();
    const Pixels pixels{540, 960, system_->ReadFrame()};
    EXPECT_TRUE(AnyPixelIn(pixels, list.Child(0), [](glm::ivec4 p) {
        return p.r > 200 && p.g > 200 && p.b > 200;
    })) << "white text in the message line";
    // Low blue is what tells yellow from white: a pixel of 255, 255, 255 passes the white check
    // above but fails this one.
    EXPECT_TRUE(AnyPixelIn(pixels, list.Child(1), [](glm::ivec4 p) {
        return p.r > 200 && p.g > 180 && p.b < 90;
    })) << "yellow text in the warning line";
    EXPECT_FALSE(AnyPixelIn(pixels, list.Child(0), [](glm::ivec4 p) {
        return p.r > 200 && p.g > 180 && p.b < 90;
    })) << "no yellow in the message line";
    engine::SceneObject* radio = nullptr;
    // The indicator is a direct child of the panel and is found by name, with its radio two levels
    // further down.
    for (engine::SceneObject* child : panel->Owner().Children()) {
        if (child->Name() == "Connection") {
            radio = &child->Child(0).Child(0);
        }
    }
    ASSERT_NE(radio, nullptr);
    EXPECT_TRUE(AnyPixelIn(pixels, *radio, [](glm::ivec4 p) { return p.g > 200 && p.r < 180; }))
        << "the radio lit";
}

}  // namespace
