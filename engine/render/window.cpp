/*
 * Opens an SDL window with a GL context and turns SDL's events into the game's single-finger,
 * scroll and key input. Open builds the parts in order, video subsystem, window, context, and
 * returns null if one fails. PumpEvents drains the event queue and feeds input::Input, converting
 * positions through the helpers in Impl, which ask SDL for the current sizes on each call. The
 * pointer state in Impl lasts between calls, so a press can be ended later even if its release
 * never arrives.
 */
#include "engine/render/window.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include <epoxy/gl.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/portrait_frame.h"
#include "engine/render/sdl_handles.h"

namespace engine::render {

// The order of the first three members matters: they are destroyed in reverse, so the context goes
// before its window and the window before the video subsystem.
struct Window::Impl {
    SdlVideo video;
    SdlWindowPtr window;
    SdlGlContextPtr context;
    // True between a fed press and its release. A press is fed only while this is false, and it is
    // cleared before each FeedPointerUp, so the two strictly alternate.
    bool pointerDown = false;
    // The position last fed by a press or a move, used to lift the finger when no release event
    // gives one.
    glm::vec2 lastPointer{0.0f};
    // The frame the finger's positions were mapped into.
    input::PixelRect pointerFrame;
    bool closeRequested = false;

    // Events come in window points from the top-left; screen points are drawable pixels from
    // the bottom-left of the portrait frame.
    glm::vec2 ToDrawable(int x, int y) const {
        // With a window of 540 x 960 points and a drawable of 1080 x 1920 pixels both scales are
        // 2, so the event point (100, 200) becomes (200, 1920 - 400) = (200, 1520). The sizes are
        // held to at least 1 so that a zero-sized window can't cause a division by zero.
        int windowWidth = 1;
        int windowHeight = 1;
        SDL_GetWindowSize(window.get(), &windowWidth, &windowHeight);
        int drawableWidth = 1;
        int drawableHeight = 1;
        SDL_GL_GetDrawableSize(window.get(), &drawableWidth, &drawableHeight);
        const float scaleX =
            static_cast<float>(drawableWidth) / static_cast<float>(std::max(windowWidth, 1));
        const float scaleY =
            static_cast<float>(drawableHeight) / static_cast<float>(std::max(windowHeight, 1));
        return {static_cast<float>(x) * scaleX,
                static_cast<float>(drawableHeight) - static_cast<float>(y) * scaleY};
    }
    input::PixelRect Frame() const {
        glm::ivec2 drawable(1);
        SDL_GL_GetDrawableSize(window.get(), &drawable.x, &drawable.y);
        return input::PortraitFrame(drawable);
    }
    // Moves the origin to the frame's corner: with the frame at (300, 0), drawable point (500, 40)
    // becomes (200, 40). Nothing is clamped, so points on the bars come out negative or beyond the
    // frame's size.
    glm::vec2 ToScreen(int x, int y) const {
        return ToDrawable(x, y) - glm::vec2(Frame().position);
    }
    bool OnFrame(int x, int y) const { return Frame().Contains(ToDrawable(x, y)); }
    void ToggleFullscreen() {
        const bool fullscreen =
            (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
};

namespace {

// The driver to ask SDL for, or null when there is nothing to show a window on.
const char* ChooseVideoDriver() {
    // A variable set to an empty string counts as unset. When DISPLAY and WAYLAND_DISPLAY are both
    // set, X11 wins.
    if (const char* named = std::getenv("SDL_VIDEODRIVER"); named != nullptr && *named != '\0') {
        return named;
    }
    if (const char* display = std::getenv("DISPLAY"); display != nullptr && *display != '\0') {
        return "x11";
    }
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland != nullptr && *wayland) {
        return "wayland";
    }
    return nullptr;
}

// Keys without a game meaning give nullopt, which PumpEvents skips. F11 is not listed because
// PumpEvents handles it itself.
std::optional<input::Key> GameKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return input::Key::Back;
        case SDLK_RETURN:
            return input::Key::Screenshot;
        case SDLK_SPACE:
            return input::Key::Pause;
        default:
            return std::nullopt;
    }
}

}  // namespace

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defaulted here rather than in the header because deleting impl_ needs the complete Impl.
Window::~Window() = default;

