/*
 * Connects the saved grid records, the cells on screen and the player's purchases. Registration
 * attaches the grid to the level, numbers its cells, loads the records and writes the valid ones
 * into the cells, then subscribes to the buy, merge and move commands. The level bought at the
 * current tower level links the paths: a purchase uses it, and a restore treats it as the lowest
 * level a cell may have. Purchases, merges and moves each end in a save.
 */
#include "gameplay/grid/s_grid.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_set>

#include "app/config/m_config.h"
#include "app/data/dropped_records.h"
#include "app/data/m_data.h"
#include "app/data/m_save_load.h"
#include "app/game/m_game.h"
#include "app/levels/c_level_data.h"
#include "app/levels/m_world.h"
#include "common/managers/managers.h"
#include "engine/core/log.h"
#include "gameplay/economy/m_economy_helper.h"
#include "gameplay/grid/c_cell.h"
#include "gameplay/grid/m_grid_helper.h"

using Vessmark::Common::Managers;

engine::Task<> SGrid::OnSystemEnable() {
    _mWorld = co_await Managers::ResolveAsync<MWorld>();
    _game = co_await Managers::ResolveAsync<MGame>();
    _data = co_await Managers::ResolveAsync<MData>();
    _mSaveLoad = co_await Managers::ResolveAsync<MSaveLoad>();
    engine::Ref<MConfig> config = co_await Managers::ResolveAsync<MConfig>();
    if (config) {
        _economy = config->Economy();
        _upgrades = config->Upgrades();
        _itemVisual = config->ItemVisualConfig();
    }
    gridHelper = co_await Managers::ResolveAsync<MGridHelper>();
    economyHelper = co_await Managers::ResolveAsync<MEconomyHelper>();
}

int SGrid::BoughtLevel() const {
    const int base = _upgrades != nullptr ? _upgrades->towerLevelBase : 1;
    const int delta = _upgrades != nullptr ? _upgrades->towerLevelDelta : 1;
    const int tower = _data ? _data->TowerLevel.Value() : 0;
    // Widened before multiplying, then clamped to at least 1: base 1, delta 2 and tower level 4
    // give 9.
    const long long level = base + static_cast<long long>(delta) * tower;
    return static_cast<int>(std::clamp<long long>(level, 1, std::numeric_limits<int>::max()));
}

// The length of the type's item list serves as its highest level; a type other than melee gets the
// ranged list.
int SGrid::HighestLevel(EWeaponType type) const {
    if (_itemVisual == nullptr) {
        return 0;
    }
    const auto& list =
        type == EWeaponType::melee ? _itemVisual->meleeItems : _itemVisual->rangedItems;
    return static_cast<int>(list.size());
}

void SGrid::ClampTowerLevel() {
    // One tower level serves both types, so the shorter list sets the limit.
    const int highest =
        std::min(HighestLevel(EWeaponType::melee), HighestLevel(EWeaponType::range));
    const int base = _upgrades != nullptr ? _upgrades->towerLevelBase : 1;
    const int delta = _upgrades != nullptr ? _upgrades->towerLevelDelta : 1;
    // A delta of 0 would divide by zero below, and a list shorter than the base has no tower level
    // that fits.
    if (!_data || delta <= 0 || highest < base) {
        return;
    }
    // With highest 10, base 1 and delta 2 the result is 9 / 2 = 4: tower level 4 buys level 9,
    // while 5 would buy 11.
    const int top = (highest - base) / delta;
    if (_data->TowerLevel.Value() > top) {
        OwningRuntime().Log().Format(
            engine::LogType::Error,
            "[SGrid] The stored tower level {0} buys items above the highest level {1}; tower "
            "level {2} is used",
            _data->TowerLevel.Value(), highest, top);
        _data->TowerLevel = top;
    }
}

std::vector<CellData> SGrid::ValidRecords(const std::vector<CellData>& records,
                                          int cellCount) const {
    DroppedRecords dropped(OwningRuntime().Log(), "[SGrid]");
    std::vector<CellData> valid;
    std::unordered_set<int> seen;
    const int floor = BoughtLevel();
    for (const CellData& record : records) {
        if (record.id < 0 || record.id >= cellCount) {
            dropped.Report(fmt::format(
                "The saved grid names cell {}, which the grid does not have; the record is dropped",
                record.id));
            continue;
        }
        // The id is taken here, before the type and level checks, so a later record for the same
        // cell is dropped even when the first one fails those checks.
        if (!seen.insert(record.id).second) {
            dropped.Report(fmt::format(
                "The saved grid lists cell {} twice; the later record is dropped", record.id));
            continue;
        }
        if (record.type != EWeaponType::melee && record.type != EWeaponType::range) {
            dropped.Report(fmt::format(
                "The saved cell {} has no weapon type; the record is dropped", record.id));
            continue;
        }
        const int highest = HighestLevel(record.type);
        // Also keeps the clamp below valid, since std::clamp requires its lower bound not to
        // exceed the upper one.
        if (highest < floor) {
            dropped.Report(fmt::format(
                "No item view exists for the saved cell {}; the record is dropped", record.id));
            continue;
        }
        CellData kept = record;
        // With floor 3 and highest 10, a saved 1 becomes 3 without a report, while 12 becomes 10
        // and 0 becomes 3, both reported.
        kept.lvl = std::clamp(record.lvl, floor, highest);
        if (record.lvl > highest || record.lvl < 1) {
            dropped.Report(fmt::format(
                "The saved cell {} has level {}, outside 1 to the highest {}; it gets level {}",
                record.id, record.lvl, highest, kept.lvl));
        }
        valid.push_back(kept);
    }
    dropped.Finish();
    return valid;
}

