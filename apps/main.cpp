#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"

namespace {

struct CommandLine {
    bool headless = false;
    std::string dataDir;
    bool valid = true;
};

CommandLine Parse(int argc, char** argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            line.headless = true;
        } else if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) {
            line.dataDir = argv[++i];
        } else {
            std::fprintf(stderr, "merge-battle: unknown argument \"%s\"\n", argv[i]);
            std::fprintf(stderr, "usage: merge-battle [--headless] [--data-dir DIR]\n");
            line.valid = false;
        }
    }
    return line;
}

// Frames at the window's pace until it is closed or the game quits.
// Frames at the window's pace until it is closed or the game quits. The developer screenshot key
// saves the next frame into the data folder.
void RunWindow(engine::Runtime& runtime, engine::render::RenderSystem& system) {
    const auto& input = runtime.Service<engine::input::Input>();
    auto last = std::chrono::steady_clock::now();
    while (system.PumpEvents() && !runtime.App().QuitRequested()) {
        const auto now = std::chrono::steady_clock::now();
        // A stall (a dragged window, a debugger) counts as a quarter second at most.
        const float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.25f);
        last = now;
        runtime.RunFrame(dt);
        if (input.KeyDown(engine::input::Key::Screenshot)) {
            system.RequestScreenshot(
                runtime.App().PersistentDataPath() /
                fmt::format("screenshot-{}.png", runtime.Clock().FrameCount()));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine line = Parse(argc, argv);
    if (!line.valid) {
        return 2;
    }
    engine::RuntimeOptions options;
    options.dataDir = line.dataDir;
    engine::Runtime runtime(options);
    {
        engine::render::RenderOptions renderOptions;
        renderOptions.headless = line.headless;
        engine::render::RenderSystem system(runtime, renderOptions);
        runtime.Log().Log(fmt::format("merge-battle started{}; data in {}",
                                      system.Headless() ? " headless" : "",
                                      runtime.App().PersistentDataPath().string()));
        if (system.Headless()) {
            runtime.RunFrame(0.0f);
        } else {
            RunWindow(runtime, system);
        }
    }
    runtime.Shutdown();
    return 0;
}
