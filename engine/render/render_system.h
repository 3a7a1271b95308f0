#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/signal.h"
#include "engine/render/window.h"

namespace engine {
class Runtime;
}

namespace engine::render {

class GlParticleRenderer;
class GlSceneRenderer;
class GlUiRenderer;

struct RenderOptions {
    // No window and no drawing: the scene data is kept, nothing is shown.
    bool headless = false;
    WindowOptions window;
};

// The game on screen: opens the window (unless headless), draws the scene and then the UI in the
// frame's render phase, after the late update and the layout, then shows the frame. The
// input::Screen follows the window's size. When no window can be opened it says why and carries on
// headless. Lives inside the Runtime's lifetime; one per Runtime.
class RenderSystem {
public:
    RenderSystem(Runtime& runtime, RenderOptions options);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    bool Headless() const { return window_ == nullptr; }
    glm::ivec2 ScreenSize() const { return screenSize_; }

    // Feeds the window's events to the Runtime's input::Input (see Window::PumpEvents); false
    // once the window has been asked to close. Headless there are none, and it is always true.
    bool PumpEvents();

    // Saves the next drawn frame as a PNG at `path`; a log line reports the outcome. Headless,
    // an error line says there is nothing to capture.
    void RequestScreenshot(std::filesystem::path path);

    // The parts of the render phase, for measuring them: draw every camera and the UI, then show
    // the frame.
    void DrawFrame();
    void PresentFrame();
    // Returns once the drawing asked for so far has reached the pixels.
    void WaitForGpu();
    // The drawn frame's pixels, top row first, 8-bit RGBA with the alpha opaque, as the window
    // shows them; empty headless.
    std::vector<unsigned char> ReadFrame() const;

private:
    void RenderPhase();
    void UpdateScreenSize();

    Runtime& runtime_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlSceneRenderer> renderer_;
    std::unique_ptr<GlParticleRenderer> particles_;
    std::unique_ptr<GlUiRenderer> ui_;
    glm::ivec2 screenSize_;
    std::vector<std::filesystem::path> screenshots_;
    ScopedConnection renderPhase_;
};

}  // namespace engine::render
