#pragma once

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

    // Writes MData's cells and price counters; the store is not asked to save.
    void SaveGridData();
    // Restores them into MData: the stored grid, or the start data when there is none or it
    // cannot be read (reported by an error line). A cell listed twice keeps its first record.
    void LoadGridData();
    // The grid of a new player: one melee item of level 1 in cell 2, both counters 0.
    static GridData GetStartGameData();

protected:
    engine::Task<> ManagerInitialization() override;

private:
    GridData ReadStoredGrid(const std::string& text);

    engine::Ref<MWorld> _mWorld;
    engine::Ref<MData> _data;
    engine::Ref<MRateUs> _rateUs;
    engine::Ref<Vessmark::Gui::MGui> _gui;
    engine::Ref<MConfig> _config;
    engine::Ref<Vessmark::Common::MPool> _pool;
};
