// The 50 v 50 battle of battle_bench (the game's units, battle container and systems, fighting
// with hit points that never run out) drawn in a 540 x 960 window of the offscreen video driver
// with software GL, by the game's camera pose, a sun and the grass, waiting for the pixels each
// frame. Its floor is the same battle undrawn (BM_BattleFrame/50 of battle_bench). Beside the time
// it prints what drawing a frame asked of GL: draw calls and state changes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/bench_support.h"
#include "bench/render_counters.h"
#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/asset_store.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader_property.h"
#include "engine/render/render_system.h"
#include "tests/gameplay/battle/endless_battle.h"

namespace {

using gameplay_test::EndlessBattle;

// The game's view of the battle: its camera pose, a sun and the battle ground's grass.
std::unique_ptr<engine::render::RenderSystem> ShowOnScreen(engine::Runtime& runtime) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::render::RenderOptions options;
    options.window.vsync = false;
    auto system = std::make_unique<engine::render::RenderSystem>(runtime, options);
    for (engine::Camera* camera : runtime.Service<engine::Cameras>().InDrawOrder()) {
        camera->GetTransform().SetPosition({0.0f, 14.0f, -14.0f});
        camera->GetTransform().SetLocalEulerAngles({40.0f, 0.0f, 0.0f});
    }
    runtime.CreateObject("Sun").AddComponent<engine::Light>().GetTransform().SetEulerAngles(
        {50.0f, -30.0f, 0.0f});
    auto& grass = runtime.Service<engine::AssetStore>().Make<engine::Material>("Ground");
    grass.SetColor(engine::shader_property::kBaseColor, {0.36f, 0.58f, 0.30f, 1.0f});
    engine::SceneObject& ground = runtime.CreateObject("Ground");
    ground.GetTransform().SetLocalScale({2.4f, 1.0f, 2.4f});
    ground.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Plane)
        .SetSharedMaterial(&grass);
    return system;
}

void BM_BattleFrameOnScreen(benchmark::State& state) {
    EndlessBattle battle(bench::MakeQuietRuntime(), static_cast<int>(state.range(0)));
    const std::unique_ptr<engine::render::RenderSystem> screen = ShowOnScreen(battle.Runtime());
    if (screen->Headless()) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        battle.Frame();
        screen->WaitForGpu();
    }
    state.SetItemsProcessed(state.iterations());
    bench::ReportDrawing(state, *screen);
}
BENCHMARK(BM_BattleFrameOnScreen)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
