// A spawn and despawn from a warm pool against making and destroying the same instance.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_support.h"
#include "engine/core/resources.h"
#include "engine/pool/spawn_pool.h"

namespace {

class Effect : public engine::Behaviour {
public:
    int enables = 0;

protected:
    void OnObjectEnabled() override { benchmark::DoNotOptimize(++enables); }
};

// A template of an effect: a root with a behaviour and two children.
engine::Template& MakeEffectTemplate(engine::Runtime& runtime) {
    auto effect = std::make_unique<engine::Template>("Effect");
    effect->Root().AddComponent<Effect>();
    effect->Root().CreateChild("Sparks");
    effect->Root().CreateChild("Smoke");
    engine::Template& registered = *effect;
    runtime.Assets().Register("Effects/Effect", std::move(effect));
    return registered;
}

// One spawn at a pose and one despawn, with 32 instances of the template already out.
void BM_SpawnAndDespawnFromAWarmPool(benchmark::State& state) {
    auto owned = bench::MakeQuietRuntime();
    engine::Runtime& runtime = *owned;
    engine::Template& effect = MakeEffectTemplate(runtime);
    auto& pool = runtime.CreateObject("SpawnPool").AddComponent<engine::SpawnPool>();
    pool.AddTemplate(effect.Root(), 33);
    for (int i = 0; i < 32; ++i) {
        pool.Spawn(effect.Root());
    }
    for (auto _ : state) {
        engine::Transform* spawned =
            pool.Spawn(effect.Root(), {1, 2, 3}, glm::quat(1, 0, 0, 0), nullptr);
        pool.Despawn(*spawned);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpawnAndDespawnFromAWarmPool);

// The same instance made and destroyed each time.
void BM_InstantiateAndDestroy(benchmark::State& state) {
    auto owned = bench::MakeQuietRuntime();
    engine::Runtime& runtime = *owned;
    engine::Template& effect = MakeEffectTemplate(runtime);
    engine::SceneObject& group = runtime.CreateObject("Group");
    for (auto _ : state) {
        engine::SceneObject& made =
            runtime.Instantiate(effect.Root(), {1, 2, 3}, glm::quat(1, 0, 0, 0), &group);
        runtime.DestroyImmediate(made);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InstantiateAndDestroy);

}  // namespace

BENCHMARK_MAIN();
