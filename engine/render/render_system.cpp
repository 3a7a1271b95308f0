/*
 * Draws each frame in the render phase: scene, particles and UI first, then the queued screenshots
 * are read back, then the window swaps. A null window_ is the one mark of running headless, and
 * the three renderers exist only beside a window, so the drawing and reading methods test window_
 * before using them. UpdateScreenSize keeps drawableSize_, frame_ and the input::Screen in step,
 * both after events and before drawing. With a window, RequestScreenshot and Capture merely queue
 * work for RenderPhase.
 */
#include "engine/render/render_system.h"

#include <fmt/format.h>
#include <malloc.h>

#include <epoxy/gl.h>

#include "engine/camera/cameras.h"
#include "engine/core/frame_pacing.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/gl_particle_renderer.h"
#include "engine/render/gl_scene_renderer.h"
#include "engine/render/gl_ui_renderer.h"
#include "engine/render/png_file.h"

namespace engine::render {

namespace {

// How often the title's frame rate is renewed, in seconds of real time.
constexpr double kRatePeriod = 0.5;

}  // namespace

// drawableSize_ is declared ahead of frame_, so it already holds the requested size when frame_
// copies it. Both are provisional: UpdateScreenSize replaces them before the constructor ends.
RenderSystem::RenderSystem(Runtime& runtime, RenderOptions options)
    : runtime_(runtime),
      drawableSize_(options.window.width, options.window.height),
      frame_{{0, 0}, drawableSize_},
      title_(options.window.title),
      rateSince_(runtime.Clock().RealtimeSinceStartup()) {
    if (!options.headless) {
        window_ = Window::Open(options.window, runtime_.Log());
        if (window_ == nullptr) {
            runtime_.Log().Warning("Renderer: no window, running headless");
        }
    }
    if (window_ != nullptr) {
        // The software rasteriser allocates and frees large vertex buffers on every draw; by
        // default the allocator hands that memory back to the kernel each time and faults it in
        // again, which tripled the frame time of a few hundred primitives.
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        // Made after Window::Open, which leaves its GL context current on this thread.
        renderer_ = std::make_unique<GlSceneRenderer>(runtime_, runtime_.Log());
        particles_ = std::make_unique<GlParticleRenderer>(runtime_, runtime_.Log());
        ui_ = std::make_unique<GlUiRenderer>(runtime_, runtime_.Log(), options.fontDirectory);
        runtime_.Service<Graphics>().SetCapturer(this);
    }
    UpdateScreenSize();
    // Connected last, since the callback uses the members set up above.
    renderPhase_ = runtime_.Phases().Add(FramePhase::Render, [this] { RenderPhase(); });
}

// The phase callback is cut off first so that it can't run on a half-destroyed object. The context
// is then made current and outlives the renderers, because GL objects can only be deleted through
// a live context. The capturer is cleared only when there is a window, the one case in which the
// constructor set it.
RenderSystem::~RenderSystem() {
    renderPhase_.Disconnect();
    if (Graphics* graphics = runtime_.FindService<Graphics>();
        graphics != nullptr && window_ != nullptr) {
        graphics->SetCapturer(nullptr);
    }
    if (window_ != nullptr) {
        window_->MakeCurrent();
    }
    ui_.reset();
    particles_.reset();
    renderer_.reset();
    window_.reset();
}

void RenderSystem::UpdateScreenSize() {
    auto& screen = runtime_.Service<input::Screen>();
    if (window_ != nullptr) {
        drawableSize_ = window_->DrawableSize();
        // Renewed even if only the position changed, as when the bars grow around a frame of the
        // same size; the screen hears of size changes alone.
        frame_ = input::PortraitFrame(drawableSize_);
        // Unchanged sizes keep the screen's version, so nothing derived from it is redone.
        if (screen.Width() != frame_.size.x || screen.Height() != frame_.size.y) {
            screen.SetSize(frame_.size.x, frame_.size.y);
        }
    } else {
        // Headless the screen keeps its size, whatever the window would have had.
        frame_ = {{0, 0}, {screen.Width(), screen.Height()}};
        drawableSize_ = frame_.size;
    }
}

bool RenderSystem::PumpEvents() {
    if (window_ == nullptr) {
        return true;
    }
    const bool open = window_->PumpEvents(runtime_.Service<input::Input>());
    UpdateScreenSize();
    return open;
}

void RenderSystem::RequestScreenshot(std::filesystem::path path, ScreenshotArea area) {
    if (window_ == nullptr) {
        runtime_.Log().Error(
            fmt::format("Screenshot \"{}\" not taken: nothing is drawn headless", path.string()));
        return;
    }
    // The null callback makes RenderPhase log the outcome.
    screenshots_.push_back({std::move(path), area, nullptr});
}

// Headless, `done` runs before this returns; otherwise it runs later, from RenderPhase.
void RenderSystem::Capture(std::filesystem::path path, CaptureDone done) {
    if (window_ == nullptr) {
        if (done) {
            done("nothing is drawn headless");
        }
        return;
    }
    screenshots_.push_back({std::move(path), ScreenshotArea::Frame, std::move(done)});
}

void RenderSystem::DrawFrame() {
    if (window_ == nullptr) {
        return;
    }
    window_->MakeCurrent();
    UpdateScreenSize();
    renderer_->Render(drawableSize_, frame_);
    Camera* main = runtime_.Service<Cameras>().Main();
    particles_->Render(frame_, main);
    ui_->Render(frame_, main);
    stats_ = renderer_->Stats();
    stats_ += ui_->Stats();
}

void RenderSystem::PresentFrame() {
    if (window_ != nullptr) {
        window_->Swap();
        CountFrame();
    }
}

// Averages the title's rate over at least kRatePeriod: 30 frames in 0.5 s give 30 / 0.5 = 60 fps
// and 0.5 * 1000 / 30 = 16.7 ms. The count is raised before the test, so neither division meets a
// zero. Needs a window, which PresentFrame checks.
void RenderSystem::CountFrame() {
    const double now = runtime_.Clock().RealtimeSinceStartup();
    ++ratedFrames_;
    const double seconds = now - rateSince_;
    if (seconds < kRatePeriod) {
        return;
    }
    window_->SetTitle(fmt::format("{} - {:.0f} fps, {:.1f} ms a frame", title_,
                                  ratedFrames_ / seconds, seconds * 1000.0 / ratedFrames_));
    rateSince_ = now;
    ratedFrames_ = 0;
}

std::string RenderSystem::WindowTitle() const {
    return window_ != nullptr ? window_->Title() : std::string();
}

void RenderSystem::WaitForGpu() {
    if (window_ != nullptr) {
        window_->MakeCurrent();
        glFinish();
    }
}

std::vector<unsigned char> RenderSystem::ReadFrame() const {
    if (window_ == nullptr) {
        return {};
    }
    window_->MakeCurrent();
    return renderer_->ReadScreen(frame_);
}

void RenderSystem::RenderPhase() {
    if (window_ == nullptr) {
        return;
    }
    DrawFrame();
    // Read before the swap, after which the back buffer's content is undefined.
    if (!screenshots_.empty()) {
        window_->MakeCurrent();
        // Moved out first: a callback may ask for the next capture.
        const std::vector<ScreenshotRequest> requests = std::move(screenshots_);
        // A moved-from vector has no promised content, so it is emptied explicitly; requests made
        // by the callbacks below wait for the next render phase.
        screenshots_.clear();
        for (const auto& [path, area, done] : requests) {
            const input::PixelRect rect =
                area == ScreenshotArea::Frame ? frame_ : input::PixelRect{{0, 0}, drawableSize_};
            const std::string failure =
                WritePng(path, rect.size.x, rect.size.y, renderer_->ReadScreen(rect));
            if (done) {
                done(failure);
            } else if (failure.empty()) {
                runtime_.Log().Log(fmt::format("Screenshot saved to \"{}\"", path.string()));
            } else {
                runtime_.Log().Error(
                    fmt::format("Screenshot \"{}\" not saved: {}", path.string(), failure));
            }
        }
    }
    // The swap interval acts on the current context, which DrawFrame has set, and is changed
    // before PresentFrame so that this frame's swap already uses it.
    const auto& pacing = runtime_.Service<FramePacing>();
    if (pacing.Version() != pacingVersion_) {
        pacingVersion_ = pacing.Version();
        window_->SetSwapInterval(pacing.VSyncCount());
    }
    PresentFrame();
}

}  // namespace engine::render
