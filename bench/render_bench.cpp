// Drawing a battle-sized scene at 540 x 960 with the software GL of the offscreen video driver.
// BM_Frame is a whole frame (all phases, draw, present, wait for the pixels): its items per
// second are frames per second. BM_DrawCpu times the draw calls alone on the main thread (the
// rasteriser's own threads excluded). The empty scene is the floor of both.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/bench_support.h"
#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/asset_store.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/shader_property.h"
#include "engine/render/render_system.h"

namespace {

struct Scene {
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::render::RenderSystem> system;

    explicit Scene(int primitives) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        runtime = bench::MakeQuietRuntime();
        engine::render::RenderOptions options;
        options.window.vsync = false;
        system = std::make_unique<engine::render::RenderSystem>(*runtime, options);

        engine::SceneObject& cameraObject = runtime->CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.GetTransform().SetPosition({0, 18, -22});
        cameraObject.GetTransform().SetEulerAngles({40, 0, 0});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera.SetBackgroundColor({0.45f, 0.6f, 0.8f, 1});
        engine::SceneObject& sun = runtime->CreateObject("Sun");
        sun.GetTransform().SetEulerAngles({50, -30, 0});
        sun.AddComponent<engine::Light>();
        auto& settings = runtime->Service<engine::RenderSettings>();
        settings.SetFog(true);
        settings.SetFogDensity(0.02f);

        auto& store = runtime->Service<engine::AssetStore>();
        const engine::Color colors[] = {{0.8f, 0.2f, 0.2f, 1},
                                        {0.2f, 0.4f, 0.9f, 1},
                                        {0.9f, 0.8f, 0.3f, 1},
                                        {0.3f, 0.8f, 0.4f, 1}};
        engine::Material* materials[4];
        for (int i = 0; i < 4; ++i) {
            materials[i] = &store.Make<engine::Material>("Unit");
            materials[i]->SetColor(engine::shader_property::kBaseColor, colors[i]);
        }
        if (primitives == 0) {
            return;
        }
        engine::SceneObject& ground = runtime->CreateObject("Ground");
        ground.GetTransform().SetLocalScale({4, 1, 4});
        ground.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Plane)
            .SetSharedMaterial(materials[3]);
        const engine::PrimitiveShape shapes[] = {
            engine::PrimitiveShape::Capsule, engine::PrimitiveShape::Box,
            engine::PrimitiveShape::Sphere, engine::PrimitiveShape::Cylinder};
        for (int i = 1; i < primitives; ++i) {
            engine::SceneObject& unit = runtime->CreateObject("Unit");
            unit.GetTransform().SetPosition({static_cast<float>(i % 15) * 1.6f - 11.2f, 1.0f,
                                             static_cast<float>(i / 15) * 1.6f - 12.0f});
            unit.GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
            unit.AddComponent<engine::MeshRenderer>(shapes[i % 4])
                .SetSharedMaterial(materials[i % 3]);
        }
    }

    ~Scene() {
        system.reset();
        runtime.reset();
    }
};

void BM_Frame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    if (scene.system->Headless()) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        scene.runtime->RunFrame(1.0f / 60.0f);
        scene.system->WaitForGpu();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawCpu(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    if (scene.system->Headless()) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        scene.system->DrawFrame();
        state.PauseTiming();
        scene.system->PresentFrame();
        scene.system->WaitForGpu();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DrawCpu)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
