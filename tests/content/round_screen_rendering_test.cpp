#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include "app/levels/c_level_data.h"
#include "app/levels/m_world.h"
#include "app/look/color_schemes_config.h"
#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "gameplay/battle/c_battle_container.h"
#include "gameplay/battle/c_recruit.h"
#include "gameplay/grid/c_battle_grid.h"
#include "gameplay/grid/c_cell.h"
#include "gameplay/grid/c_item.h"
#include "gameplay/presentation/c_health_bar_view.h"
#include "gameplay/screens/game_screen.h"
#include "gui/mgui.h"
#include "gui/static_canvas.h"
#include "tests/content/in_process_game.h"
#include "tests/engine/render/render_test_support.h"

namespace {

using testing_support::Pixels;

// The game started in-process with a window (540 x 960 unless a test opens another) under the
// offscreen video driver, run until the first round shows, then drawn once more and read back.
class RoundScreenRenderingTest : public content_test::GameTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        OpenWindow(540, 960);
    }
    void TearDown() override { system_.reset(); }

    // A new run of the game (on the same data folder) with a window of this size.
    void OpenWindow(int width, int height) {
        system_.reset();
        game_ = &NewRun();
        engine::render::RenderOptions options;
        options.window.vsync = false;
        options.window.width = width;
        options.window.height = height;
        system_ = std::make_unique<engine::render::RenderSystem>(game_->Rt(), options);
        testing_support::KeepGlDriverLoaded();
    }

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

    CBattleContainer& Container() const {
        return *game_->Manager<MWorld>()->CurrentLevel.Value()->battleContainer;
    }
    // Where a world point shows in the window, through the main camera.
    glm::ivec2 OnScreen(glm::vec3 world) const {
        const glm::vec3 screen =
            game_->Rt().Service<engine::Cameras>().Main()->WorldToScreenPoint(world);
        return {static_cast<int>(screen.x), static_cast<int>(screen.y)};
    }
    // Whether a pixel of exactly `colour` lies within `radius` pixels of `at`.
    static bool FindsColour(const Pixels& pixels, glm::ivec2 at, glm::ivec3 colour, int radius) {
        for (int y = at.y - radius; y <= at.y + radius; ++y) {
            for (int x = at.x - radius; x <= at.x + radius; ++x) {
                if (x < 0 || y < 0 || x >= pixels.width || y >= pixels.height) {
                    continue;
                }
                const glm::ivec4 p = pixels.AtScreenPoint(x, y);
                if (p.r == colour.r && p.g == colour.g && p.b == colour.b) {
                    return true;
                }
            }
        }
        return false;
    }

    content_test::InProcessGame* game_ = nullptr;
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

    // The Fight button's face, away from its label, has the button's red, lighter towards the
    // bottom as the buy buttons' faces are.
    glm::ivec4 lower;
    for (const glm::ivec2 at : {CanvasPoint(430, 130), CanvasPoint(660, 250)}) {
        const glm::ivec4 p = pixels.AtScreenPoint(at.x, at.y);
        EXPECT_GE(p.r, 190) << at.x << "," << at.y;
        EXPECT_NEAR(p.g, p.r * 0.2326, 6) << at.x << "," << at.y;
        EXPECT_NEAR(p.b, p.r * 0.2558, 6) << at.x << "," << at.y;
        lower = at.y < CanvasPoint(0, 200).y ? p : lower;
    }
    EXPECT_GT(lower.g, pixels.AtScreenPoint(CanvasPoint(660, 250).x, CanvasPoint(660, 250).y).g);
    // Its rim is darker than its face, as the buy buttons' rims are (left of the tutorial's
    // finger, which points at the button in a new player's first round).
    const glm::ivec4 rim = pixels.AtScreenPoint(CanvasPoint(440, 95).x, CanvasPoint(440, 95).y);
    EXPECT_LT(rim.r, 200);
    EXPECT_GT(rim.r, rim.g * 2);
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

    // Above the grid the battle's ground is drawn in perspective up to the top of the screen,
    // where the camera looks down too steeply to see the horizon: grass green just above the grid,
    // and at the top (fogged by the level's colour scheme, a little more at the sides, which are
    // farther) one colour from edge to edge, so no edge of the ground anywhere.
    const glm::ivec4 grass = pixels.AtScreenPoint(270, CanvasPoint(0, 1040).y);
    EXPECT_GT(grass.g, grass.r + 20);
    EXPECT_GT(grass.g, grass.b + 20);
    const int top = CanvasPoint(0, 1900).y;
    const glm::ivec4 middle = pixels.AtScreenPoint(270, top);
    for (const int x : {2, 135, 405, 537}) {
        const glm::ivec4 side = pixels.AtScreenPoint(x, top);
        EXPECT_NEAR(side.r, middle.r, 16) << x;
        EXPECT_NEAR(side.g, middle.g, 16) << x;
        EXPECT_NEAR(side.b, middle.b, 16) << x;
    }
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

