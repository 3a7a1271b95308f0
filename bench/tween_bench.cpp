// One frame with 10,000 running tweens, against a frame with none. The difference is the tween
// update; "per_tween" is that frame's time divided by the number of tweens.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_support.h"
#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace {

namespace tw = engine::tween;

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

void ReportPerTween(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["per_tween"] = benchmark::Counter(
        kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameWithoutTweens(benchmark::State& state) {
    auto owned = bench::MakeQuietRuntime();
    engine::Runtime& runtime = *owned;
    for (int i = 0; i < kTweens; ++i) {
        runtime.CreateObject("Object");
    }
    runtime.Service<tw::TweenManager>();
    runtime.RunFrame(kFrame);
    for (auto _ : state) {
        runtime.RunFrame(kFrame);
    }
}
BENCHMARK(BM_FrameWithoutTweens)->Unit(benchmark::kMicrosecond);

// 10,000 world-position moves on 10,000 root objects, each lasting far longer than the run.
void BM_FrameWith10kMoves(benchmark::State& state) {
    auto owned = bench::MakeQuietRuntime();
    engine::Runtime& runtime = *owned;
    for (int i = 0; i < kTweens; ++i) {
        engine::Transform& target = runtime.CreateObject("Object").GetTransform();
        tw::MoveTo(target, {static_cast<float>(i), 10.0f, 0.0f}, 1.0e6f);
    }
    runtime.RunFrame(kFrame);
    for (auto _ : state) {
        runtime.RunFrame(kFrame);
    }
    ReportPerTween(state);
}
BENCHMARK(BM_FrameWith10kMoves)->Unit(benchmark::kMicrosecond);

// 10,000 tweens of mixed kinds on 2,500 objects: endless incremental rotations, endless yoyo
// fades, setter-driven floats and endless sequences of a scale and a punch that loop every
// tenth of a second.
void BM_FrameWith10kMixedTweens(benchmark::State& state) {
    auto owned = bench::MakeQuietRuntime();
    engine::Runtime& runtime = *owned;
    float sink = 0.0f;
    for (int i = 0; i < kTweens / 4; ++i) {
        engine::SceneObject& object = runtime.CreateObject("Object");
        engine::Transform& transform = object.GetTransform();
        auto& group = object.AddComponent<engine::ui::CanvasGroup>();
        tw::RotateTo(transform, glm::vec3(0, 90, 0), 1.0f)
            .WithLoops(tw::kEndlessLoops, tw::LoopMode::Incremental);
        tw::FadeTo(group, 0.0f, 0.5f).WithLoops(tw::kEndlessLoops, tw::LoopMode::Yoyo);
        tw::FloatFromTo(runtime, 0.0f, 1.0f, 1.0e6f, [&sink](float v) { sink += v; });
        tw::MakeSequence(runtime)
            .Then(tw::ScaleTo(transform, 2.0f, 0.05f))
            .Then(tw::PunchScale(transform, {1, 1, 1}, 0.05f))
            .WithLoops(tw::kEndlessLoops);
    }
    runtime.RunFrame(kFrame);
    for (auto _ : state) {
        runtime.RunFrame(kFrame);
    }
    benchmark::DoNotOptimize(sink);
    ReportPerTween(state);
}
BENCHMARK(BM_FrameWith10kMixedTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