void SGrid::OnComponentRegistered(CBattleGrid& grid) {
    lvl = _mWorld ? _mWorld->CurrentLevel.Value() : nullptr;
    if (!lvl || !_data || !_mSaveLoad || !gridHelper || !economyHelper || !_game) {
        OwningRuntime().Log().Error(
            "[SGrid] The grid registered without a current level or the managers it needs");
        return;
    }
    lvl->grid = &grid;
    // The cells must be numbered before the restore, which checks record ids against their count
    // and uses them as indices.
    grid.CollectCells();
    // Must precede the restore: a bought level above a type's highest would make ValidRecords drop
    // every record of that type.
    ClampTowerLevel();
    _mSaveLoad->LoadGridData();
    LoadUnits(grid);

    _game->MeleeButtonClicked
        .Subscribe([this](auto) {
            if (economyHelper && economyHelper->IsEnoughForMelee()) {
                Buy(EWeaponType::melee);
            }
        })
        .AddTo(grid.buttonDisp);
    _game->RangeButtonClicked
        .Subscribe([this](auto) {
            if (economyHelper && economyHelper->IsEnoughForRange()) {
                Buy(EWeaponType::range);
            }
        })
        .AddTo(grid.buttonDisp);
    grid.ItemMerged.Subscribe([this](auto) { gridHelper->SaveGrid(); })
        .AddTo(grid.LifetimeDisposables);
    grid.ItemMoved.Subscribe([this](CCell*) { gridHelper->SaveGrid(); })
        .AddTo(grid.LifetimeDisposables);
    SubscribeSpawnGate(grid);
}

void SGrid::OnComponentUnregistered(CBattleGrid& grid) {
    // Without this, the next registration would add a second pair of handlers and one click could
    // buy twice.
    grid.buttonDisp.Clear();
}

void SGrid::LoadUnits(CBattleGrid& grid) {
    SetSellLvlValue(grid);
    gridHelper->UpdateFreeCells();
    CBattleGrid* registered = &grid;
    // After an upgrade the same restore runs again, so cells saved below a raised bought level are
    // lifted to it.
    _game->BaseTowerUpgraded.Subscribe([this, registered](auto) { SetSellLvlValue(*registered); })
        .AddTo(grid.LifetimeDisposables);
}

void SGrid::SetSellLvlValue(CBattleGrid& grid) {
    // The records to restore are copied first: the cells' level handlers, when subscribed,
    // rewrite MData.CellData while the cells change.
    const std::vector<CellData> records =
        ValidRecords(_data->CellData, static_cast<int>(grid.cells.size()));
    // The filtered list replaces the stored one, so the spawn gate counts against records that
    // passed validation.
    _data->CellData = records;
    for (const CellData& record : records) {
        CCell* cell = grid.cells[static_cast<std::size_t>(record.id)].Get();
        if (cell == nullptr) {
            continue;
        }
        // The type first: the level handler reads it.
        cell->type = record.type;
        cell->Level = record.lvl;
    }
}

void SGrid::Buy(EWeaponType type) {
    // The cell is found before any money is taken, so a full grid costs nothing.
    CCell* cell = gridHelper->GetRndCell();
    if (cell == nullptr) {
        OwningRuntime().Log().Warning("[SGrid] No free cell for a purchase; nothing was bought");
        return;
    }
    if (type == EWeaponType::melee) {
        // Payment comes before the counter is raised, because the price is derived from that
        // counter; the other order would charge the next item's price.
        economyHelper->BuyMelee();
        _data->MeleePriceId = _data->MeleePriceId.Value() + 1;
    } else {
        economyHelper->BuyRange();
        _data->RangePriceId = _data->RangePriceId.Value() + 1;
    }
    engine::Ref<CCell> bought = cell;
    cell->type = type;
    // Limited to the type's highest level, but never below 1, because level 0 would leave the cell
    // empty. Bought level 5 with 4 items gives 4.
    cell->Level = std::min(BoughtLevel(), std::max(1, HighestLevel(type)));
    // Both calls follow the level change, since a cell counts as free while its level is 0.
    gridHelper->UpdateFreeCells();
    gridHelper->SaveGrid();
    // The cell reference is tested again before each announcement, because the level change and
    // earlier announcements can run other handlers first.
    if (lvl && bought) {
        lvl->UnitBought.Execute(bought.Get());
    }
    if (_game && bought) {
        _game->LastSpawnedCell.Execute(bought.Get());
    }
}

void SGrid::SubscribeSpawnGate(CBattleGrid& grid) {
    // The handler has to dispose its own subscription, which exists only once Subscribe returns,
    // so both share this holder.
    auto gate = std::make_shared<engine::rx::Disposable>();
    CBattleGrid* registered = &grid;
    *gate = grid.ItemSpawned.Subscribe([this, registered, gate](CItem*) {
        // With two records the first two announcements are counted, the second also fires
        // GridLoaded, and the third ends the subscription uncounted. With no records the first
        // announcement ends it and GridLoaded is not fired here.
        if (registered->startGridSpawnItemsCounter >= static_cast<int>(_data->CellData.size())) {
            gate->Dispose();
            return;
        }
        ++registered->startGridSpawnItemsCounter;
        if (registered->startGridSpawnItemsCounter == static_cast<int>(_data->CellData.size())) {
            registered->GridLoaded.Execute();
        }
    });
    gate->AddTo(grid.LifetimeDisposables);
}