// Mouse events in window points from the top-left, as the window system sends them.
void PushButton(Uint32 type, glm::ivec2 at) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = at.x;
    event.button.y = at.y;
    SDL_PushEvent(&event);
}

void PushMotion(glm::ivec2 at) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = at.x;
    event.motion.y = at.y;
    SDL_PushEvent(&event);
}

class WindowSizeTest : public RoundScreenRenderingTest {
protected:
    GameScreen* Screen() const {
        auto* gui = game_->Manager<Vessmark::Gui::MGui>();
        return gui ? dynamic_cast<GameScreen*>(
                         gui->TryGet(Vessmark::Gui::GuiType::Of<GameScreen>()))
                   : nullptr;
    }
    // The centre of a UI rectangle in screen pixels (from the frame's lower-left corner).
    static glm::vec2 ScreenCentre(const engine::ui::RectTransform& rect) {
        return glm::vec2(rect.LocalToWorldMatrix() * glm::vec4(rect.GetRect().Center(), 0, 1));
    }
    // A screen point as a window point: the frame's offset added, y turned to count from the top.
    glm::ivec2 WindowPoint(glm::vec2 screen) const {
        const engine::input::PixelRect frame = system_->Frame();
        const glm::vec2 drawable = screen + glm::vec2(frame.position);
        const int windowHeight = frame.size.y + 2 * frame.position.y;
        return {static_cast<int>(std::lround(drawable.x)),
                windowHeight - static_cast<int>(std::lround(drawable.y))};
    }
    struct TapOutcome {
        bool touched;
        bool fightClicked;
    };
    // Presses and releases at a window point: whether the game was touched at all, and whether
    // the Fight button was clicked.
    TapOutcome Tap(glm::ivec2 at) {
        int clicks = 0;
        auto subscription =
            game_->Game().FightButtonClicked.Subscribe([&clicks](auto) { ++clicks; });
        PushButton(SDL_MOUSEBUTTONDOWN, at);
        PushButton(SDL_MOUSEBUTTONUP, at);
        system_->PumpEvents();
        game_->Step();
        const bool touched =
            !game_->Rt().Service<engine::input::Input>().FramePointerEvents().empty();
        game_->Step();
        subscription.Dispose();
        return {touched, clicks > 0};
    }
};

