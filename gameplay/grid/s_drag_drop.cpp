/*
 * Turns the pointer events on an item view's image into moves of the view and signals to the grid.
 * A drag start puts the item in the grid's CurItem and fires its cell's BeginDrag, moves shift the
 * view, and the end fires EndDrag; SMerge, listening on the cell, settles where the item lands.
 * The subscriptions of one round sit in _roundDisposables and are dropped together.
 */
#include "gameplay/grid/s_drag_drop.h"

#include <cmath>

#include "app/game/m_game.h"
#include "app/levels/c_level_data.h"
#include "app/levels/m_world.h"
#include "common/managers/managers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_event_trigger.h"
#include "gameplay/grid/c_battle_grid.h"
#include "gameplay/grid/c_cell.h"
#include "gameplay/grid/c_item.h"

using Vessmark::Common::Managers;

namespace {

// Screen pixels per canvas unit of the root canvas the image is drawn on.
float ScaleFactorOf(const engine::ui::Image& image) {
    // A missing canvas or a factor that is zero, negative or not finite counts as 1, because the
    // drag handler divides by the result. At factor 1.5 a pointer delta of 30 pixels moves the
    // view 20 units.
    engine::ui::Canvas* canvas = image.FindCanvas();
    const float factor = canvas != nullptr ? canvas->RootCanvas().ScaleFactor() : 1.0f;
    return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
}

}  // namespace

engine::Task<> SDragDrop::OnSystemEnable() {
    _game = co_await Managers::ResolveAsync<MGame>();
    _mWorld = co_await Managers::ResolveAsync<MWorld>();
}

void SDragDrop::OnComponentRegistered(CDragDrop& handle) {
    // Registering again would otherwise stack a second set of handlers, and each pointer move
    // would shift the view twice.
    handle._roundDisposables.Clear();
    engine::Ref<CLevelData> lvl = _mWorld ? _mWorld->CurrentLevel.Value() : nullptr;
    engine::Ref<CBattleGrid> grid = lvl ? lvl->grid : nullptr;
    if (!grid || !handle.image || !handle.tr || !_game) {
        OwningRuntime().Log().Error(
            "[SDragDrop] An item view registered without its grid or image");
        return;
    }
    CDragDrop* subject = &handle;
    engine::ui::PointerEventTrigger& events = engine::ui::PointerEvents(handle.image->Owner());
    events.OnBeginDragAsObservable()
        .Subscribe([subject, grid](const engine::ui::PointerEventData&) {
            if (!grid) {
                return;
            }
            grid->BlockRaycast.Execute(false);
            grid->CurItem = subject->item;
            if (grid->dragDropContainer) {
                subject->tr->SetParent(grid->dragDropContainer.Get(), true);
            }
            if (subject->item && subject->item->Cell) {
                subject->item->Cell->BeginDrag.Execute();
            }
        })
        .AddTo(handle._roundDisposables);
    events.OnDragAsObservable()
        .Subscribe([subject](const engine::ui::PointerEventData& data) {
            const float factor = ScaleFactorOf(*subject->image);
            subject->tr->SetAnchoredPosition(subject->tr->AnchoredPosition() + data.delta / factor);
        })
        .AddTo(handle._roundDisposables);
    events.OnEndDragAsObservable()
        .Subscribe([subject](const engine::ui::PointerEventData&) {
            if (subject->item && subject->item->Cell) {
                subject->item->Cell->EndDrag.Execute();
            }
        })
        .AddTo(handle._roundDisposables);
    grid->BlockRaycast
        .Subscribe([subject](bool blocks) {
            if (subject->canvasGroup) {
                subject->canvasGroup->SetBlocksRaycasts(blocks);
            }
        })
        .AddTo(handle._roundDisposables);
    // Kept in the lifetime list, apart from the subscriptions it clears, so clearing the round
    // leaves this one in place.
    _game->FightButtonClicked.Subscribe([subject](auto) { subject->_roundDisposables.Clear(); })
        .AddTo(handle.LifetimeDisposables);
}
