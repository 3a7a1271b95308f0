#pragma once

#include <vector>

#include "ecs/core/entity_component.h"
#include "engine/core/ref.h"
#include "engine/rx/command.h"
#include "engine/rx/disposable_group.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/rect_transform.h"

class CCell;
class CItem;

// The merge grid of the game screen. Every cell is a descendant of its object; a cell's index
// in `cells` is its id, the key of the saved grid. The screen is reused between showings, so
// the fields keep their values and the grid registers with its systems at every showing.
class CBattleGrid final : public RxECS::Core::EntityComponent<CBattleGrid> {
public:
    // ItemSpawned announcements the grid system let through, over the component's whole life.
    int startGridSpawnItemsCounter = 0;
    // Set by a drop on a cell during the current drag; read and cleared at its end.
    bool isDropped = false;
    // The cells among the active descendants, depth first in hierarchy order.
    std::vector<engine::Ref<CCell>> cells;
    // The item view being dragged, or null.
    engine::Ref<CItem> CurItem;
    // Set on the screen: the parent of a dragged view, drawn above the cells.
    engine::Ref<engine::ui::RectTransform> dragDropContainer;
    // Set on the screen: the parent of the merge effect.
    engine::Ref<engine::ui::RectTransform> FxContainer;

    // False at the start of a drag, true at its end: whether the item views block ray casts.
    engine::rx::Command<bool> BlockRaycast;
    engine::rx::Command<CItem*> ItemSpawned;
    // An item moved into the given, until then empty, cell.
    engine::rx::Command<CCell*> ItemMoved;
    engine::rx::Command<engine::rx::Unit> ItemMerged;
    engine::rx::Command<engine::rx::Unit> GridLoaded;
    // The items handed to the units at Fight, in unit order, and those faded out.
    engine::rx::Command<std::vector<CItem*>> MoveItemsToUnits;
    engine::rx::Command<std::vector<CItem*>> HideItems;
    // The grid system's subscriptions to the buy commands; cleared when the grid unregisters.
    engine::rx::DisposableGroup buttonDisp;

    // Set on the screen: timings of the hand-over flight, in seconds.
    float itemTravelDelay = 0.2f;
    float itemTravelTime = 0.5f;
    engine::tween::TweenHandle moveItemToUnitTween;

    // Rebuilds `cells` from the active descendants and numbers them.
    void CollectCells();

protected:
    void OnComponentCreation() override { CollectCells(); }
    void OnComponentDisable() override;
};
