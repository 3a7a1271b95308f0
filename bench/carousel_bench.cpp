// A list of 10,000 entries in one scroll view (a 500 x 1000 view of 100-unit rows), dragged
// upward at a constant 600 units per second for 10 s of 60 Hz frames, in strokes of 800 units:
// once as a carousel that recycles a few item views, once as 10,000 plain views. Both run the
// same scroll view, scroller, layout group, item template, pool and pointer input; the plain
// list is the floor the carousel is compared with, and differs only in having every view made
// up front and no swap handlers. Reported: set-up time (building the views and the first frame),
// the mean frame cost of each and their ratio, swaps per second, and item views created per
// second after the first fill.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/bench_support.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "gui/carousel/carousel.h"
#include "gui/carousel/carousel_scroller.h"
#include "gui/carousel/scroll_view_builder.h"

namespace {

constexpr int kItems = 10000;
constexpr int kFrames = 600;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStepPerFrame = 10.0f;
constexpr int kFramesPerStroke = 80;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct ListRun {
    double setupMs = 0.0;
    double frameUs = 0.0;
    int swaps = 0;
    int viewsMadeWhileDragging = 0;
};

ListRun RunList(bool recycled) {
    ListRun run;
    std::unique_ptr<engine::Runtime> runtime = bench::MakeQuietRuntime();
    const Clock::time_point setupStart = Clock::now();
    engine::SceneObject& canvas = runtime->CreateObject("Canvas");
    canvas.ReplaceTransform<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    canvas.AddComponent<engine::ui::GraphicRaycaster>();
    Vessmark::Gui::ScrollViewSpec spec;
    spec.position = {100.0f, 100.0f};
    spec.viewSize = {500.0f, 1000.0f};
    spec.itemSize = {500.0f, 100.0f};
    const Vessmark::Gui::ScrollView view = Vessmark::Gui::BuildScrollView(canvas, spec);
    view.view->SetActive(true);
    Vessmark::Gui::PooledTextItemFactory factory(*view.itemTemplate);
    std::vector<int> data(kItems);
    for (int i = 0; i < kItems; ++i) {
        data[static_cast<std::size_t>(i)] = i;
    }
    std::unique_ptr<Vessmark::Gui::Carousel<int>> carousel;
    if (recycled) {
        carousel = std::make_unique<Vessmark::Gui::Carousel<int>>(*view.scroller, factory, nullptr,
                                                                  std::nullopt, 2);
        carousel->swapUpdate = [&run] { ++run.swaps; };
        carousel->Init(&data, false);
    } else {
        for (const int value : data) {
            factory.Create(*view.content)->Init(value);
        }
    }
    runtime->RunFrame(kFrame);
    run.setupMs = MillisecondsSince(setupStart);

    const int madeAfterFill = factory.Created();
    auto& input = runtime->Service<engine::input::Input>();
    const glm::vec2 strokeStart(350.0f, 150.0f);
    glm::vec2 pointer = strokeStart;
    const Clock::time_point dragStart = Clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
        const int inStroke = frame % kFramesPerStroke;
        if (inStroke == 0) {
            pointer = strokeStart;
            input.FeedPointerDown(pointer);
        } else {
            pointer.y += kStepPerFrame;
            input.FeedPointerMove(pointer);
            if (inStroke == kFramesPerStroke - 1) {
                input.FeedPointerUp(pointer);
            }
        }
        runtime->RunFrame(kFrame);
    }
    run.frameUs = MillisecondsSince(dragStart) * 1000.0 / kFrames;
    run.viewsMadeWhileDragging = factory.Created() - madeAfterFill;
    benchmark::DoNotOptimize(view.content->AnchoredPosition());
    return run;
}

void BM_CarouselVersusPlainViewsDragged10s(benchmark::State& state) {
    ListRun carousel;
    ListRun plain;
    for (auto _ : state) {
        carousel = RunList(true);
        plain = RunList(false);
    }
    const double seconds = kFrames * kFrame;
    state.counters["carousel_setup_ms"] = carousel.setupMs;
    state.counters["plain_setup_ms"] = plain.setupMs;
    state.counters["carousel_frame_us"] = carousel.frameUs;
    state.counters["plain_frame_us"] = plain.frameUs;
    state.counters["plain_over_carousel"] = plain.frameUs / carousel.frameUs;
    state.counters["carousel_swaps_per_s"] = carousel.swaps / seconds;
    state.counters["carousel_views_made_per_s"] = carousel.viewsMadeWhileDragging / seconds;
    state.counters["plain_views_made_per_s"] = plain.viewsMadeWhileDragging / seconds;
}
BENCHMARK(BM_CarouselVersusPlainViewsDragged10s)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
