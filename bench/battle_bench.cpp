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
// BM_BattleFrameOnScreen is the same battle drawn in a 540 x 960 window of the offscreen video
// driver (software GL) by the game's camera, light and ground, waiting for the pixels each frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/bench_support.h"
#include "bench/raw_battle.h"
#include "bench/render_counters.h"
#include "content/levels/level_layouts.h"
#include "content/levels/level_templates.h"
#include "engine/core/resources.h"
#include "engine/graphics/asset_store.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader_property.h"
#include "engine/render/render_system.h"
#include "tests/gameplay/battle/battle_world.h"

namespace {

constexpr float kFrame = 0.02f;
constexpr int kWarmUpFrames = 300;
constexpr float kGround = 24.0f;

const bool kLibraryAllocatorsCounted = bench::CountLibraryAllocations();

glm::vec3 Spot(int side, int index) {
    return bench::BattleSpot(side, index, 9.0f);
}

class EndlessBattle {
public:
    EndlessBattle(int perSide, bool onScreen) : world_(*runtime_) {
        if (onScreen) {
            ShowOnScreen();
        }
        std::vector<content::EnemySpotLayout> enemies;
        std::vector<glm::vec3> players;
        for (int i = 0; i < perSide; ++i) {
            enemies.push_back({Spot(1, i), EWeaponType::melee, 1, 5});
            players.push_back(Spot(0, i));
        }
        layout_ = {"Bench", enemies};
        runtime_->Assets().Register(MWorld::kLevelsPath + layout_.name,
                                    content::BuildLevelTemplate(layout_, players));
        auto& levels = world_.config->Levels()->Levels;
        levels.push_back(layout_.name);
        EconomyConfig& economy = *world_.config->Economy();
        economy.minMaxUnits = {perSide, perSide};
        economy.startUnits = perSide;
        runtime_->RunFrame(kFrame);
        world_.LoadLevel(static_cast<int>(levels.size()) - 1);
        runtime_->RunFrame(kFrame);
        runtime_->RunFrame(kFrame);

        CBattleContainer& bc = *world_.Container();
        Arm(bc.monstersList, true);
        Arm(bc.enemiesList, false);
        bc.FightStarted = true;
        for (int frame = 0; frame < kWarmUpFrames; ++frame) {
            runtime_->RunFrame(kFrame);
        }
    }

    void Frame() {
        runtime_->RunFrame(kFrame);
        if (screen_ != nullptr) {
            screen_->WaitForGpu();
        }
    }
    // Null when the battle is not drawn, or no GL context could be made.
    engine::render::RenderSystem* Screen() const {
        return screen_ != nullptr && !screen_->Headless() ? screen_.get() : nullptr;
    }

    long attacks = 0;

private:
    // The game's view of the battle: its camera pose, a sun and the grass.
    void ShowOnScreen() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::render::RenderOptions options;
        options.window.vsync = false;
        screen_ = std::make_unique<engine::render::RenderSystem>(*runtime_, options);
        world_.camera->Owner().SetTag("MainCamera");
        world_.camera->GetTransform().SetPosition({0.0f, 14.0f, -14.0f});
        world_.camera->GetTransform().SetLocalEulerAngles({40.0f, 0.0f, 0.0f});
        runtime_->CreateObject("Sun").AddComponent<engine::Light>().GetTransform().SetEulerAngles(
            {50.0f, -30.0f, 0.0f});
        auto& grass = runtime_->Service<engine::AssetStore>().Make<engine::Material>("Ground");
        grass.SetColor(engine::shader_property::kBaseColor, {0.36f, 0.58f, 0.30f, 1.0f});
        engine::SceneObject& ground = runtime_->CreateObject("Ground");
        ground.GetTransform().SetLocalScale({kGround / 10.0f, 1.0f, kGround / 10.0f});
        ground.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Plane)
            .SetSharedMaterial(&grass);
    }

    // Half melee, half range, with hit points that outlast any benchmark.
    void Arm(const engine::rx::ObservableCollection<engine::Ref<CRecruit>>& units, bool players) {
        const UnitStats melee{
            EWeaponType::melee, 1, 1.0f, 3.5f, 2000000000, 10.0f, 1.4f, 0.6f, 0.35f};
        const UnitStats range{
            EWeaponType::range, 1, 1.0f, 3.0f, 2000000000, 8.0f, 6.0f, 0.8f, 0.5f};
        std::size_t i = 0;
        for (const engine::Ref<CRecruit>& unit : units) {
            records_.push_back(i++ % 2 == 0 ? melee : range);
            unit->stats = &records_.back();
            unit->AttackAnim.Subscribe([this](auto) { ++attacks; });
            if (players) {
                unit->ShowWeapon.Execute({});
            }
        }
    }

    std::unique_ptr<engine::Runtime> runtime_ = bench::MakeQuietRuntime();
    gameplay_test::BattleWorld world_;
    content::LevelLayout layout_;
    std::deque<UnitStats> records_;
    std::unique_ptr<engine::render::RenderSystem> screen_;
};

void BM_BattleFrame(benchmark::State& state) {
    EndlessBattle battle(static_cast<int>(state.range(0)), false);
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

void BM_BattleFrameOnScreen(benchmark::State& state) {
    EndlessBattle battle(static_cast<int>(state.range(0)), true);
    if (battle.Screen() == nullptr) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        battle.Frame();
    }
    state.SetItemsProcessed(state.iterations());
    bench::ReportDrawing(state, *battle.Screen());
}
BENCHMARK(BM_BattleFrameOnScreen)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawLibrariesBattleFrame(benchmark::State& state) {
    engine::nav::NavMeshGeometry ground;
    ground.AddGround({0, 0, 0}, kGround, kGround);
    bench::MeasureRawBattle(state, ground, 9.0f, kFrame, kWarmUpFrames);
}
BENCHMARK(BM_RawLibrariesBattleFrame)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
