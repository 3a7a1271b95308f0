// The UI model's per-frame costs for 1,000 elements: the draw list (the floor every hit test and
// every drawn frame pays), a hit test, a whole tap delivered through the event system, and the
// layout pass over a grid. An argument of 1 puts a mask on every panel (each image clipped).
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_system.h"

namespace {

constexpr int kElements = 1000;

// 100 panels of 10 images in a 1080 x 1920 canvas, each panel a grid; the last image is a button.
struct UiScene {
    std::unique_ptr<engine::Runtime> runtime = bench::MakeQuietRuntime();
    engine::ui::Button* button = nullptr;

    explicit UiScene(bool masked = false) {
        engine::SceneObject& canvas = runtime->CreateObject("Canvas");
        canvas.ReplaceTransform<engine::ui::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
        canvas.AddComponent<engine::ui::GraphicRaycaster>();
        for (int p = 0; p < kElements / 10; ++p) {
            engine::SceneObject& panel = canvas.CreateChild("Panel");
            auto& rect = panel.ReplaceTransform<engine::ui::RectTransform>();
            rect.SetSizeDelta({100, 40});
            rect.SetAnchoredPosition(
                {static_cast<float>(p % 10) * 100 - 500, static_cast<float>(p / 10) * 40 - 400});
            if (masked) {
                panel.AddComponent<engine::ui::RectMask>();
            }
            auto& grid = panel.AddComponent<engine::ui::GridLayoutGroup>();
            grid.SetCellSize({20, 20});
            for (int i = 0; i < 10; ++i) {
                engine::SceneObject& child = panel.CreateChild("Image");
                child.ReplaceTransform<engine::ui::RectTransform>();
                child.AddComponent<engine::ui::Image>();
                if (p == 0 && i == 0) {
                    button = &child.AddComponent<engine::ui::Button>();
                }
            }
        }
        runtime->RunFrame(1.0f / 60.0f);
    }
    // Screen point of the button, which draws first and so is found last.
    glm::vec2 ButtonPoint() const {
        auto corners =
            dynamic_cast<engine::ui::RectTransform&>(button->GetTransform()).WorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
};

void BM_DrawListBuild1000(benchmark::State& state) {
    UiScene scene(state.range(0) != 0);
    engine::ui::UiDrawList list;
    for (auto _ : state) {
        list.Build(*scene.runtime);
        benchmark::DoNotOptimize(list.Elements().data());
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_DrawListBuild1000)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The worst case: the target is the bottom-most element, so every element is tested.
void BM_HitTestBottomElementOf1000(benchmark::State& state) {
    UiScene scene(state.range(0) != 0);
    auto& events = scene.runtime->Service<engine::ui::EventSystem>();
    const glm::vec2 point = scene.ButtonPoint();
    for (auto _ : state) {
        benchmark::DoNotOptimize(events.Raycast(point));
    }
}
BENCHMARK(BM_HitTestBottomElementOf1000)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A frame with a tap on the button: two hit tests and the delivery of down, up and click.
void BM_FrameWithTapAmong1000(benchmark::State& state) {
    UiScene scene;
    int clicks = 0;
    auto subscription = scene.button->OnClickAsObservable().Subscribe([&](auto) { ++clicks; });
    auto& input = scene.runtime->Service<engine::input::Input>();
    const glm::vec2 point = scene.ButtonPoint();
    for (auto _ : state) {
        input.FeedPointerDown(point);
        input.FeedPointerUp(point);
        scene.runtime->RunFrame(1.0f / 60.0f);
    }
    if (clicks != static_cast<int>(state.iterations())) {
        state.SkipWithError("the tap missed the button");
    }
}
BENCHMARK(BM_FrameWithTapAmong1000)->Unit(benchmark::kMicrosecond);

// The floor of the above: the same frame with no input.
void BM_FrameWithoutInputAmong1000(benchmark::State& state) {
    UiScene scene;
    for (auto _ : state) {
        scene.runtime->RunFrame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameWithoutInputAmong1000)->Unit(benchmark::kMicrosecond);

// 100 grids of 10 children each arranged.
void BM_LayoutPass1000(benchmark::State& state) {
    UiScene scene;
    auto& ui = scene.runtime->Service<engine::ui::UiSystem>();
    for (auto _ : state) {
        ui.RunLayoutPass();
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_LayoutPass1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
