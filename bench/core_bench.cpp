// The frame loop's overhead over plain virtual calls, and the cost of instantiating templates.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/bench_support.h"
#include "engine/core/runtime.h"

namespace {

constexpr int kBehaviours = 10000;

class Counter : public engine::Behaviour {
public:
    int ticks = 0;

protected:
    void OnObjectUpdate() override { benchmark::DoNotOptimize(++ticks); }
};

// One frame with 10,000 behaviours that each have an update callback.
void BM_FrameWith10kUpdatingBehaviours(benchmark::State& state) {
    auto owned = bench::MakeQuietRuntime();
    engine::Runtime& runtime = *owned;
    for (int i = 0; i < kBehaviours; ++i) {
        runtime.CreateObject("Object").AddComponent<Counter>();
    }
    runtime.RunFrame(1.0f / 60.0f);
    for (auto _ : state) {
        runtime.RunFrame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_FrameWith10kUpdatingBehaviours)->Unit(benchmark::kMicrosecond);

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Tick() = 0;
};
struct PlainCounter final : PlainBase {
    int ticks = 0;
    void Tick() override { benchmark::DoNotOptimize(++ticks); }
};

// The floor: 10,000 virtual calls through a vector of pointers.
void BM_PlainLoopOf10kVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> items;
    for (int i = 0; i < kBehaviours; ++i) {
        items.push_back(std::make_unique<PlainCounter>());
    }
    for (auto _ : state) {
        for (auto& item : items) {
            item->Tick();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_PlainLoopOf10kVirtualCalls)->Unit(benchmark::kMicrosecond);

class Payload : public engine::Behaviour {
public:
    int value = 3;
    engine::Ref<engine::SceneObject> link;
};

// 1,000 copies of a 50-object template (a root, 7 branches of 7 leaves), each with a behaviour
// holding a handle into the tree; the copies are destroyed between iterations, outside timing.
void BM_Instantiate50ObjectTemplate1000Times(benchmark::State& state) {
    auto owned = bench::MakeQuietRuntime();
    engine::Runtime& runtime = *owned;
    engine::Template tmpl("Unit");
    engine::SceneObject& root = tmpl.Root();
    root.AddComponent<Payload>();
    for (int branch = 0; branch < 7; ++branch) {
        engine::SceneObject& node = root.CreateChild("Branch");
        node.AddComponent<Payload>().link = root;
        for (int leaf = 0; leaf < 6; ++leaf) {
            node.CreateChild("Leaf").AddComponent<Payload>().link = node;
        }
    }
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            benchmark::DoNotOptimize(&runtime.Instantiate(root));
        }
        state.PauseTiming();
        runtime.Scenes().DestroyAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Instantiate50ObjectTemplate1000Times)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
