/*
 * Paints a registered bar in its side's colour and subscribes it to the unit's current health, so
 * a change of health updates the fill.
 */
#include "gameplay/presentation/s_health_bar_view.h"

#include <fmt/format.h>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "gameplay/battle/c_recruit.h"

void SHealthBarView::OnComponentRegistered(CHealthBarView& hb) {
    CRecruit* recruit = hb.recruit.Get();
    if (recruit == nullptr || !hb.bar) {
        OwningRuntime().Log().Error(fmt::format(
            "[SHealthBarView] \"{}\" has no unit or bar; it shows nothing", hb.Owner().Name()));
        return;
    }
    hb.bar->SetColor(recruit->side != ESide::enemy ? kPlayerColor : kEnemyColor);
    CHealthBarView* view = &hb;
    recruit->curHp
        .Subscribe([view, recruit](float hp) {
            if (view->bar) {
                // Full health is read at each update, not captured, so a changed stat counts from
                // the next health value on: 50 fills half of 100 but a quarter of 200.
                view->bar->SetFillAmount(
                    HealthBarFill(hp, static_cast<float>(recruit->Stats().health)));
            }
        })
        .AddTo(hb.LifetimeDisposables);
}
