/*
 * Restores the saved grid into the cells, sells new items into free ones and signals when the
 * restored items have appeared. Saved records pass ValidRecords, then each level is written to its
 * cell; SMerge reacts to that level by building the view and announcing it through ItemSpawned,
 * which the spawn gate counts. MData.CellData is shared with SMerge, which rewrites it on level
 * changes. A cell's type has to be set before its level, both in a restore and in a purchase.
 */
#include "gameplay/grid/s_grid.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "app/config/m_config.h"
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

// With base 1, delta 2 and TowerLevel 3 the result is 7. The lower bound of 1 matters because
// level 0 marks an empty cell.
int SGrid::BoughtLevel() const {
    const int base = _upgrades != nullptr ? _upgrades->towerLevelBase : 1;
    const int delta = _upgrades != nullptr ? _upgrades->towerLevelDelta : 1;
    const int tower = _data ? _data->TowerLevel.Value() : 0;
    return std::max(1, base + delta * tower);
}

// Levels run from 1 to the length of the list, as the view of level n is entry n - 1. Without the
// visual config the result is 0.
int SGrid::HighestLevel(EWeaponType type) const {
    if (_itemVisual == nullptr) {
        return 0;
    }
    const auto& list =
        type == EWeaponType::melee ? _itemVisual->meleeItems : _itemVisual->rangedItems;
    return static_cast<int>(list.size());
}

std::vector<CellData> SGrid::ValidRecords(const std::vector<CellData>& records,
                                          int cellCount) const {
    engine::Logger& log = OwningRuntime().Log();
    std::vector<CellData> valid;
    std::unordered_set<int> seen;
    const int floor = BoughtLevel();
    for (const CellData& record : records) {
        if (record.id < 0 || record.id >= cellCount) {
            log.Format(engine::LogType::Error,
                       "[SGrid] The saved grid names cell {0}, which the grid does not have; the "
                       "record is dropped",
                       record.id);
            continue;
        }
        if (!seen.insert(record.id).second) {
            log.Format(engine::LogType::Error,
                       "[SGrid] The saved grid lists cell {0} twice; the later record is dropped",
                       record.id);
            continue;
        }
        if (record.type != EWeaponType::melee && record.type != EWeaponType::range) {
            log.Format(engine::LogType::Error,
                       "[SGrid] The saved cell {0} has no weapon type; the record is dropped",
                       record.id);
            continue;
        }
        const int highest = HighestLevel(record.type);
        // Also guards the clamp below: std::clamp is undefined when its lower bound exceeds the
        // upper one.
        if (highest < floor) {
            log.Format(engine::LogType::Error,
                       "[SGrid] No item view exists for the saved cell {0}; the record is dropped",
                       record.id);
            continue;
        }
        CellData kept = record;
        // With a floor of 3 and a highest level of 10, a saved 1 becomes 3, 7 stays and 12 becomes
        // 10. Just the cut from above is reported; raising to the floor is the normal effect of a
        // tower upgrade.
        kept.lvl = std::clamp(record.lvl, floor, highest);
        if (kept.lvl != record.lvl && record.lvl > highest) {
            log.Format(engine::LogType::Error,
                       "[SGrid] The saved cell {0} has level {1}, above the highest {2}; it gets "
                       "the highest",
                       record.id, record.lvl, highest);
        }
        valid.push_back(kept);
    }
    return valid;
}

void SGrid::OnComponentRegistered(CBattleGrid& grid) {
    lvl = _mWorld ? _mWorld->CurrentLevel.Value() : nullptr;
    if (!lvl || !_data || !_mSaveLoad || !gridHelper || !economyHelper || !_game) {
        OwningRuntime().Log().Error(
            "[SGrid] The grid registered without a current level or the managers it needs");
        return;
    }
    // The level must know its grid first: SMerge finds the grid through it when a cell registers.
    lvl->grid = &grid;
    grid.CollectCells();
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
    grid.buttonDisp.Clear();
}

void SGrid::LoadUnits(CBattleGrid& grid) {
    SetSellLvlValue(grid);
    gridHelper->UpdateFreeCells();
    CBattleGrid* registered = &grid;
    // A tower upgrade raises the floor, so the records are run through again: when it goes from 3
    // to 4, an item of level 3 becomes 4 and one of level 6 stays.
    _game->BaseTowerUpgraded.Subscribe([this, registered](auto) { SetSellLvlValue(*registered); })
        .AddTo(grid.LifetimeDisposables);
}

void SGrid::SetSellLvlValue(CBattleGrid& grid) {
    // The records to restore are copied first: the cells' level handlers, when subscribed,
    // rewrite MData.CellData while the cells change.
    const std::vector<CellData> records =
        ValidRecords(_data->CellData, static_cast<int>(grid.cells.size()));
    // Dropped records leave the data too, so the spawn gate does not wait for their items.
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

// The cell is chosen before anything is paid, so a full grid costs no money. The price step
// advances after the payment, and the level is set after the type; setting it starts SMerge's
// rebuild of the cell.
void SGrid::Buy(EWeaponType type) {
    CCell* cell = gridHelper->GetRndCell();
    if (cell == nullptr) {
        OwningRuntime().Log().Warning("[SGrid] No free cell for a purchase; nothing was bought");
        return;
    }
    if (type == EWeaponType::melee) {
        economyHelper->BuyMelee();
        _data->MeleePriceId = _data->MeleePriceId.Value() + 1;
    } else {
        economyHelper->BuyRange();
        _data->RangePriceId = _data->RangePriceId.Value() + 1;
    }
    engine::Ref<CCell> bought = cell;
    cell->type = type;
    // Capped at the highest level with a view, yet at least 1, since 0 would leave the cell empty:
    // a bought level of 5 with 4 views gives 4.
    cell->Level = std::min(BoughtLevel(), std::max(1, HighestLevel(type)));
    gridHelper->UpdateFreeCells();
    gridHelper->SaveGrid();
    if (lvl && bought) {
        lvl->UnitBought.Execute(bought.Get());
    }
    if (_game && bought) {
        _game->LastSpawnedCell.Execute(bought.Get());
    }
}

void SGrid::SubscribeSpawnGate(CBattleGrid& grid) {
    // Shared because the handler must dispose its own subscription, whose handle exists only once
    // Subscribe has returned.
    auto gate = std::make_shared<engine::rx::Disposable>();
    CBattleGrid* registered = &grid;
    *gate = grid.ItemSpawned.Subscribe([this, registered, gate](CItem*) {
        if (registered->startGridSpawnItemsCounter >= static_cast<int>(_data->CellData.size())) {
            gate->Dispose();
            return;
        }
        ++registered->startGridSpawnItemsCounter;
        // The size is read at each spawn, as SMerge records a cell before it announces the item.
        // With 3 records and 2 items counted, the next spawn makes 3 and fires GridLoaded.
        if (registered->startGridSpawnItemsCounter == static_cast<int>(_data->CellData.size())) {
            registered->GridLoaded.Execute();
        }
    });
    gate->AddTo(grid.LifetimeDisposables);
}