// In any window the game keeps its portrait frame: the largest 9:16 rectangle, centred, is the
// screen the game sees, the root canvas scales to its width, and the Fight button is where the
// frame puts it: a press there clicks it, a press on the bar beside it hits nothing.
TEST_F(WindowSizeTest, ThePortraitFrameIsCentredAndTakesThePointerInEveryWindow) {
    struct Case {
        int width, height;
        glm::ivec2 framePosition, frameSize;
        // A window point on a bar level with the Fight button, or none.
        bool bars;
    };
    const Case cases[] = {
        {540, 960, {0, 0}, {540, 960}, false},      {720, 1280, {0, 0}, {720, 1280}, false},
        {960, 540, {328, 0}, {303, 540}, true},     {400, 960, {0, 124}, {400, 711}, true},
        {1080, 2340, {0, 210}, {1080, 1920}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        OpenWindow(c.width, c.height);
        if (system_->Headless()) {
            GTEST_SKIP() << "no GL context could be made";
        }
        ASSERT_TRUE(game_->RunToFirstRound()) << AppCore::StartupFailure().Value();
        game_->RunSeconds(1.0);
        const engine::input::PixelRect frame = system_->Frame();
        EXPECT_EQ(frame.position, c.framePosition);
        EXPECT_EQ(frame.size, c.frameSize);
        const auto& screen = game_->Rt().Service<engine::input::Screen>();
        EXPECT_EQ(glm::ivec2(screen.Width(), screen.Height()), c.frameSize);
        EXPECT_EQ(screen.SafeArea().size, glm::vec2(c.frameSize));
        auto* canvas = Vessmark::Gui::StaticCanvas::Instance();
        ASSERT_NE(canvas, nullptr);
        EXPECT_NEAR(canvas->CanvasObject()->ScaleFactor(), c.frameSize.x / 1080.0f, 1e-4f);

        GameScreen* gameScreen = Screen();
        ASSERT_NE(gameScreen, nullptr);
        const auto& fight =
            static_cast<const engine::ui::RectTransform&>(gameScreen->fightButton->GetTransform());
        // The button sits in the middle of the frame's width, over the grid's bottom.
        const glm::vec2 centre = ScreenCentre(fight);
        EXPECT_NEAR(centre.x, c.frameSize.x / 2.0f, 1.0f);
        EXPECT_LT(centre.y, c.frameSize.y * 0.15f);
        const glm::ivec2 window = WindowPoint(centre);
        EXPECT_GE(window.x, c.framePosition.x);
        EXPECT_LT(window.x, c.framePosition.x + c.frameSize.x);

        if (c.bars) {
            // Beside the frame, on the Fight button's row; or below it, under the button.
            const glm::ivec2 bar = c.framePosition.x > 0
                                       ? glm::ivec2(c.framePosition.x / 2, window.y)
                                       : glm::ivec2(window.x, c.height - c.framePosition.y / 2);
            const TapOutcome onBar = Tap(bar);
            EXPECT_FALSE(onBar.touched) << "a press on a bar at " << bar.x << "," << bar.y;
            EXPECT_FALSE(onBar.fightClicked);
        }
        const TapOutcome onFight = Tap(window);
        EXPECT_TRUE(onFight.touched);
        EXPECT_TRUE(onFight.fightClicked)
            << "a press on the Fight button at " << window.x << "," << window.y;
    }
}

// A window resized in the middle of a drag: the finger is lifted where it was, in the layout the
// player saw, so the item is dropped or returns to its cell; it is never lost, and the moves and
// release that follow do nothing.
TEST_F(WindowSizeTest, AResizeInTheMiddleOfADragLosesNoItem) {
    if (system_->Headless()) {
        GTEST_SKIP() << "no GL context could be made";
    }
    ASSERT_TRUE(game_->RunToFirstRound()) << AppCore::StartupFailure().Value();
    game_->RunSeconds(1.0);
    GameScreen* gameScreen = Screen();
    ASSERT_NE(gameScreen, nullptr);
    CBattleGrid& grid = *gameScreen->grid;
    auto heldCells = [&grid] {
        std::vector<CCell*> held;
        for (const auto& cell : grid.cells) {
            if (cell && cell->Level.Value() > 0) {
                held.push_back(cell.Get());
            }
        }
        return held;
    };
    struct Case {
        const char* name;
        // Where the finger is when the window changes, from the press.
        glm::ivec2 offset;
        glm::ivec2 newSize;
    };
    const Case cases[] = {
        {"over its own cell, wider", {0, -15}, {960, 540}},
        {"over the next cell, narrower", {-95, 0}, {400, 960}},
        {"over the battle, taller", {0, -200}, {540, 1200}},
    };
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_SetWindowSize(window, 540, 960);
        system_->PumpEvents();
        game_->RunSeconds(0.2);
        ASSERT_EQ(heldCells().size(), 1u);
        CCell* holder = heldCells().front();
        const glm::ivec2 press = WindowPoint(ScreenCentre(*holder->item->tr));
        PushButton(SDL_MOUSEBUTTONDOWN, press);
        system_->PumpEvents();
        game_->Step();
        for (int step = 1; step <= 4; ++step) {
            PushMotion(press + c.offset * step / 4);
            system_->PumpEvents();
            game_->Step();
        }
        ASSERT_TRUE(grid.CurItem) << "the drag has begun";

        SDL_SetWindowSize(window, c.newSize.x, c.newSize.y);
        system_->PumpEvents();
        game_->Step();
        auto& events = game_->Rt().Service<engine::ui::EventSystem>();
        EXPECT_FALSE(events.Dragging()) << "the drag ended with the resize";
        // The button, still held, moves and is released in the new frame: nothing happens.
        PushMotion(press + glm::ivec2(40, 40));
        PushButton(SDL_MOUSEBUTTONUP, press + glm::ivec2(40, 40));
        system_->PumpEvents();
        game_->RunSeconds(0.5);
        EXPECT_FALSE(events.Dragging());
        const std::vector<CCell*> held = heldCells();
        ASSERT_EQ(held.size(), 1u);
        ASSERT_TRUE(held.front()->item);
        // In its cell, where the cell shows it.
        EXPECT_EQ(&held.front()->item->tr->Owner().Parent()->GetTransform(),
                  static_cast<engine::Transform*>(held.front()->container.Get()));
        EXPECT_EQ(held.front()->item->tr->AnchoredPosition(), glm::vec2(0.0f));
    }
}

