// The game's hit effect (FX_Hit) spawned and despawned from a warm effect pool, beside making
// and destroying an instance of its template, in one run; the ratio of the two is printed after
// them. Both do the same work on the same template: an instance of it active at the same pose
// under the same parent, its particle system enabled and playing from its start, then gone
// again (kept by the pool, or destroyed). "allocs_per_spawn" counts heap allocations a round.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/bench_support.h"
#include "content/presentation/presentation_templates.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/fx/particle_system.h"
#include "engine/pool/spawn_pool.h"

namespace {

constexpr const char* kHitPath = "Fx/Hit";

struct EffectWorld {
    EffectWorld() : runtime(bench::MakeQuietRuntime()) {
        content::RegisterPresentationTemplates(runtime->Assets());
        hit = &runtime->Assets().Load<engine::Template>(kHitPath)->Root();
        level = &runtime->CreateObject("Level").GetTransform();
    }
    std::unique_ptr<engine::Runtime> runtime;
    const engine::SceneObject* hit = nullptr;
    engine::Transform* level = nullptr;
};

void CountAllocations(benchmark::State& state, long before) {
    state.counters["allocs_per_spawn"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

void BM_FxHitFromAWarmPool(benchmark::State& state) {
    EffectWorld world;
    auto& pool = world.runtime->CreateObject("SpawnPool").AddComponent<engine::SpawnPool>();
    pool.AddTemplate(*world.hit, 8);
    // A busy moment: other hits are out meanwhile.
    for (int i = 0; i < 7; ++i) {
        pool.Spawn(*world.hit, {0, 1, 0}, glm::quat(1, 0, 0, 0), world.level);
    }
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        engine::Transform* spawned =
            pool.Spawn(*world.hit, {1, 1, 2}, glm::quat(1, 0, 0, 0), world.level);
        benchmark::DoNotOptimize(spawned->Owner().GetComponent<engine::fx::ParticleSystem>());
        spawned->SetParent(&pool.GetTransform());
        pool.Despawn(*spawned);
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_FxHitFromAWarmPool);

void BM_FxHitInstantiateAndDestroy(benchmark::State& state) {
    EffectWorld world;
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        engine::SceneObject& made = world.runtime->Instantiate(
            *world.hit, {1, 1, 2}, glm::quat(1, 0, 0, 0), &world.level->Owner());
        benchmark::DoNotOptimize(made.GetComponent<engine::fx::ParticleSystem>());
        world.runtime->DestroyImmediate(made);
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_FxHitInstantiateAndDestroy);

// Prints as the console does, then the warm pool's time over instantiating's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto warm = times_.find("BM_FxHitFromAWarmPool");
        const auto made = times_.find("BM_FxHitInstantiateAndDestroy");
        if (warm != times_.end() && made != times_.end() && made->second > 0.0) {
            std::printf("FX_Hit: warm pool / instantiate and destroy = %.3f\n",
                        warm->second / made->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
