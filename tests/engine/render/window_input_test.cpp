#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/input/input.h"
#include "tests/engine/render/render_test_support.h"

namespace {

using engine::input::Key;
using ::testing::ElementsAre;

using WindowInputTest = testing_support::RenderFixture;

// SDL copies the event into its queue, so a local one will do. Here y counts down from the top of
// the window, as SDL has it.
void PushButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void PushMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

void PushKey(Uint32 type, SDL_Keycode key, int repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = static_cast<Uint8>(repeat);
    SDL_PushEvent(&event);
}

std::vector<std::string> Journal(const engine::input::Input& input) {
    std::vector<std::string> journal;
    for (const engine::input::PointerEvent& event : input.FramePointerEvents()) {
        const char* action = event.action == engine::input::PointerAction::Down   ? "down"
                             : event.action == engine::input::PointerAction::Move ? "move"
                                                                                  : "up";
        journal.push_back(fmt::format("{} {},{}", action, event.position.x, event.position.y));
    }
    return journal;
}

// The mouse is one finger: it moves only while down, other buttons and a second press do
// nothing, and positions are screen points from the bottom-left. The window feeds the same
// input service a headless script does.
TEST_F(WindowInputTest, MouseActsAsASingleTouchAndKeysAsBackAndScreenshot) {
    SKIP_WITHOUT_GL();
    auto& input = Rt().Service<engine::input::Input>();
    // Clears out whatever SDL queued while the window opened, so that the journal below holds the
    // test's own events only.
    System().PumpEvents();
    Step();

    PushMotion(5, 5);
    PushButton(SDL_MOUSEBUTTONDOWN, 100, 200);
    PushButton(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_RIGHT);
    PushButton(SDL_MOUSEBUTTONDOWN, 101, 201);
    PushMotion(110, 260);
    PushButton(SDL_MOUSEBUTTONUP, 120, 300);
    PushMotion(130, 300);
    PushButton(SDL_MOUSEBUTTONUP, 120, 300);
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE, 1);
    PushKey(SDL_KEYDOWN, SDLK_a);
    EXPECT_TRUE(System().PumpEvents());
    Step();
    // Heights are turned over in the 960-pixel window: 960 - 200 = 760, 960 - 260 = 700 and 960 -
    // 300 = 660.
    EXPECT_THAT(Journal(input), ElementsAre("down 100,760", "move 110,700", "up 120,660"));
    EXPECT_TRUE(input.KeyDown(Key::Back));
    EXPECT_FALSE(input.KeyDown(Key::Screenshot));

    PushKey(SDL_KEYUP, SDLK_ESCAPE);
    PushKey(SDL_KEYDOWN, SDLK_RETURN);
    System().PumpEvents();
    Step();
    EXPECT_FALSE(input.KeyHeld(Key::Back));
    EXPECT_TRUE(input.KeyDown(Key::Screenshot));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(System().PumpEvents());
}

// The title shows the frame rate and the frame time over the last half second of real time,
// renewed twice a second. Frame times that are powers of two add up exactly.
TEST_F(WindowInputTest, TheTitleShowsTheFrameRateTwiceASecond) {
    SKIP_WITHOUT_GL();
    struct Case {
        int framesPerSecond;
        const char* title;
    };
    for (const Case c : {Case{64, "merge-battle - 64 fps, 15.6 ms a frame"},
                         Case{16, "merge-battle - 16 fps, 62.5 ms a frame"}}) {
        const std::string before = System().WindowTitle();
        const int halfSecond = c.framesPerSecond / 2;
        // Each step moves real time on by its length too.
        const float frameSeconds = 1.0f / static_cast<float>(c.framesPerSecond);
        for (int frame = 1; frame < halfSecond; ++frame) {
            Step(frameSeconds);
        }
        EXPECT_EQ(System().WindowTitle(), before) << "before half a second";
        Step(frameSeconds);
        EXPECT_EQ(System().WindowTitle(), c.title);
    }
}

using HeadlessRenderTest = testing_support::RuntimeFixture;

// Needs no GL, so it is not skipped. The screenshot request ends in one logged error, and
// ReadFrame gives an empty frame.
TEST_F(HeadlessRenderTest, HeadlessMakesNoWindowAndRefusesScreenshots) {
    engine::render::RenderOptions options;
    options.headless = true;
    engine::render::RenderSystem system(Rt(), options);
    EXPECT_TRUE(system.Headless());
    EXPECT_TRUE(system.PumpEvents());
    system.RequestScreenshot("shot.png");
    Step();
    EXPECT_TRUE(system.ReadFrame().empty());
    EXPECT_EQ(CountLogged(engine::LogType::Error, "nothing is drawn headless"), 1);
}

}  // namespace
