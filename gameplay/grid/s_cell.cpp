/*
 * Links each registered cell's background to its OnDrop command and cuts that link when Fight is
 * clicked.
 */
#include "gameplay/grid/s_cell.h"

#include "app/game/m_game.h"
#include "common/managers/managers.h"
#include "engine/ui/pointer_event_trigger.h"

using Vessmark::Common::Managers;

engine::Task<> SCell::OnSystemEnable() {
    _game = co_await Managers::ResolveAsync<MGame>();
}

void SCell::OnComponentRegistered(CCell& cell) {
    // Both are needed before anything is subscribed, so a cell never gets only half of the wiring.
    if (!cell.dropBgImage || !_game) {
        OwningRuntime().Log().Error("[SCell] A cell without a drop image or round manager");
        return;
    }
    CCell* subject = &cell;
    engine::ui::PointerEvents(cell.dropBgImage->Owner())
        .OnDropAsObservable()
        .Subscribe(
            [subject](const engine::ui::PointerEventData& data) { subject->OnDrop.Execute(data); })
        .AddTo(cell._roundDisposables);
    // Kept in the lifetime group, so clearing the round group does not dispose of this handler
    // while it runs.
    _game->FightButtonClicked.Subscribe([subject](auto) { subject->_roundDisposables.Clear(); })
        .AddTo(cell.LifetimeDisposables);
}
