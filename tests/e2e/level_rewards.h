#pragma once

#include <filesystem>
#include <numeric>

#include "content/content.h"
#include "content/levels/level_layouts.h"
#include "engine/core/runtime.h"

namespace e2e {

// What killing every enemy of the shipped level `index` pays, from the layouts as the game reads
// them, in a runtime of their own.
inline double KillRewardsOfLevel(int index) {
    engine::RuntimeOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "merge-battle-e2e-layouts";
    engine::Runtime runtime(options);
    runtime.Log().SetOutputEnabled(false);
    content::RegisterContent(runtime);
    const auto& enemies =
        content::LevelLayouts(runtime.Assets()).at(static_cast<std::size_t>(index)).enemies;
    return std::accumulate(enemies.begin(), enemies.end(), 0.0,
                           [](double sum, const auto& spot) { return sum + spot.moneyForKill; });
}

}  // namespace e2e
