// The first round's screen with the software GL of the offscreen video driver, in a portrait
// window as wide as the argument (540 x 960, 1080 x 1920): the game is started in-process
// (start-up, the level, the game screen with its start item) and run until the first round shows.
// BM_RoundFrame is a whole frame (every phase, draw, present, wait for the pixels): its items per
// second are frames per second. BM_RoundRenderCpu times the render pass alone (every camera and the
// UI) on the main thread, the rasteriser's own threads excluded. Both run under "Ultra", where the
// scene is drawn at the window's size. BM_RoundFrameAtQuality is the same whole frame at 540 wide
// under "Ultra" (native), "Medium" (2x2) and "Low" (4x4): the same scene and the same copy to the
// window, only the size of the scene's target differs; vs_native is the frame time over that of
// the native run before it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/core/app_core.h"
#include "app/game/m_game.h"
#include "app/quality/quality_startup.h"
#include "bench/render_counters.h"
#include "common/managers/managers.h"
#include "content/start_game.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class RoundScreen {
public:
    explicit RoundScreen(int width, Quality quality = Quality::Ultra)
        : clock_(std::make_shared<engine::ManualRealClock>()) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const std::filesystem::path data = "/tmp/merge-battle-bench-round";
        std::filesystem::remove_all(data);
        engine::RuntimeOptions options;
        options.realClock = clock_;
        options.dataDir = data;
        runtime_ = std::make_unique<engine::Runtime>(options);
        runtime_->Log().SetOutputEnabled(false);
        runtime_->Service<PinnedQuality>().quality = quality;
        engine::render::RenderOptions renderOptions;
        renderOptions.window.vsync = false;
        renderOptions.window.width = width;
        renderOptions.window.height = width * 16 / 9;
        system_ = std::make_unique<engine::render::RenderSystem>(*runtime_, renderOptions);
        if (system_->Headless() || !content::StartGame(*runtime_)) {
            return;
        }
        for (int frame = 0; frame < 3000 && !InRound(); ++frame) {
            Step();
        }
        // The screen's fade-in has ended.
        for (int frame = 0; frame < 60; ++frame) {
            Step();
        }
        ready_ = InRound();
    }
    ~RoundScreen() {
        system_.reset();
        runtime_->Shutdown();
    }

    bool Ready() const { return ready_; }
    engine::render::RenderSystem& System() { return *system_; }
    void Step() {
        clock_->Advance(kFrame);
        runtime_->RunFrame(kFrame);
    }

private:
    static bool InRound() {
        MGame* game = Vessmark::Common::Managers::Resolve<MGame>();
        return AppCore::AppInitialized().Value() && game != nullptr && game->ActiveGameplay.Value();
    }

    std::shared_ptr<engine::ManualRealClock> clock_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::render::RenderSystem> system_;
    bool ready_ = false;
};

void BM_RoundFrame(benchmark::State& state) {
    RoundScreen screen(static_cast<int>(state.range(0)));
    if (!screen.Ready()) {
        state.SkipWithError("no GL context, or the first round did not start");
        return;
    }
    for (auto _ : state) {
        screen.Step();
        screen.System().WaitForGpu();
    }
    state.SetItemsProcessed(state.iterations());
    bench::ReportDrawing(state, screen.System());
}
BENCHMARK(BM_RoundFrame)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RoundRenderCpu(benchmark::State& state) {
    RoundScreen screen(static_cast<int>(state.range(0)));
    if (!screen.Ready()) {
        state.SkipWithError("no GL context, or the first round did not start");
        return;
    }
    for (auto _ : state) {
        screen.System().DrawFrame();
        state.PauseTiming();
        screen.System().PresentFrame();
        screen.System().WaitForGpu();
        state.ResumeTiming();
    }
    bench::ReportDrawing(state, screen.System());
}
BENCHMARK(BM_RoundRenderCpu)->Arg(540)->Arg(1080)->Unit(benchmark::kMicrosecond);

void BM_RoundFrameAtQuality(benchmark::State& state) {
    static double nativeSeconds = 0.0;
    const auto quality = static_cast<Quality>(state.range(0));
    RoundScreen screen(540, quality);
    if (!screen.Ready()) {
        state.SkipWithError("no GL context, or the first round did not start");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        screen.Step();
        screen.System().WaitForGpu();
    }
    const double perFrame =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
    if (quality == Quality::Ultra) {
        nativeSeconds = perFrame;
    }
    state.SetLabel(std::string(QualityName(quality)));
    if (nativeSeconds > 0.0) {
        state.counters["vs_native"] = perFrame / nativeSeconds;
    }
}
// Native first, so the others have its time to compare with.
BENCHMARK(BM_RoundFrameAtQuality)
    ->Arg(static_cast<int>(Quality::Ultra))
    ->Arg(static_cast<int>(Quality::Medium))
    ->Arg(static_cast<int>(Quality::Low))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
