#pragma once

#include "ecs/systems/on_component_system.h"
#include "engine/core/ref.h"
#include "gameplay/grid/c_cell.h"

class CBattleGrid;
class CItem;
class CLevelData;
class CoreConfig;
class ItemVisualConfig;
class MData;
class MGame;
class MGridHelper;
class MWorld;

// The merge rules and the item view of every cell. A drop on a cell moves the dragged item onto
// an empty cell, merges it with an equal item below the highest level, or sends it back; every
// change of a cell's level rebuilds the cell's view, records the cell in MData.CellData and
// saves the grid.
class SMerge final : public RxECS::Core::OnComponentSystem<CCell> {
public:
    // The source cell of the drag in progress, null between drags.
    CCell* CellFrom() const { return cellFrom.Get(); }

protected:
    engine::Task<> OnSystemEnable() override;
    void OnComponentRegistered(CCell& cell) override;

private:
    void HandleStart(CCell& cell);
    void HandleEnd(CCell& target);
    void ItemToEmpty(CCell& target);
    void ItemMerge(CCell& target);
    void ItemReturn(CCell* target);
    void ResetStartCell();
    void ResetCurItem();
    void SetPosCurItem(engine::ui::RectTransform& parent);
    void OnCellEndDrag();
    void OnCellLevelChanged(CCell& cell, int level);
    void ClearCell(CCell& cell);
    CItem* InstNewItem(CCell& cell, int level);
    void InitNewItem(CCell& cell, CItem& item);
    void SetText(const CCell& cell, CItem& item) const;
    bool IsCellMaxLvl(const CCell& cell) const;
    int HighestLevel(EWeaponType type) const;
    void AnimOnChangeLevel(CItem& item);
    void Record(const CCell& cell);
    void Unrecord(const CCell& cell);

    engine::Ref<MData> _data;
    engine::Ref<MGame> _game;
    engine::Ref<MWorld> _mWorld;
    CoreConfig* _nCore = nullptr;
    ItemVisualConfig* _itemVisualConfig = nullptr;
    engine::Ref<MGridHelper> gridHelper;
    engine::Ref<CCell> cellFrom;
    engine::Ref<CLevelData> lvl;
    engine::Ref<CBattleGrid> grid;
};
