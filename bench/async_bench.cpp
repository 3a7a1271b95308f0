// The cost of resuming tasks from the frame loop.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/bench_support.h"
#include "engine/async/frame_waits.h"
#include "engine/async/task.h"
#include "engine/async/task_completion_source.h"
#include "engine/core/runtime.h"

namespace {

constexpr int kTasks = 10000;
constexpr float kFrame = 1.0f / 60.0f;

void ReportPerResumption(benchmark::State& state, int resumptionsPerIteration) {
    const double resumptions = static_cast<double>(state.iterations()) * resumptionsPerIteration;
    state.SetItemsProcessed(static_cast<std::int64_t>(resumptions));
    state.counters["per_resumption"] =
        benchmark::Counter(resumptions, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

engine::Task<> EveryFrame(int& ticks) {
    for (;;) {
        co_await engine::NextFrame();
        benchmark::DoNotOptimize(++ticks);
    }
}

// One frame in which 10,000 tasks each resume from a next-frame wait and wait again: the
// steady state, with no allocation.
void BM_FrameResuming10kTasks(benchmark::State& state) {
    auto runtime = bench::MakeQuietRuntime();
    int ticks = 0;
    std::vector<engine::Task<>> tasks;
    tasks.reserve(kTasks);
    for (int i = 0; i < kTasks; ++i) {
        tasks.push_back(EveryFrame(ticks));
    }
    runtime->RunFrame(kFrame);
    for (auto _ : state) {
        runtime->RunFrame(kFrame);
    }
    ReportPerResumption(state, kTasks);
}
BENCHMARK(BM_FrameResuming10kTasks)->Unit(benchmark::kMicrosecond);

engine::Task<> OneFrame(int& ticks) {
    co_await engine::NextFrame();
    benchmark::DoNotOptimize(++ticks);
}

// 10,000 tasks started, each resumed once by one frame and finished: the whole life of a
// short task, frame and state allocation included.
void BM_Start10kTasksAndFinishThemInOneFrame(benchmark::State& state) {
    auto runtime = bench::MakeQuietRuntime();
    int ticks = 0;
    for (auto _ : state) {
        for (int i = 0; i < kTasks; ++i) {
            OneFrame(ticks);
        }
        runtime->RunFrame(kFrame);
    }
    ReportPerResumption(state, kTasks);
}
BENCHMARK(BM_Start10kTasksAndFinishThemInOneFrame)->Unit(benchmark::kMicrosecond);

engine::Task<int> Next(engine::Task<int> previous) {
    co_return co_await previous + 1;
}

// A promise completed under a chain of 10,000 tasks each awaiting the one before.
void BM_CompleteAChainOf10kTasks(benchmark::State& state) {
    auto runtime = bench::MakeQuietRuntime();
    for (auto _ : state) {
        state.PauseTiming();
        engine::TaskCompletionSource<int> source;
        engine::Task<int> last = source.GetTask();
        for (int i = 0; i < kTasks; ++i) {
            last = Next(last);
        }
        state.ResumeTiming();
        source.SetResult(0);
        benchmark::DoNotOptimize(last.Result());
    }
    ReportPerResumption(state, kTasks);
}
BENCHMARK(BM_CompleteAChainOf10kTasks)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
