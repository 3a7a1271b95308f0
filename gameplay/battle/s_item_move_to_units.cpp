/*
 * Reacts to the grid's two item commands: one fades items out in place, the other sends them to
 * the units. MoveToUnits pairs items with units by index and schedules a delayed Fly for a pair,
 * and Fly shrinks the item towards its unit and raises ShowWeapon at the end. WeaponsReceived
 * doesn't wait for the flights: it comes from a separate call whose delay is worked out from the
 * same two timings. The container is looked up once, when a grid registers, so the level has to be
 * current by then.
 */
#include "gameplay/battle/s_item_move_to_units.h"

#include <cmath>

#include <glm/vec3.hpp>

#include "app/camera/m_camera.h"
#include "app/levels/c_level_data.h"
#include "app/levels/m_world.h"
#include "common/managers/managers.h"
#include "common/u/u.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "gameplay/battle/c_battle_container.h"
#include "gameplay/battle/c_recruit.h"
#include "gameplay/grid/c_cell.h"
#include "gameplay/grid/c_item.h"
#include "gameplay/grid/m_grid_helper.h"
#include "gameplay/presentation/m_particles.h"

using Vessmark::Common::Managers;

namespace {

// Where on the unit the item lands: a little above its feet.
constexpr glm::vec3 kUnitAimOffset{0.0f, 0.5f, 0.0f};

}  // namespace

engine::Task<> SItemMoveToUnits::OnSystemEnable() {
    _world = co_await Managers::ResolveAsync<MWorld>();
    _mCamera = co_await Managers::ResolveAsync<MCamera>();
    _mParticles = co_await Managers::ResolveAsync<MParticles>();
    gridHelper = co_await Managers::ResolveAsync<MGridHelper>();
}

// Without a current level at this moment battleContainer stays null, and a later MoveToUnits logs
// an error and sends nothing. The handlers live in the grid's own LifetimeDisposables, which is
// why they may hold a plain pointer to it.
void SItemMoveToUnits::OnComponentRegistered(CBattleGrid& bg) {
    CLevelData* lvl = _world ? _world->CurrentLevel.Value().Get() : nullptr;
    battleContainer = lvl != nullptr ? lvl->battleContainer : nullptr;
    CBattleGrid* grid = &bg;
    bg.MoveItemsToUnits
        .Subscribe([this, grid](const std::vector<CItem*>& items) { MoveToUnits(*grid, items); })
        .AddTo(bg.LifetimeDisposables);
    bg.HideItems.Subscribe([this](const std::vector<CItem*>& items) { HideItems(items); })
        .AddTo(bg.LifetimeDisposables);
}

void SItemMoveToUnits::HideItems(const std::vector<CItem*>& items) {
    for (CItem* item : items) {
        if (item == nullptr) {
            continue;
        }
        if (item->canvasGroup) {
            engine::tween::FadeTo(*item->canvasGroup, 0.0f, kHideDuration);
        }
        // The cell gets its default colour at once, while the item is still fading over
        // kHideDuration.
        if (gridHelper && item->Cell) {
            gridHelper->SetBgDefaultColor(*item->Cell);
        }
    }
}

// The finite test also rejects NaN and infinity, which would otherwise reach the tween delays. 0
// is valid and passes without a log line; -0.5 is logged and becomes 0.
float SItemMoveToUnits::Timing(float seconds, const char* name) const {
    if (std::isfinite(seconds) && seconds >= 0.0f) {
        return seconds;
    }
    OwningRuntime().Log().Format(engine::LogType::Error,
                                 "[SItemMoveToUnits] {} is {}; the hand-over uses 0 instead", name,
                                 seconds);
    return 0.0f;
}

void SItemMoveToUnits::MoveToUnits(CBattleGrid& bg, const std::vector<CItem*>& items) {
    engine::Runtime& runtime = OwningRuntime();
    engine::Ref<CBattleContainer> container = battleContainer;
    if (!container) {
        runtime.Log().Error("[SItemMoveToUnits] No battle container on the level; no weapons go");
        return;
    }
    const float delay = Timing(bg.itemTravelDelay, "itemTravelDelay");
    const float travelTime = Timing(bg.itemTravelTime, "itemTravelTime");
    const auto& units = container->monstersList;
    // Stops at the shorter list. With a delay of 0.1, items 0, 1 and 2 start after 0, 0.1 and 0.2
    // seconds; a missing unit is skipped but its time slot stays empty, so later starts don't move
    // up.
    for (std::size_t j = 0; j < items.size() && j < units.Count(); ++j) {
        engine::Ref<CItem> item = items[j];
        engine::Ref<CRecruit> unit = units[j];
        if (!unit) {
            continue;
        }
        // Tied to the unit: a level replaced before the start leaves no call behind.
        bg.moveItemToUnitTween =
            engine::tween::CallAfter(
                runtime, delay * static_cast<float>(j),
                [self = engine::Ref<SItemMoveToUnits>(this), item, unit, travelTime] {
                    if (self) {
                        self->Fly(item, unit, travelTime);
                    }
                })
                .WithUnscaledTime()
                .TiedTo(unit->Owner());
    }
    // Counts the items passed in, not the flights started. Three items with delay 0.1 and travel
    // time 0.5 give 0.8, while the last flight starts at 0.2 and ends at 0.7. An empty list still
    // raises WeaponsReceived, after the travel time alone.
    const float arrival =
        U::DelayedTweenDuration(travelTime, delay, static_cast<float>(items.size()));
    engine::tween::CallAfter(
        runtime, arrival,
        [container, &runtime] {
            if (!container) {
                return;
            }
            container->WeaponsReceived.Execute({});
            runtime.Log().Log("<b><color=#b5f719>[WeaponsReceived]</color></b> Execute");
        })
        .WithUnscaledTime()
        .TiedTo(container->Owner());
}

void SItemMoveToUnits::Fly(engine::Ref<CItem> item, engine::Ref<CRecruit> unit, float travelTime) {
    // Tested again because this runs after a delay, during which the item or the unit may have
    // gone.
    if (!item || !item->tr || !unit || !unit->tr) {
        return;
    }
    if (gridHelper && item->Cell) {
        gridHelper->SetBgDefaultColor(*item->Cell);
    }
    // Starts as the item's own position, so without a camera the move leads nowhere. With one, x
    // and y come from the unit's screen point and z stays the item's. The point is taken once, at
    // take-off, and isn't updated in flight.
    glm::vec3 target = item->tr->Position();
    engine::Camera* camera = _mCamera ? _mCamera->MainCamera() : nullptr;
    if (camera != nullptr) {
        const glm::vec3 screen = camera->WorldToScreenPoint(unit->tr->Position() + kUnitAimOffset);
        target = {screen.x, screen.y, target.z};
    } else {
        OwningRuntime().Log().Error(
            "[SItemMoveToUnits] No main camera; the item shrinks where it stands");
    }
    namespace tw = engine::tween;
    engine::Ref<MParticles> particles = _mParticles;
    item->travelSeq =
        tw::MakeSequence(OwningRuntime())
            .Then(tw::ScaleTo(*item->tr, 0.0f, travelTime).WithEase(tw::Ease::InBack))
            .With(tw::MoveTo(*item->tr, target, travelTime).WithEase(tw::Ease::Linear))
            .TiedTo(unit->Owner())
            .OnDone([unit, particles] {
                if (!unit) {
                    return;
                }
                if (particles && unit->tr) {
                    particles->FX_GetWeapon(*unit->tr);
                }
                // Raised even when there are no particles, since SRecruit shows the player's
                // weapon in answer to it.
                unit->ShowWeapon.Execute({});
            });
}