// The loader's first frame already shows its label, in the middle of the screen.
TEST_F(RoundScreenRenderingTest, TheLoadersFirstFrameShowsItsLabelInTheMiddle) {
    if (system_->Headless()) {
        GTEST_SKIP() << "no GL context could be made";
    }
    ASSERT_TRUE(game_->Start());
    game_->Step();
    const Pixels pixels = DrawAndRead();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const glm::ivec4 p = pixels.AtScreenPoint(x, y);
            if (p.r + p.g + p.b < 300) {
                continue;
            }
            const bool middle = x >= pixels.width / 3 && x < pixels.width * 2 / 3 &&
                                y >= pixels.height / 3 && y < pixels.height * 2 / 3;
            (middle ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

// A landscape window shows the portrait frame between plain black bars, the ground reaching the
// frame's edges with no edge of its own; a screenshot is the frame alone.
TEST_F(RoundScreenRenderingTest, ALandscapeWindowShowsTheFrameBetweenBars) {
    OpenWindow(960, 540);
    if (system_->Headless()) {
        GTEST_SKIP() << "no GL context could be made";
    }
    ASSERT_TRUE(game_->RunToFirstRound()) << AppCore::StartupFailure().Value();
    game_->RunSeconds(1.0);
    const Pixels frame = DrawAndRead();
    ASSERT_EQ(frame.width, 303);
    ASSERT_EQ(frame.height, 540);
    // The ground from the grid up to the top panel, at both edges of the frame.
    for (int y = 300; y < 500; y += 40) {
        for (const int x : {1, 150, 301}) {
            const glm::ivec4 p = frame.AtScreenPoint(x, y);
            EXPECT_GT(p.g, p.r + 20) << x << "," << y;
            EXPECT_GT(p.g, p.b + 20) << x << "," << y;
        }
    }
    // The bars: the whole window read back, black beside the frame.
    std::vector<unsigned char> window(960 * 540 * 4);
    glReadPixels(0, 0, 960, 540, GL_RGBA, GL_UNSIGNED_BYTE, window.data());
    for (const int x : {5, 300, 660, 955}) {
        const std::size_t at = (270u * 960u + static_cast<std::size_t>(x)) * 4u;
        EXPECT_EQ(window[at] + window[at + 1] + window[at + 2], 0) << x;
    }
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

TEST_F(RoundScreenRenderingTest, BeforeFightNoPlayerUnitIsDrawnOverTheGrid) {
    if (system_->Headless()) {
        GTEST_SKIP() << "no GL context could be made";
    }
    ASSERT_TRUE(game_->RunToFirstRound()) << AppCore::StartupFailure().Value();
    game_->RunSeconds(1.0);
    const Pixels pixels = DrawAndRead();
    // The grid's rectangle: 50 to 1030 across, 350 to 930 up the reference canvas. The player's
    // units are blue; the grid shows what stands behind it, so any blue there would be a unit.
    const glm::ivec2 min = CanvasPoint(50, 350);
    const glm::ivec2 max = CanvasPoint(1030, 930);
    int blue = 0;
    for (int y = min.y; y < max.y; ++y) {
        for (int x = min.x; x < max.x; ++x) {
            const glm::ivec4 p = pixels.AtScreenPoint(x, y);
            blue += p.b > p.r + 60 && p.b > p.g + 30 ? 1 : 0;
        }
    }
    EXPECT_EQ(blue, 0);
    // Every player unit, head to feet, stands above the grid's top edge.
    for (const engine::Ref<CRecruit>& unit : Container().monstersList) {
        const glm::vec3 feet = unit->GetTransform().Position();
        EXPECT_GT(OnScreen(feet).y, max.y) << unit->Owner().Name();
        EXPECT_LT(OnScreen(feet + glm::vec3(0, 2, 0)).y, pixels.height) << unit->Owner().Name();
    }
    EXPECT_FALSE(Container().monstersList.Empty());
}

TEST_F(RoundScreenRenderingTest, InTheFightEachUnitShowsItsBarInPureRedOrGreenAboveIt) {
    if (system_->Headless()) {
        GTEST_SKIP() << "no GL context could be made";
    }
    ASSERT_TRUE(game_->RunToFirstRound()) << AppCore::StartupFailure().Value();
    game_->RunSeconds(1.0);
    bool received = false;
    auto watch = Container().WeaponsReceived.Subscribe([&received](auto) { received = true; });
    game_->Game().FightButtonClicked.Execute({});
    ASSERT_TRUE(game_->RunUntil([&received] { return received; }));
    // The bars' fade-in, before the fight starts and anyone is hurt.
    game_->RunSeconds(0.4);
    const Pixels pixels = DrawAndRead();
    const std::pair<const engine::rx::ObservableCollection<engine::Ref<CRecruit>>*, glm::ivec3>
        sides[] = {{&Container().monstersList, {0, 255, 0}},
                   {&Container().enemiesList, {255, 0, 0}}};
    for (const auto& [units, colour] : sides) {
        EXPECT_FALSE(units->Empty());
        for (const engine::Ref<CRecruit>& unit : *units) {
            const glm::vec3 head = unit->healthBar->Owner().GetTransform().Position();
            const glm::ivec2 bar = OnScreen(head);
            EXPECT_TRUE(FindsColour(pixels, bar, colour, 4))
                << unit->Owner().Name() << " at " << bar.x << "," << bar.y;
            EXPECT_GT(bar.y, OnScreen(unit->GetTransform().Position()).y) << "above the unit";
        }
    }
    watch.Dispose();
}

}  // namespace
