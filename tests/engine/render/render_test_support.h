#pragma once

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/camera/camera.h"
#include "engine/render/render_system.h"
#include "tests/engine/ui/ui_test_support.h"

namespace testing_support {

// 8-bit RGBA pixels, top row first.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // The pixel at screen point (x, y), counted from the bottom-left as screen points are.
    glm::ivec4 AtScreenPoint(int x, int y) const {
        const std::size_t row = static_cast<std::size_t>(height - 1 - y);
        const std::size_t at = (row * static_cast<std::size_t>(width) + x) * 4;
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }
};

// Keeps the GL driver's libraries loaded until the process ends. SDL unloads them when its video
// goes, and the leak checker, which runs at exit, would then report the memory the unloaded
// driver still held (reachable from its own data while loaded) as leaks of unknown origin.
inline void KeepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const char* name = info->dlpi_name;
            for (const char* driver : {"_dri.so", "libEGL", "libGLX", "libglapi", "libLLVM"}) {
                if (name != nullptr && std::strstr(name, driver) != nullptr) {
                    dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                }
            }
            return 0;
        },
        nullptr);
}

// A Runtime with a 540 x 960 window drawn by the offscreen video driver (no display needed), and
// the UI fixture's helpers for canvases and rectangles.
// A test calls SkipWithoutGl() first: where no GL context can be made, it skips with the reason.
class RenderFixture : public UiFixture {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::render::RenderOptions options;
        options.window.vsync = false;
        system_ = std::make_unique<engine::render::RenderSystem>(Rt(), options);
        KeepGlDriverLoaded();
    }
    void TearDown() override {
        system_.reset();
        RuntimeFixture::TearDown();
    }

    bool NoGl() const { return system_->Headless(); }
    std::string NoGlReason() const {
        std::string reason = "no GL context could be made";
        for (const LoggedMessage& message : Logged()) {
            if (message.type == engine::LogType::Error) {
                reason += ": " + message.text;
            }
        }
        return reason;
    }

    engine::render::RenderSystem& System() { return *system_; }

    // The main camera of the drawing tests: orthographic, 10 units high, looking along +Z from
    // z = -10 (96 pixels a unit at 540 x 960), clearing to dark blue (0, 0, 102).
    engine::Camera& MakeMainCamera() {
        engine::SceneObject& object = Rt().CreateObject("Main Camera");
        object.SetTag("MainCamera");
        object.GetTransform().SetPosition({0, 0, -10});
        auto& camera = object.AddComponent<engine::Camera>();
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(5);
        camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera.SetBackgroundColor({0, 0, 0.4f, 1});
        return camera;
    }

    static void ExpectColor(glm::ivec4 pixel, glm::ivec3 expected, int tolerance = 2) {
        EXPECT_NEAR(pixel.r, expected.r, tolerance);
        EXPECT_NEAR(pixel.g, expected.g, tolerance);
        EXPECT_NEAR(pixel.b, expected.b, tolerance);
    }
    // Runs one frame and reads back what it drew.
    Pixels DrawAndRead() {
        Step();
        System().DrawFrame();
        const glm::ivec2 size = System().ScreenSize();
        return {size.x, size.y, System().ReadFrame()};
    }

private:
    std::unique_ptr<engine::render::RenderSystem> system_;
};

#define SKIP_WITHOUT_GL()                 \
    do {                                  \
        if (NoGl()) {                     \
            GTEST_SKIP() << NoGlReason(); \
        }                                 \
    } while (false)

}  // namespace testing_support
