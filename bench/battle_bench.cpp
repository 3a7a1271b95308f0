// A battle's frame with the game's own units, and the same fight in the raw libraries.
//
// N units a side, half melee and half ranged, spawn on a level of the game's making (the game's
// unit templates, battle container and systems) and fight with hit points that never run out,
// so the battle stays in its steady state: units chase over the navigation mesh, stop within
// range, attack in the rhythm of their statistics, hit, chase again and animate. A frame is
// navigation, AI, physics and animation; nothing is drawn.
//
// The floor, BM_RawLibrariesFight, is the same fight in Detour and Bullet alone
// (bench/raw_fight.h): its ground, mesh settings, unit positions, first targets, agent parameters,
// capsule bodies and attack statistics are read off the game's battle at its start, and it follows
// the game's policy (plan only while chasing beyond range, stop and attack in rhythm, one kinematic
// body per unit, one 0.02 s step). Both sides print the work they did: "paths_per_frame" (path
// searches) and "moving" (agents walking, averaged over the frames after the measured ones), so a
// ratio is read beside the work it compares. "allocs_per_frame" counts every heap allocation of a
// measured frame, the libraries' own allocators included.
#include <benchmark/benchmark.h>

#include <unordered_map>

#include "app/levels/c_level_data.h"
#include "bench/allocation_counter.h"
#include "bench/bench_support.h"
#include "bench/raw_battle.h"
#include "bench/raw_fight.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/navigation_world.h"
#include "engine/physics/collider.h"
#include "tests/gameplay/battle/endless_battle.h"

namespace {

using gameplay_test::EndlessBattle;

constexpr float kFrame = EndlessBattle::kFrame;
constexpr int kWarmUpFrames = EndlessBattle::kWarmUpFrames;
// Frames after the measured ones over which the walking agents are counted.
constexpr int kCountedFrames = 200;
// The game's shortest attack cycle.
constexpr float kShortestAttackCycle = 0.05f;

const bool kLibraryAllocatorsCounted = bench::CountLibraryAllocations();

std::vector<CRecruit*> Fighters(CBattleContainer& bc) {
    std::vector<CRecruit*> fighters;
    for (const auto* list : {&bc.monstersList, &bc.enemiesList}) {
        for (const engine::Ref<CRecruit>& unit : *list) {
            fighters.push_back(unit.Get());
        }
    }
    return fighters;
}

int MovingAgents(CBattleContainer& bc) {
    int moving = 0;
    for (CRecruit* unit : Fighters(bc)) {
        const glm::vec3 v = unit->agent ? unit->agent->Velocity() : glm::vec3(0.0f);
        moving += v.x * v.x + v.z * v.z > 1e-4f ? 1 : 0;
    }
    return moving;
}

// The fight as it stands after its first frame.
bench::FightSpec ReadFight(EndlessBattle& battle) {
    bench::FightSpec spec;
    const auto* surface =
        battle.Level().Owner().GetComponentInChildren<engine::nav::NavMeshSurface>();
    spec.ground = surface->WorldGeometry();
    spec.settings = surface->settings;
    const std::vector<CRecruit*> fighters = Fighters(battle.Container());
    std::unordered_map<const CRecruit*, int> indices;
    for (std::size_t i = 0; i < fighters.size(); ++i) {
        indices[fighters[i]] = static_cast<int>(i);
    }
    for (CRecruit* unit : fighters) {
        bench::FightSpec::Fighter fighter;
        fighter.position = unit->GetTransform().Position();
        fighter.target = indices.at(unit->target.Value().Get());
        const engine::nav::NavAgent& agent = *unit->agent;
        fighter.radius = agent.Radius();
        fighter.height = agent.Height();
        fighter.speed = agent.Speed();
        fighter.acceleration = agent.Acceleration();
        const auto* capsule = unit->Owner().GetComponent<engine::physics::CapsuleCollider>();
        fighter.capsuleRadius = capsule->Radius();
        fighter.capsuleHeight = capsule->Height();
        const UnitStats& stats = unit->Stats();
        fighter.attackRange = stats.attackRange;
        fighter.attackPeriod =
            std::max(kShortestAttackCycle, stats.attackTime + stats.delayAfterAttack);
        spec.fighters.push_back(fighter);
    }
    return spec;
}

void ReportWork(benchmark::State& state, double paths, double moving) {
    state.counters["paths_per_frame"] = paths / static_cast<double>(state.iterations());
    state.counters["moving"] = moving / kCountedFrames;
}

void BM_BattleFrame(benchmark::State& state) {
    EndlessBattle battle(bench::MakeQuietRuntime(), static_cast<int>(state.range(0)));
    const engine::nav::NavigationWorld& navigation =
        engine::nav::NavigationWorld::Of(battle.Runtime());
    const long attacksBefore = battle.attacks;
    const auto pathsBefore = navigation.PathsPlanned();
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        battle.Frame();
    }
    bench::ReportFrames(state, bench::AllocationCount() - before);
    const auto paths = static_cast<double>(navigation.PathsPlanned() - pathsBefore);
    // The steady state is a fight: attacks go on.
    state.counters["attacks_per_frame"] =
        benchmark::Counter(static_cast<double>(battle.attacks - attacksBefore) /
                           static_cast<double>(state.iterations()));
    double moving = 0.0;
    for (int frame = 0; frame < kCountedFrames; ++frame) {
        battle.Frame();
        moving += MovingAgents(battle.Container());
    }
    ReportWork(state, paths, moving);
}
BENCHMARK(BM_BattleFrame)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_RawLibrariesFight(benchmark::State& state) {
    bench::FightSpec spec;
    EndlessBattle(bench::MakeQuietRuntime(), static_cast<int>(state.range(0)),
                  [&spec](EndlessBattle& battle) { spec = ReadFight(battle); });
    bench::RawFight fight(spec, kFrame);
    for (int frame = 1; frame < kWarmUpFrames; ++frame) {
        fight.Frame();
    }
    const long pathsBefore = fight.PathsPlanned();
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        fight.Frame();
    }
    bench::ReportFrames(state, bench::AllocationCount() - before);
    const auto paths = static_cast<double>(fight.PathsPlanned() - pathsBefore);
    double moving = 0.0;
    for (int frame = 0; frame < kCountedFrames; ++frame) {
        fight.Frame();
        moving += fight.MovingAgents();
    }
    ReportWork(state, paths, moving);
}
BENCHMARK(BM_RawLibrariesFight)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
