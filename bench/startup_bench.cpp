// Start-up of the whole game in a headless run: wall time from the Runtime's creation to
// AppCore::AppInitialized, on a fresh data folder each time.
//
// The waits start-up prescribes before that point (the loader's two one-tick timers and the
// scene load that completes at the next frame) run on the Runtime's manual real clock and scaled
// game time, which advance by the fixed step per frame without the benchmark sleeping, so they
// add no wall time: what is measured is the work alone. The "frames" and "game_seconds"
// counters show how much simulated time those waits took.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/core/app_core.h"
#include "content/start_game.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace {

void BM_StartupToAppInitialized(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("merge-battle-startup-bench-" + std::to_string(::getpid()));
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
        auto clock = std::make_shared<engine::ManualRealClock>();
        engine::RuntimeOptions options;
        options.realClock = clock;
        options.dataDir = folder;
        auto runtime = std::make_unique<engine::Runtime>(options);
        runtime->Log().SetOutputEnabled(false);
        content::StartGame(*runtime);
        frames = 0;
        while (!AppCore::AppInitialized().Value() && frames < 10000) {
            clock->Advance(engine::Time::kFixedDeltaTime);
            runtime->RunFrame(engine::Time::kFixedDeltaTime);
            ++frames;
        }
        state.PauseTiming();
        if (!AppCore::AppInitialized().Value()) {
            state.SkipWithError("start-up did not finish");
        }
        runtime.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
    state.counters["frames"] = frames;
    state.counters["game_seconds"] = frames * engine::Time::kFixedDeltaTime;
}
BENCHMARK(BM_StartupToAppInitialized)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
