#pragma once

#include <benchmark/benchmark.h>

#include "engine/render/render_system.h"

namespace bench {

// What the last drawn frame asked of GL, as counters beside the time it took.
inline void ReportDrawing(benchmark::State& state, const engine::render::RenderSystem& system) {
    const engine::render::RenderStats stats = system.LastFrameStats();
    state.counters["draw_calls"] = benchmark::Counter(stats.drawCalls);
    state.counters["state_changes"] = benchmark::Counter(stats.stateChanges);
}

}  // namespace bench
