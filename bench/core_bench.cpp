// The frame loop's overhead over plain virtual calls, the cost of instantiating templates, and
// reading world poses in a hierarchy.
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
struct PlainCounter : PlainBase {
    int ticks = 0;
    void Tick() override { benchmark::DoNotOptimize(++ticks); }
};
struct PlainCountdown : PlainBase {
    int left = 0;
    void Tick() override { benchmark::DoNotOptimize(--left); }
};

// The floor: 10,000 genuine virtual calls through a vector of pointers, the work a frame's update
// walk does for each behaviour (load the object, call through its table, bump a counter). Every
// item is of one class, as the frame's behaviours are, so the call predicts as theirs does; which
// of two classes it is depends on a value the optimiser cannot see, so the call stays indirect
// (with one final class the compiler devirtualises and inlines it, and the floor is a plain add).
void BM_PlainLoopOf10kVirtualCalls(benchmark::State& state) {
    bool countDown = false;
    benchmark::DoNotOptimize(countDown);
    std::vector<std::unique_ptr<PlainBase>> items;
    for (int i = 0; i < kBehaviours; ++i) {
        if (countDown) {
            items.push_back(std::make_unique<PlainCountdown>());
        } else {
            items.push_back(std::make_unique<PlainCounter>());
        }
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

// 100 roots, each with 10 children of one leaf each: 1,000 leaves three levels deep.
std::vector<engine::Transform*> MakeForestOfLeaves(engine::Runtime& runtime,
                                                   std::vector<engine::Transform*>& roots) {
    std::vector<engine::Transform*> leaves;
    for (int r = 0; r < 100; ++r) {
        engine::SceneObject& root = runtime.CreateObject("Root");
        root.GetTransform().SetLocalEulerAngles({0, static_cast<float>(r), 0});
        roots.push_back(&root.GetTransform());
        for (int c = 0; c < 10; ++c) {
            engine::SceneObject& child = root.CreateChild("Child");
            child.GetTransform().SetLocalPosition({static_cast<float>(c), 0, 1});
            engine::SceneObject& leaf = child.CreateChild("Leaf");
            leaf.GetTransform().SetLocalScale({2, 2, 2});
            leaves.push_back(&leaf.GetTransform());
        }
    }
    return leaves;
}

// The world position of 1,000 leaves, nothing moving between reads.
void BM_Read1000LeafWorldPositions(benchmark::State& state) {
    auto owned = bench::MakeQuietRuntime();
    std::vector<engine::Transform*> roots;
    const std::vector<engine::Transform*> leaves = MakeForestOfLeaves(*owned, roots);
    for (auto _ : state) {
        for (const engine::Transform* leaf : leaves) {
            benchmark::DoNotOptimize(leaf->Position());
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Read1000LeafWorldPositions)->Unit(benchmark::kMicrosecond);

// Each of the 100 roots moves, then the world position of all 1,000 leaves is read: the pattern
// of a frame in which every unit moves and its parts are drawn.
void BM_Move100RootsThenRead1000LeafWorldPositions(benchmark::State& state) {
    auto owned = bench::MakeQuietRuntime();
    std::vector<engine::Transform*> roots;
    const std::vector<engine::Transform*> leaves = MakeForestOfLeaves(*owned, roots);
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.01f;
        for (engine::Transform* root : roots) {
            root->SetLocalPosition({x, 0, 0});
        }
        for (const engine::Transform* leaf : leaves) {
            benchmark::DoNotOptimize(leaf->Position());
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Move100RootsThenRead1000LeafWorldPositions)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
