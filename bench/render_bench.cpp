// Drawing a battle-sized scene at 540 x 960 with the software GL of the offscreen video driver:
// arguments are the number of primitives and the HUD drawn over them: 0 none, 1 a 6 x 5 grid of
// plain cells and ten texts, 2 the same with rounded sliced cells inside a masked panel and a
// filled bar under each text, 3 HUD 2 with every cell greyed by its material and every text
// outlined (eight copies of its quads, drawn from the cached modified stream): HUD 2 is its floor,
// the same elements without the effects. BM_Frame is a whole frame (all phases, draw, present, wait
// for the pixels): its items per second are frames per second. BM_DrawCpu times the draw calls
// alone on the main thread (the rasteriser's own threads excluded). The empty scene is the floor of
// both.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>

#include "bench/bench_support.h"
#include "bench/render_counters.h"
#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/asset_store.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/shader_property.h"
#include "engine/graphics/sprite_shapes.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gui/effects/custom_outline.h"

namespace {

// Builds the measured scene in its constructor, so each benchmark creates one before its timed
// loop and setup stays out of the figures. The runtime comes first, then the render system that is
// given a reference to it, then the camera, sun, fog, HUD and primitives. The benchmarks then step
// the runtime or call the render system directly, and read the last frame's statistics before the
// scene is destroyed.
struct Scene {
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::render::RenderSystem> system;

    Scene(int primitives, int hud) {
        // A zero last argument keeps a value already in the environment, so a run can choose
        // another driver from outside. Both variables have to be set before the render system
        // below is created.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        runtime = bench::MakeQuietRuntime();
        engine::render::RenderOptions options;
        // Waiting for a display refresh would otherwise be counted in the frame time.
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
        // The HUD is added before the early return for zero primitives, so arguments such as {0,
        // 2} draw a HUD over an otherwise empty scene.
        if (hud != 0) {
            AddHud(hud >= 2, hud == 3);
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
        // Counting starts at 1 because the ground is one of the primitives: 300 gives the ground
        // and 299 units.
        for (int i = 1; i < primitives; ++i) {
            engine::SceneObject& unit = runtime->CreateObject("Unit");
            // Rows of 15, spaced 1.6 apart and centred on x = 0, since 14 * 1.6 / 2 = 11.2. Unit
            // 31 is in column 1 of row 2, at x = -9.6 and z = -8.8.
            unit.GetTransform().SetPosition({static_cast<float>(i % 15) * 1.6f - 11.2f, 1.0f,
                                             static_cast<float>(i / 15) * 1.6f - 12.0f});
            unit.GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
            // Shape and material both change from one unit to the next, and the pairs repeat after
            // 12 units. Unit 5 is a box with material 2; material 3 is left to the ground.
            unit.AddComponent<engine::MeshRenderer>(shapes[i % 4])
                .SetSharedMaterial(materials[i % 3]);
        }
    }

    // In the 1080-wide reference layout, scaled to the window's width.
    void AddHud(bool styled, bool effects) {
        auto& grey = runtime->Service<engine::AssetStore>().Make<engine::Material>("Grey");
        grey.SetFloat(engine::shader_property::kDesaturate, 1.0f);
        engine::SceneObject& canvas = runtime->CreateObject("HUD");
        canvas.ReplaceTransform<engine::ui::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
        canvas.AddComponent<engine::ui::CanvasScaler>().SetMode(
            engine::ui::CanvasScaler::Mode::MatchWidth);
        if (styled) {
            // Registered before the cells are made, as they refer to the sprite by this path.
            runtime->Assets().Register("Sprites/Cell",
                                       engine::MakeRoundedRectangleSprite("Cell", 24));
        }
        engine::SceneObject* grid = &canvas;
        // With anchors and pivot all at the parent's lower left corner, the position is that
        // corner's offset and the size delta is the full size. The explicit reference return type
        // matters: plain auto would deduce a copy of the object.
        auto place = [&](engine::SceneObject & parent, const char* name, glm::vec2 lowerLeft,
                         glm::vec2 size) -> auto& {
            engine::SceneObject& object = parent.CreateChild(name);
            auto& rect = object.ReplaceTransform<engine::ui::RectTransform>();
            rect.SetAnchorMin({0, 0});
            rect.SetAnchorMax({0, 0});
            rect.SetPivot({0, 0});
            rect.SetSizeDelta(size);
            rect.SetAnchoredPosition(lowerLeft);
            return object;
        };
        if (styled) {
            // The panel shares the canvas's origin, so cells keep the same coordinates with or
            // without it. The last cell ends at 1035 x 930, inside the 1080 x 960 mask.
            grid = &place(canvas, "Grid", {0, 0}, {1080, 960});
            grid->AddComponent<engine::ui::RectMask>();
        }
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 6; ++column) {
                // Cells of 150 at a step of 165 leave gaps of 15; column 5 of row 4 starts at
                // (885, 780).
                auto& cell = place(*grid, "Cell", {60.0f + column * 165.0f, 120.0f + row * 165.0f},
                                   {150, 150})
                                 .AddComponent<engine::ui::Image>();
                cell.SetColor({0.2f, 0.25f, 0.35f, 0.8f});
                if (styled) {
                    cell.SetSprite("Sprites/Cell");
                    cell.SetType(engine::ui::ImageType::Sliced);
                }
                if (effects) {
                    cell.SetMaterial(&grey);
                }
            }
        }
        for (int i = 0; i < 10; ++i) {
            // Integer division puts two entries in each row: i = 5 gives column 1 of row 2, at
            // (560, 1300).
            const glm::vec2 at{60.0f + (i % 2) * 500.0f, 1000.0f + (i / 2) * 150.0f};
            if (styled) {
                auto& bar = place(canvas, "Bar", at, {450, 16}).AddComponent<engine::ui::Image>();
                bar.SetType(engine::ui::ImageType::Filled);
                // Fills run from a tenth to full, so the ten bars differ in length; i = 4 gives
                // 0.5.
                bar.SetFillAmount(0.1f * static_cast<float>(i + 1));
                bar.SetColor({0, 1, 0, 1});
            }
            auto& text = place(canvas, "Label", at, {450, 120}).AddComponent<engine::ui::Text>();
            text.SetText(fmt::format("<b>Level {}</b> <color=#00db03>1 250</color> $", i + 1));
            text.SetFontSize(48);
            if (effects) {
                text.Owner().AddComponent<Vessmark::Gui::CustomOutline>().SetEffectColor(
                    {0, 0, 0, 1});
            }
        }
    }

