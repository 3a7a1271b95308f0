// A battle's frame with the game's own units, and the same frame in the raw libraries.
//
// N units a side, half melee and half ranged, spawn on a level of the game's making (the game's
// unit templates, battle container and systems) and fight with hit points that never run out,
// so the battle stays in its steady state: units chase over the navigation mesh, attack in the
// rhythm of their statistics, hit, retarget and animate. A frame is navigation, AI, physics and
// animation; nothing is drawn. The raw form is the world benchmark's Detour crowd and Bullet
// world for the same number of agents and bodies, each re-planning its path every frame, so the
// ratio of the two is what the engine and the battle's logic add. "allocs_per_frame" counts
// every heap allocation of a measured frame, the libraries' own allocators included.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "bench/bench_support.h"
#include "bench/raw_battle.h"
#include "tests/gameplay/battle/endless_battle.h"

namespace {

using gameplay_test::EndlessBattle;

constexpr float kFrame = EndlessBattle::kFrame;
constexpr int kWarmUpFrames = EndlessBattle::kWarmUpFrames;
constexpr float kGround = 24.0f;

const bool kLibraryAllocatorsCounted = bench::CountLibraryAllocations();

void BM_BattleFrame(benchmark::State& state) {
    EndlessBattle battle(bench::MakeQuietRuntime(), static_cast<int>(state.range(0)));
    const long attacksBefore = battle.attacks;
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        battle.Frame();
    }
    bench::ReportFrames(state, bench::AllocationCount() - before);
    // The steady state is a fight: attacks go on.
    state.counters["attacks_per_frame"] =
        benchmark::Counter(static_cast<double>(battle.attacks - attacksBefore) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BattleFrame)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_RawLibrariesBattleFrame(benchmark::State& state) {
    engine::nav::NavMeshGeometry ground;
    ground.AddGround({0, 0, 0}, kGround, kGround);
    bench::MeasureRawBattle(state, ground, 9.0f, kFrame, kWarmUpFrames);
}
BENCHMARK(BM_RawLibrariesBattleFrame)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
