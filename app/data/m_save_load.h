#pragma once

#include <cstdint>
#include <string_view>

#include "app/data/grid_data.h"
#include "common/managers/manager.h"
#include "engine/core/ref.h"

class MConfig;
class MData;
class MRateUs;
class MWorld;
namespace Vessmark::Common {
class MPool;
}
namespace Vessmark::Gui {
class MGui;
}

// Keeps the merge grid and the two price counters in the preference store, as one JSON text
// under "gridData" (see app/data/grid_data_json.h for its form).
class MSaveLoad final : public Vessmark::Common::Manager<MSaveLoad> {
public:
    static constexpr const char* kGridDataKey = "gridData";
    // More purchases of one type than any player makes (the grid has 15 cells); a saved price
    // counter above it is reported and clamped, so no price is computed from an absurd count.
    static constexpr std::int32_t kPurchaseCounterCeiling = 1'000'000;

    // Writes MData's cells and price counters; the store is not asked to save.
    void SaveGridData();
    // Restores them into MData: the stored grid, or the start data when there is none or it
    // cannot be read (reported by an error line). A record that cannot be read is dropped alone
    // and a cell listed twice keeps its first record, each reported (a bounded number of lines and
    // a count); a negative price counter is reported and read as 0, one above the ceiling is
    // reported and clamped.
    void LoadGridData();
    // The grid of a new player: one melee item of level 1 in cell 2, both counters 0.
    static GridData GetStartGameData();

protected:
    engine::Task<> ManagerInitialization() override;

private:
    GridData ReadStoredGrid(const std::string& text);
    static std::int32_t CheckedPurchaseCounter(engine::Logger& log, std::string_view type,
                                               std::int32_t stored);

    engine::Ref<MWorld> _mWorld;
    engine::Ref<MData> _data;
    engine::Ref<MRateUs> _rateUs;
    engine::Ref<Vessmark::Gui::MGui> _gui;
    engine::Ref<MConfig> _config;
    engine::Ref<Vessmark::Common::MPool> _pool;
};
