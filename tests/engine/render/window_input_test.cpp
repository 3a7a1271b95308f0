#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/render/window_input.h"
#include "tests/engine/render/render_test_support.h"

namespace {

using engine::render::WindowKey;
using ::testing::ElementsAre;

class RecordingInput final : public engine::render::WindowInput {
public:
    void PointerDown(glm::vec2 p) override { Record("down", p); }
    void PointerMove(glm::vec2 p) override { Record("move", p); }
    void PointerUp(glm::vec2 p) override { Record("up", p); }
    void KeyDown(WindowKey key) override {
        journal.push_back(key == WindowKey::Back ? "back" : "screenshot");
    }
    std::vector<std::string> journal;

private:
    void Record(const char* what, glm::vec2 p) {
        journal.push_back(fmt::format("{} {},{}", what, p.x, p.y));
    }
};

using WindowInputTest = testing_support::RenderFixture;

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

void PushKey(SDL_Keycode key, int repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = static_cast<Uint8>(repeat);
    SDL_PushEvent(&event);
}

// The mouse is one finger: it moves only while down, other buttons and a second press do
// nothing, and positions are screen points from the bottom-left.
TEST_F(WindowInputTest, MouseActsAsASingleTouchAndKeysAsBackAndScreenshot) {
    SKIP_WITHOUT_GL();
    RecordingInput input;
    System().PumpEvents(input);
    input.journal.clear();

    PushMotion(5, 5);
    PushButton(SDL_MOUSEBUTTONDOWN, 100, 200);
    PushButton(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_RIGHT);
    PushButton(SDL_MOUSEBUTTONDOWN, 101, 201);
    PushMotion(110, 260);
    PushButton(SDL_MOUSEBUTTONUP, 120, 300);
    PushMotion(130, 300);
    PushButton(SDL_MOUSEBUTTONUP, 120, 300);
    PushKey(SDLK_ESCAPE);
    PushKey(SDLK_ESCAPE, 1);
    PushKey(SDLK_RETURN);
    PushKey(SDLK_a);
    EXPECT_TRUE(System().PumpEvents(input));
    EXPECT_THAT(input.journal,
                ElementsAre("down 100,760", "move 110,700", "up 120,660", "back", "screenshot"));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(System().PumpEvents(input));
}

using HeadlessRenderTest = testing_support::RuntimeFixture;

TEST_F(HeadlessRenderTest, HeadlessMakesNoWindowAndRefusesScreenshots) {
    engine::render::RenderOptions options;
    options.headless = true;
    engine::render::RenderSystem system(Rt(), options);
    EXPECT_TRUE(system.Headless());
    RecordingInput input;
    EXPECT_TRUE(system.PumpEvents(input));
    system.RequestScreenshot("shot.png");
    Step();
    EXPECT_TRUE(system.ReadFrame().empty());
    EXPECT_EQ(CountLogged(engine::LogType::Error, "nothing is drawn headless"), 1);
}

}  // namespace
