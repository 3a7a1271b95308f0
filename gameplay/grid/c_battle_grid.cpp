#include "gameplay/grid/c_battle_grid.h"

#include "engine/core/scene_object.h"
#include "gameplay/grid/c_cell.h"

namespace {

// Whether every object from `object` up to `ancestor` is active itself. Unlike the hierarchy flag
// this holds already while the ancestor's own activation is still going down the tree.
bool ActiveUpTo(const engine::SceneObject& object, const engine::SceneObject& ancestor) {
    for (const engine::SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        if (!at->ActiveSelf()) {
            return false;
        }
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

void CBattleGrid::CollectCells() {
    cells.clear();
    for (CCell* cell : Owner().GetComponentsInChildren<CCell>(/*includeInactive=*/true)) {
        if (!ActiveUpTo(cell->Owner(), Owner())) {
            continue;
        }
        cell->id = static_cast<int>(cells.size());
        cells.emplace_back(cell);
    }
}

void CBattleGrid::OnComponentDisable() {
    moveItemToUnitTween.Kill();
}