    // The render system was built on the runtime, so it is released first.
    ~Scene() {
        system.reset();
        runtime.reset();
    }
};

// Waiting for the pixels inside the loop charges each iteration with its own rasterising, which
// would otherwise spill into later ones. Real time is used because that work runs on other
// threads, which the main thread's CPU time would miss.
void BM_Frame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (scene.system->Headless()) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        // A fixed step keeps simulated time per frame the same however slowly the machine draws.
        scene.runtime->RunFrame(1.0f / 60.0f);
        scene.system->WaitForGpu();
    }
    state.SetItemsProcessed(state.iterations());
    bench::ReportDrawing(state, *scene.system);
}
BENCHMARK(BM_Frame)
    ->Args({0, 0})
    ->Args({300, 0})
    ->Args({300, 1})
    ->Args({300, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Presenting and waiting happen with the timer paused, so their cost is left out and the next draw
// starts with the previous frame finished. The runtime is not stepped here, so the same scene is
// drawn each time.
void BM_DrawCpu(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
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
    bench::ReportDrawing(state, *scene.system);
}
// HUD 3 is run here alone, without primitives: {0, 3} less {0, 2} is the cost of the effects, and
// {0, 1} less {0, 0} that of the plain HUD.
BENCHMARK(BM_DrawCpu)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({0, 3})
    ->Args({300, 0})
    ->Args({300, 1})
    ->Args({300, 2})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
