#include "engine/render/render_system.h"

#include <fmt/format.h>
#include <malloc.h>

#include <epoxy/gl.h>

#include "engine/camera/cameras.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/gl_particle_renderer.h"
#include "engine/render/gl_scene_renderer.h"
#include "engine/render/gl_ui_renderer.h"
#include "engine/render/png_file.h"

namespace engine::render {

RenderSystem::RenderSystem(Runtime& runtime, RenderOptions options)
    : runtime_(runtime), screenSize_(options.window.width, options.window.height) {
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
        renderer_ = std::make_unique<GlSceneRenderer>(runtime_, runtime_.Log());
        particles_ = std::make_unique<GlParticleRenderer>(runtime_, runtime_.Log());
        ui_ = std::make_unique<GlUiRenderer>(runtime_, runtime_.Log());
    }
    UpdateScreenSize();
    renderPhase_ = runtime_.Phases().Add(FramePhase::Render, [this] { RenderPhase(); });
}

RenderSystem::~RenderSystem() {
    renderPhase_.Disconnect();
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
        screenSize_ = window_->DrawableSize();
        screen.SetSize(screenSize_.x, screenSize_.y);
    } else {
        // Headless the screen keeps its size, whatever the window would have had.
        screenSize_ = {screen.Width(), screen.Height()};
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

void RenderSystem::RequestScreenshot(std::filesystem::path path) {
    if (window_ == nullptr) {
        runtime_.Log().Error(
            fmt::format("Screenshot \"{}\" not taken: nothing is drawn headless", path.string()));
        return;
    }
    screenshots_.push_back(std::move(path));
}

void RenderSystem::DrawFrame() {
    if (window_ == nullptr) {
        return;
    }
    window_->MakeCurrent();
    UpdateScreenSize();
    renderer_->Render(screenSize_);
    Camera* main = runtime_.Service<Cameras>().Main();
    particles_->Render(screenSize_, main);
    ui_->Render(screenSize_, main);
}

void RenderSystem::PresentFrame() {
    if (window_ != nullptr) {
        window_->Swap();
    }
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
    return renderer_->ReadScreen(screenSize_);
}

void RenderSystem::RenderPhase() {
    if (window_ == nullptr) {
        return;
    }
    DrawFrame();
    if (!screenshots_.empty()) {
        const std::vector<unsigned char> pixels = ReadFrame();
        for (const std::filesystem::path& path : screenshots_) {
            const std::string failure = WritePng(path, screenSize_.x, screenSize_.y, pixels);
            if (failure.empty()) {
                runtime_.Log().Log(fmt::format("Screenshot saved to \"{}\"", path.string()));
            } else {
                runtime_.Log().Error(
                    fmt::format("Screenshot \"{}\" not saved: {}", path.string(), failure));
            }
        }
        screenshots_.clear();
    }
    PresentFrame();
}

}  // namespace engine::render
