#pragma once

#include <vector>

#include "app/config/enums.h"
#include "app/data/grid_data.h"
#include "ecs/systems/on_component_system.h"
#include "engine/core/ref.h"
#include "gameplay/grid/c_battle_grid.h"

class CLevelData;
class EconomyConfig;
class ItemVisualConfig;
class MData;
class MEconomyHelper;
class MGame;
class MGridHelper;
class MSaveLoad;
class MWorld;
class UpgradesConfig;

// Takes over the grid at each of its registrations: attaches it to the current level, numbers
// the cells, restores the saved grid into the cells, carries out purchases and saves after moves
// and merges. The item views are built by the merge system from the cells' levels.
class SGrid final : public RxECS::Core::OnComponentSystem<CBattleGrid> {
public:
    // towerLevelBase + towerLevelDelta * TowerLevel: the level of a bought item and the floor of
    // every restored level.
    int BoughtLevel() const;
    // The saved records that name a cell of `cells` once, with type melee or range, their levels
    // clamped into [bought level, highest level of the type]; each record dropped, and each level
    // outside 1 to the highest, is reported (a bounded number of lines and a count).
    std::vector<CellData> ValidRecords(const std::vector<CellData>& records, int cellCount) const;

protected:
    engine::Task<> OnSystemEnable() override;
    void OnComponentRegistered(CBattleGrid& grid) override;
    void OnComponentUnregistered(CBattleGrid& grid) override;

private:
    void SetSellLvlValue(CBattleGrid& grid);
    void LoadUnits(CBattleGrid& grid);
    // Buys an item of the type into a random free cell; with no free cell nothing changes.
    void Buy(EWeaponType type);
    void SubscribeSpawnGate(CBattleGrid& grid);
    int HighestLevel(EWeaponType type) const;
    // A stored tower level whose bought level is above the highest item level of a type is
    // reported and lowered to the highest that has items, so the saved cells stay.
    void ClampTowerLevel();

    engine::Ref<MWorld> _mWorld;
    engine::Ref<MGame> _game;
    engine::Ref<MData> _data;
    engine::Ref<MSaveLoad> _mSaveLoad;
    EconomyConfig* _economy = nullptr;
    UpgradesConfig* _upgrades = nullptr;
    ItemVisualConfig* _itemVisual = nullptr;
    engine::Ref<MGridHelper> gridHelper;
    engine::Ref<MEconomyHelper> economyHelper;
    engine::Ref<CLevelData> lvl;
};
