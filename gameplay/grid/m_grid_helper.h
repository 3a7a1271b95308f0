#pragma once

#include <vector>

#include "common/managers/manager.h"
#include "engine/core/ref.h"

class CCell;
class CItem;
class CLevelData;
class MConfig;
class MSaveLoad;
class MWorld;

// Queries and changes of the current level's merge grid, over its cells in cell order. Before the
// grid has registered on the level (or with no level) the lists are empty, the counts 0 and the
// changes do nothing.
class MGridHelper final : public Vessmark::Common::Manager<MGridHelper> {
public:
    // Cells with Level 0.
    std::vector<CCell*> GetFreeCells() const;
    // A uniformly chosen free cell, or null when none is free.
    CCell* GetRndCell() const;
    // Sets the level's HasFreeCells to whether any cell is empty.
    void UpdateFreeCells() const;
    int GetMaxCellLvl() const;
    int GetMaxLvlCellCount() const;
    // Cells with Level above 0.
    std::vector<CCell*> GetActiveCells() const;
    // Cells of the type, by Level descending, equal levels in cell order. Selected by type alone:
    // an empty cell still typed so comes last, with level 0.
    std::vector<CCell*> GetMelee() const;
    std::vector<CCell*> GetRange() const;
    int GetPlayerMonstersTotalCount() const;
    void SaveGrid() const;
    // The neutral background on every cell, or on one.
    void SetBgDefaultColor() const;
    void SetBgDefaultColor(CCell& cell) const;
    // Shows the highlight of every other cell with the same type and level.
    void HighlightCellsOn(const CCell& picked) const;
    void HighlightCellsOff() const;
    // Every cell's item, null for an empty cell.
    std::vector<CItem*> GetItems() const;

    // The level root the queries work on.
    engine::Ref<CLevelData> lvl;

protected:
    engine::Task<> ManagerInitialization() override;

private:
    std::vector<CCell*> Cells() const;
    std::vector<CCell*> OfTypeByLevel(int type) const;

    engine::Ref<MConfig> _config;
    engine::Ref<MWorld> _mWorld;
    engine::Ref<MSaveLoad> _mSaveLoad;
};
