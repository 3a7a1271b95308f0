#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/signal.h"
#include "engine/graphics/graphics.h"
#include "engine/input/portrait_frame.h"
#include "engine/render/render_stats.h"
#include "engine/render/window.h"

namespace engine {
class Runtime;
}

namespace engine::render {

class GlParticleRenderer;
class GlSceneRenderer;
class GlUiRenderer;

// What a screenshot captures: the game's portrait frame, or the whole window with its bars.
enum class ScreenshotArea { Frame, Window };

struct RenderOptions {
    // No window and no drawing: the scene data is kept, nothing is shown.
    bool headless = false;
    WindowOptions window;
    // Where the text fonts are looked for first; the system's font folder after it.
    std::filesystem::path fontDirectory;
};

// The game on screen: opens the window (unless headless), draws the scene and then the UI in the
// frame's render phase, after the late update and the layout, then shows the frame. In any window
// the game keeps its portrait frame (input::PortraitFrame of the drawable), with plain bars around
// it: the input::Screen is that frame, pointer positions are mapped into it, and screenshots
// capture it. The window's title shows the frames per second and the frame time, renewed twice a
// second. When no window can be opened it says why and carries on headless. Lives inside the
// Runtime's lifetime; one per Runtime.
class RenderSystem final : public ScreenCapturer {
public:
    RenderSystem(Runtime& runtime, RenderOptions options);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    bool Headless() const { return window_ == nullptr; }
    // The game's frame: its size is the screen's.
    glm::ivec2 ScreenSize() const { return frame_.size; }
    input::PixelRect Frame() const { return frame_; }
    // What drawing the last frame asked of GL (scene and UI).
    RenderStats LastFrameStats() const { return stats_; }

    // Feeds the window's events to the Runtime's input::Input (see Window::PumpEvents); false
    // once the window has been asked to close. Headless there are none, and it is always true.
    bool PumpEvents();

    // Saves the next drawn frame as a PNG at `path`; a log line reports the outcome. Headless,
    // an error line says there is nothing to capture.
    void RequestScreenshot(std::filesystem::path path, ScreenshotArea area = ScreenshotArea::Frame);
    // The game's frame, with the outcome given to `done` (Graphics::CaptureScreenshot) instead of
    // logged.
    void Capture(std::filesystem::path path, CaptureDone done) override;

    // The parts of the render phase, for measuring them: draw every camera and the UI, then show
    // the frame.
    void DrawFrame();
    void PresentFrame();
    // The window's title as last set; empty headless.
    std::string WindowTitle() const;
    // Returns once the drawing asked for so far has reached the pixels.
    void WaitForGpu();
    // The drawn game frame's pixels (the bars left out), top row first, 8-bit RGBA with the alpha
    // opaque, as the window shows them; empty headless.
    std::vector<unsigned char> ReadFrame() const;

private:
    void RenderPhase();
    void UpdateScreenSize();
    void CountFrame();

    Runtime& runtime_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlSceneRenderer> renderer_;
    std::unique_ptr<GlParticleRenderer> particles_;
    std::unique_ptr<GlUiRenderer> ui_;
    glm::ivec2 drawableSize_;
    input::PixelRect frame_;
    RenderStats stats_;
    std::string title_;
    // Real time since start-up when the frames of the title's rate began to be counted.
    double rateSince_;
    int ratedFrames_ = 0;
    struct ScreenshotRequest {
        std::filesystem::path path;
        ScreenshotArea area;
        // Told the outcome; without it the outcome is logged.
        CaptureDone done;
    };
    std::vector<ScreenshotRequest> screenshots_;
    ScopedConnection renderPhase_;
    // The FramePacing version whose vertical sync the window has; 0 keeps the window's option.
    unsigned pacingVersion_ = 0;
};

}  // namespace engine::render