// Each early return after Impl is made releases whatever was already created, through its owning
// handles.
std::unique_ptr<Window> Window::Open(const WindowOptions& options, Logger& log) {
    const char* driver = ChooseVideoDriver();
    if (driver == nullptr) {
        log.Error(
            "Window: no display (DISPLAY and WAYLAND_DISPLAY are unset; SDL_VIDEODRIVER=offscreen "
            "draws without one)");
        return nullptr;
    }
    if (options.width < 1 || options.height < 1) {
        log.Error(fmt::format("Window: size {} x {} refused", options.width, options.height));
        return nullptr;
    }
    // Hints have to be in place before Impl is constructed, since its SdlVideo member starts the
    // video subsystem.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    // A finger on a touch screen arrives as mouse events too, so one path serves both.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    auto impl = std::make_unique<Impl>();
    if (!impl->video.Ok()) {
        log.Error(fmt::format("Window: video driver \"{}\" failed: {}", driver, SDL_GetError()));
        return nullptr;
    }
    // SDL reads these attributes while creating the window and the context, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    impl->window.reset(SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
        options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!impl->window) {
        log.Error(fmt::format("Window: could not be made: {}", SDL_GetError()));
        return nullptr;
    }
    // Creating the context also makes it current, which the swap interval and glGetString below
    // depend on.
    impl->context.reset(SDL_GL_CreateContext(impl->window.get()));
    if (!impl->context) {
        log.Error(fmt::format("Window: no OpenGL 3.3 context: {}", SDL_GetError()));
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    log.Log(fmt::format("Window: {} x {} on \"{}\", {}", options.width, options.height, driver,
                        reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
    // The constructor is private, so std::make_unique can't call it.
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(impl_->window.get(), impl_->context.get());
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size(1);
    SDL_GL_GetDrawableSize(impl_->window.get(), &size.x, &size.y);
    return size;
}

void Window::SetSwapInterval(int interval) {
    SDL_GL_SetSwapInterval(interval);
}

void Window::Swap() {
    SDL_GL_SwapWindow(impl_->window.get());
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(impl_->window.get(), title.c_str());
}

std::string Window::Title() const {
    return SDL_GetWindowTitle(impl_->window.get());
}

std::string Window::DriverName() const {
    const char* name = SDL_GetCurrentVideoDriver();
    // SDL returns null while no video driver is running, and a std::string must not be built from
    // null.
    return name ? name : "";
}

// Handles all events waiting in SDL's queue before it returns. closeRequested is never reset, so
// once closing was asked for, later calls return false too.
bool Window::PumpEvents(input::Input& input) {
    // A resize (or fullscreen switch) under a held finger moves the game's frame: the finger is
    // lifted where it was, in the frame it was pressed in, so that the gesture ends as the player
    // saw it (a dragged item is dropped or returns) instead of jumping between two layouts.
    if (impl_->pointerDown && impl_->Frame() != impl_->pointerFrame) {
        impl_->pointerDown = false;
        input.FeedPointerUp(impl_->lastPointer);
    }
    SDL_Event event;
    // SDL has one event queue for the whole process, so window events are matched by id.
    const Uint32 ownId = SDL_GetWindowID(impl_->window.get());
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                impl_->closeRequested = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.windowID != ownId) {
                    break;
                }
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    impl_->closeRequested = true;
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && impl_->pointerDown) {
                    // The release would go to another window: lift the finger where it was.
                    impl_->pointerDown = false;
                    input.FeedPointerUp(impl_->lastPointer);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // A press on the bars around the frame touches nothing.
                if (event.button.button == SDL_BUTTON_LEFT && !impl_->pointerDown &&
                    impl_->OnFrame(event.button.x, event.button.y)) {
                    impl_->pointerDown = true;
                    // Kept so that the check at the top of the next PumpEvents can tell whether
                    // the frame has changed during the press.
                    impl_->pointerFrame = impl_->Frame();
                    impl_->lastPointer = impl_->ToScreen(event.button.x, event.button.y);
                    input.FeedPointerDown(impl_->lastPointer);
                }
                break;
            case SDL_MOUSEMOTION:
                // Motion without a press is dropped, so the game sees no hovering. A drag may
                // leave the frame and is still followed.
                if (impl_->pointerDown) {
                    impl_->lastPointer = impl_->ToScreen(event.motion.x, event.motion.y);
                    input.FeedPointerMove(impl_->lastPointer);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && impl_->pointerDown) {
                    impl_->pointerDown = false;
                    // Fed wherever the button comes up, even on the bars, so that a press which
                    // began on the frame gets its release.
                    input.FeedPointerUp(impl_->ToScreen(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEWHEEL: {
                int x = 0;
                int y = 0;
                // The scroll position comes from SDL's mouse state. Unlike a press, a scroll over
                // the bars is not filtered out and is fed with a position outside the frame.
                SDL_GetMouseState(&x, &y);
                // SDL reports opposite signs when the system's scroll direction is flipped;
                // multiplying by -1 undoes that, so a flipped y of 1 is fed as -1.
                const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                input.FeedScroll(impl_->ToScreen(x, y),
                                 glm::vec2(static_cast<float>(event.wheel.x),
                                           static_cast<float>(event.wheel.y)) *
                                     flip);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (event.key.keysym.sym == SDLK_F11) {
                    // Key repeats are ignored, or holding F11 would keep switching back and forth.
                    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
                        impl_->ToggleFullscreen();
                    }
                    break;
                }
                const std::optional<input::Key> key = GameKey(event.key.keysym.sym);
                // Dropping repeats gives the game one key-down however long the key is held.
                if (!key || event.key.repeat != 0) {
                    break;
                }
                if (event.type == SDL_KEYDOWN) {
                    input.FeedKeyDown(*key);
                } else {
                    input.FeedKeyUp(*key);
                }
                break;
            }
            default:
                break;
        }
    }
    return !impl_->closeRequested;
}

}  // namespace engine::render
