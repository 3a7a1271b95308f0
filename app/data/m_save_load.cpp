/*
 * Moves the merge grid and the two price counters between MData and one JSON text in the
 * preference store. Saving copies the values into a GridData and writes its text. Loading reads
 * the text back, falls back to the start data if there is nothing usable, drops repeated cells,
 * brings the counters into range and only then hands the result to MData. Both directions need
 * MData to have been resolved at initialisation, and without it they log an error and change
 * nothing.
 */
#include "app/data/m_save_load.h"

#include <fmt/format.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "app/config/m_config.h"
#include "app/data/dropped_records.h"
#include "app/data/grid_data_json.h"
#include "app/data/m_data.h"
#include "app/levels/m_world.h"
#include "app/rate_us/m_rate_us.h"
#include "common/managers/managers.h"
#include "common/pool/mpool.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "gui/mgui.h"

using Vessmark::Common::Managers;

engine::Task<> MSaveLoad::ManagerInitialization() {
    _mWorld = co_await Managers::ResolveAsync<MWorld>();
    _data = co_await Managers::ResolveAsync<MData>();
    _rateUs = co_await Managers::ResolveAsync<MRateUs>();
    _gui = co_await Managers::ResolveAsync<Vessmark::Gui::MGui>();
    _config = co_await Managers::ResolveAsync<MConfig>();
    _pool = co_await Managers::ResolveAsync<Vessmark::Common::MPool>();
}

GridData MSaveLoad::GetStartGameData() {
    GridData start;
    start.cellData.push_back(CellData{2, 1, EWeaponType::melee});
    return start;
}

void MSaveLoad::SaveGridData() {
    if (!_data) {
        OwningRuntime().Log().Error("[MSaveLoad] There is no MData to save the grid from");
        return;
    }
    // Only the melee and range counters are copied, as genPriceId and chemPriceId; priceId stays
    // at its default in the written text. LoadGridData maps the same two fields back, so the pairs
    // must stay matched.
    GridData data;
    data.genPriceId = _data->MeleePriceId.Value();
    data.chemPriceId = _data->RangePriceId.Value();
    data.cellData = _data->CellData;
    Vessmark::Common::PreferencesOf(OwningRuntime()).SetString(kGridDataKey, WriteGridData(data));
    OwningRuntime().Log().Log("<b><color=#b5f719>[MSaveLoad]</color></b> SAVE");
}

void MSaveLoad::LoadGridData() {
    if (!_data) {
        OwningRuntime().Log().Error("[MSaveLoad] There is no MData to load the grid into");
        return;
    }
    const std::string text =
        Vessmark::Common::PreferencesOf(OwningRuntime()).GetString(kGridDataKey, "");
    OwningRuntime().Log().Log("<b><color=#b5f719>[LoadGridData:]</color></b> " + text);
    // The whole grid is read and checked before MData is touched, so a text that cannot be read
    // never leaves it half filled.
    GridData data = ReadStoredGrid(text);
    _data->MeleePriceId = data.genPriceId;
    _data->RangePriceId = data.chemPriceId;
    _data->CellData = std::move(data.cellData);
}

GridData MSaveLoad::ReadStoredGrid(const std::string& text) {
    // Empty text is what the lookup gives when nothing is stored, so a new player gets the start
    // data without an error line.
    if (text.empty()) {
        return GetStartGameData();
    }
    engine::Logger& log = OwningRuntime().Log();
    std::string error;
    std::vector<std::string> unreadable;
    std::optional<GridData> read = ReadGridData(text, error, unreadable);
    if (!read) {
        log.Format(engine::LogType::Error,
                   "[MSaveLoad] The saved grid cannot be read ({0}); the start data is used",
                   error);
        return GetStartGameData();
    }
    // One reporter serves both passes below, so unreadable records and repeated cells share its
    // limit on lines; Finish must therefore come after both.
    DroppedRecords dropped(log, "[MSaveLoad]");
    for (const std::string& reason : unreadable) {
        dropped.Report("The saved grid has a record that cannot be read (" + reason +
                       "); the record is dropped");
    }
    std::unordered_set<std::int32_t> seen;
    std::erase_if(read->cellData, [&](const CellData& cell) {
        // The insert fails for an id already seen, which marks the record for removal: of the ids
        // 2, 5, 2 the last goes and the first 2 keeps its level and type.
        if (seen.insert(cell.id).second) {
            return false;
        }
        dropped.Report(fmt::format(
            "The saved grid lists cell {} more than once; the later record is dropped", cell.id));
        return true;
    });
    dropped.Finish();
    read->genPriceId = CheckedPurchaseCounter(log, "melee", read->genPriceId);
    read->chemPriceId = CheckedPurchaseCounter(log, "range", read->chemPriceId);
    return *read;
}

std::int32_t MSaveLoad::CheckedPurchaseCounter(engine::Logger& log, std::string_view type,
                                               std::int32_t stored) {
    if (stored < 0) {
        log.Format(engine::LogType::Error,
                   "[MSaveLoad] The saved {0} price counter {1} is negative; 0 is used", type,
                   stored);
        return 0;
    }
    // The ceiling itself is allowed: 1,000,000 passes unchanged and 1,000,001 is reported and
    // clamped to it.
    if (stored > kPurchaseCounterCeiling) {
        log.Format(engine::LogType::Error,
                   "[MSaveLoad] The saved {0} price counter {1} is above {2}, more than any "
                   "player buys; {2} is used",
                   type, stored, kPurchaseCounterCeiling);
        return kPurchaseCounterCeiling;
    }
    return stored;
}
