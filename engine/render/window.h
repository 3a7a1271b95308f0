#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class Logger;
namespace input {
class Input;
}
}  // namespace engine

namespace engine::render {

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "merge-battle";
    // Wait for the display's refresh on each swap.
    bool vsync = true;
};

// A resizable desktop window with an OpenGL 3.3 core context, current on the calling thread.
// The video driver is the one SDL_VIDEODRIVER names; without it, X11 where DISPLAY is set,
// else Wayland where WAYLAND_DISPLAY is set.
class Window {
public:
    // Null, after an error line saying why, when there is no display or no GL context.
    static std::unique_ptr<Window> Open(const WindowOptions& options, Logger& log);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void MakeCurrent();
    // The size in pixels of what is drawn, which may differ from the window's size on screen.
    glm::ivec2 DrawableSize() const;
    void Swap();
    // Display refreshes each Swap waits for; 0 waits for none.
    void SetSwapInterval(int interval);
    // Feeds the pending events to `input`, the path a headless script feeds too. The mouse acts
    // as a single finger: the left button puts it down, moving with the button held drags it,
    // releasing lifts it; positions become pixels from the bottom-left of the game's portrait
    // frame (input::PortraitFrame of the drawable), and a press on the bars around it is ignored.
    // When the frame moves under a held finger (a resize, fullscreen), the finger is lifted where
    // it was and the button must be pressed again.
    // Escape is the back key, Return the developer screenshot key and Space the pause key; F11
    // switches between fullscreen and a window. False once the window has been asked to close.
    bool PumpEvents(input::Input& input);
    std::string DriverName() const;
    void SetTitle(const std::string& title);
    std::string Title() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
