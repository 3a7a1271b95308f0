/*
 * Answers questions about the current level's merge grid and changes its highlights and
 * backgrounds. The level reference is refreshed on each LevelLoaded, and the queries start from
 * Cells(), which copies the grid's non-null cells into a new list. The queries filter, sort or
 * count that list, so the grid's own order stays untouched. Nothing is cached: results reflect the
 * cells at the time of the call.
 */
#include "gameplay/grid/m_grid_helper.h"

#include <algorithm>

#include "app/config/m_config.h"
#include "app/data/m_save_load.h"
#include "app/levels/c_level_data.h"
#include "app/levels/m_world.h"
#include "common/managers/managers.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "gameplay/grid/c_battle_grid.h"
#include "gameplay/grid/c_cell.h"
#include "gameplay/grid/c_item.h"

using Vessmark::Common::Managers;

engine::Task<> MGridHelper::ManagerInitialization() {
    _config = co_await Managers::ResolveAsync<MConfig>();
    _mWorld = co_await Managers::ResolveAsync<MWorld>();
    _mSaveLoad = co_await Managers::ResolveAsync<MSaveLoad>();
    if (!_mWorld) {
        // Without a world there is no event to follow, so lvl is not set from here and the queries
        // find no cells.
        co_return;
    }
    _mWorld->LevelLoaded
        .Subscribe([this](bool) {
            if (_mWorld) {
                lvl = _mWorld->CurrentLevel.Value();
            }
        })
        .AddTo(LifetimeDisposables);
}

// The returned pointers do not own the cells. Callers may erase from the list or sort it, as it is
// their own copy.
std::vector<CCell*> MGridHelper::Cells() const {
    std::vector<CCell*> cells;
    if (!lvl || !lvl->grid) {
        return cells;
    }
    cells.reserve(lvl->grid->cells.size());
    for (const engine::Ref<CCell>& cell : lvl->grid->cells) {
        if (cell) {
            cells.push_back(cell.Get());
        }
    }
    return cells;
}

std::vector<CCell*> MGridHelper::GetFreeCells() const {
    std::vector<CCell*> cells = Cells();
    std::erase_if(cells, [](const CCell* cell) { return cell->Level.Value() != 0; });
    return cells;
}

CCell* MGridHelper::GetRndCell() const {
    std::vector<CCell*> free = GetFreeCells();
    // An empty list has no valid index to draw, so it must be turned away before the random pick.
    if (free.empty()) {
        return nullptr;
    }
    return free[OwningRuntime().Rand().Range(0, static_cast<int>(free.size()))];
}

void MGridHelper::UpdateFreeCells() const {
    if (!lvl) {
        return;
    }
    // HasFreeCells is a snapshot taken here. A later change of a cell's level does not update it
    // until this is called again.
    lvl->HasFreeCells = !GetFreeCells().empty();
}

int MGridHelper::GetMaxCellLvl() const {
    int highest = 0;
    for (const CCell* cell : Cells()) {
        highest = std::max(highest, cell->Level.Value());
    }
    return highest;
}

// Levels 3, 1, 3, 0 give 2. When all cells are empty the highest level is 0, so each of them is
// counted.
int MGridHelper::GetMaxLvlCellCount() const {
    const int highest = GetMaxCellLvl();
    const std::vector<CCell*> cells = Cells();
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [highest](const CCell* c) {
        return c->Level.Value() == highest;
    }));
}

std::vector<CCell*> MGridHelper::GetActiveCells() const {
    std::vector<CCell*> cells = Cells();
    std::erase_if(cells, [](const CCell* cell) { return cell->Level.Value() <= 0; });
    return cells;
}

std::vector<CCell*> MGridHelper::OfTypeByLevel(int type) const {
    std::vector<CCell*> cells = Cells();
    std::erase_if(cells,
                  [type](const CCell* cell) { return static_cast<int>(cell->type) != type; });
    // The sort must be stable to keep equal levels in cell order: levels 1, 3, 0, 3 in cells 0 to
    // 3 come out as cells 1, 3, 0, 2.
    std::stable_sort(cells.begin(), cells.end(), [](const CCell* a, const CCell* b) {
        return a->Level.Value() > b->Level.Value();
    });
    return cells;
}

std::vector<CCell*> MGridHelper::GetMelee() const {
    return OfTypeByLevel(static_cast<int>(EWeaponType::melee));
}

std::vector<CCell*> MGridHelper::GetRange() const {
    return OfTypeByLevel(static_cast<int>(EWeaponType::range));
}

int MGridHelper::GetPlayerMonstersTotalCount() const {
    // Counts by type, as the two lists do, so a cell at level 0 that still has its type is
    // included.
    return static_cast<int>(GetMelee().size() + GetRange().size());
}

void MGridHelper::SaveGrid() const {
    if (_mSaveLoad) {
        _mSaveLoad->SaveGridData();
    }
}

void MGridHelper::SetBgDefaultColor() const {
    for (CCell* cell : Cells()) {
        SetBgDefaultColor(*cell);
    }
}

void MGridHelper::SetBgDefaultColor(CCell& cell) const {
    if (cell.dropBgImage && _config && _config->Core() != nullptr) {
        cell.dropBgImage->SetColor(_config->Core()->UiWeaponCellBgNeitralColor);
    }
}

void MGridHelper::HighlightCellsOn(const CCell& picked) const {
    for (CCell* cell : Cells()) {
        // The picked cell is excluded by address, not by id. Highlights are only switched on here;
        // earlier ones stay lit until HighlightCellsOff runs.
        if (cell != &picked && cell->Level.Value() == picked.Level.Value() &&
            cell->type == picked.type && cell->highlightRenderer) {
            cell->highlightRenderer->SetActive(true);
        }
    }
}

void MGridHelper::HighlightCellsOff() const {
    for (CCell* cell : Cells()) {
        if (cell->highlightRenderer) {
            cell->highlightRenderer->SetActive(false);
        }
    }
}

std::vector<CItem*> MGridHelper::GetItems() const {
    std::vector<CItem*> items;
    for (const CCell* cell : Cells()) {
        // Null items are kept, so the list stays parallel to Cells().
        items.push_back(cell->item.Get());
    }
    return items;
}
