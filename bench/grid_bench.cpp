// One purchase and one merge on a full 15-cell grid, each from the command that the buy button's
// click or the drop on a cell executes, through the level handlers and item-view instantiation, to
// the saved text in the preference store (a committed SQLite write per save: a purchase saves
// twice, a merge three times). The floor is one save of the same grid on its own. Each runs on
// the grid tests' stand-in screen (shownScreen:0) and on the game screen shown through MGui
// (shownScreen:1), whose buy buttons follow every change of money, prices and free cells.
#include <benchmark/benchmark.h>

#include <string>

#include "app/data/m_save_load.h"
#include "bench/bench_support.h"
#include "common/managers/managers.h"
#include "common/pool/mpool.h"
#include "content/pools/gui_pool.h"
#include "engine/ui/pointer_event.h"
#include "gameplay/economy/s_ui_btn_grayscale.h"
#include "gameplay/screens/game_screen.h"
#include "tests/gameplay/grid_world.h"

namespace {

constexpr int kCells = 15;
constexpr int kMaxLevel = 8;
constexpr float kFrame = 1.0f / 60.0f;

// Every cell holds a melee item: cells 0 and 1 at level 1 (the merge pair), the others at level
// 2 or above, so no other merge is possible.
std::string FullGrid() {
    std::string cells;
    for (int id = 0; id < kCells; ++id) {
        const int level = id < 2 ? 1 : 2 + id % (kMaxLevel - 2);
        cells += (cells.empty() ? "" : ",") + std::string(R"({"id":)") + std::to_string(id) +
                 R"(,"lvl":)" + std::to_string(level) + R"(,"type":0})";
    }
    return cells;
}

struct GridBench {
    std::unique_ptr<engine::Runtime> runtime = bench::MakeQuietRuntime();
    gameplay_test::GridWorld world;
    engine::Ref<CBattleGrid> grid;

    explicit GridBench(bool shownScreen) : world(*runtime, shownScreen ? 0 : kCells, kMaxLevel) {
        world.StoreGrid(FullGrid());
        runtime->RunFrame(kFrame);
        if (shownScreen) {
            content::AddGuiTemplates(
                runtime->Assets(),
                *Vessmark::Common::Managers::Resolve<Vessmark::Common::MPool>()->GUIPool());
            runtime->CreateObject("SUiBtnGrayscale").AddComponent<SUiBtnGrayscale>();
            runtime->RunFrame(kFrame);
            grid = world.guiRoot.gui->Show<GameScreen>(Vessmark::Gui::DisplayMode::Screen)->grid;
        } else {
            world.screen->SetActive(true);
            grid = world.grid;
        }
        runtime->RunFrame(kFrame);
        runtime->RunFrame(kFrame);
        world.data->Money = 1e9f;
    }
    CCell& Cell(int id) const { return *grid->cells.at(static_cast<std::size_t>(id)); }
    // Lets the deferred destruction of replaced views happen outside the timing.
    void Settle() { runtime->RunFrame(kFrame); }
};

void BM_SaveFullGridFloor(benchmark::State& state) {
    GridBench bench(false);
    for (auto _ : state) {
        bench.world.saveLoad->SaveGridData();
    }
}
BENCHMARK(BM_SaveFullGridFloor);

// The last free cell is filled by a melee purchase, then emptied again untimed.
void BM_PurchaseIntoTheLastFreeCell(benchmark::State& state) {
    GridBench bench(state.range(0) != 0);
    CCell& last = bench.Cell(kCells - 1);
    for (auto _ : state) {
        state.PauseTiming();
        last.Level = 0;
        last.type = EWeaponType::none;
        bench.Settle();
        state.ResumeTiming();
        bench.world.game->MeleeButtonClicked.Execute();
        benchmark::DoNotOptimize(bench.world.Saved());
    }
    if (last.Level.Value() != 1) {
        state.SkipWithError("the purchase did not fill the last free cell");
    }
}
BENCHMARK(BM_PurchaseIntoTheLastFreeCell)
    ->ArgName("shownScreen")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// Cell 0's level-1 item dropped on cell 1's: a merge into level 2 with the source emptied; both
// are put back untimed.
void BM_MergeOnAFullGrid(benchmark::State& state) {
    GridBench bench(state.range(0) != 0);
    CCell& from = bench.Cell(0);
    CCell& to = bench.Cell(1);
    const engine::ui::PointerEventData drop{};
    for (auto _ : state) {
        state.PauseTiming();
        from.type = EWeaponType::melee;
        from.Level = 1;
        to.Level = 1;
        bench.Settle();
        from.BeginDrag.Execute();
        state.ResumeTiming();
        to.OnDrop.Execute(drop);
        from.EndDrag.Execute();
        benchmark::DoNotOptimize(bench.world.Saved());
    }
    if (to.Level.Value() != 2 || from.Level.Value() != 0) {
        state.SkipWithError("the drop did not merge");
    }
}
BENCHMARK(BM_MergeOnAFullGrid)
    ->ArgName("shownScreen")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
