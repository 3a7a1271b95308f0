/*
 * Runs a battle round in stages, each started by a signal. The loaded level spawns both sides, the
 * fight button hands the grid's weapons to the player's units, and the arrival of the weapons
 * marks the hit effects and schedules the start. The start chooses targets and watches both unit
 * lists until one is empty. Flags on the container keep the spawning, the hand-out and the result
 * from happening twice, while the managers and the level are shared by the handlers.
 */
#include "gameplay/battle/s_battle_container.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "app/config/m_config.h"
#include "app/data/m_data.h"
#include "app/game/m_game.h"
#include "app/levels/c_cams.h"
#include "app/levels/c_level_data.h"
#include "app/levels/m_world.h"
#include "common/managers/managers.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/rx/filtering.h"
#include "engine/rx/pipe.h"
#include "engine/tween/tweens.h"
#include "gameplay/battle/battle_rules.h"
#include "gameplay/battle/c_recruit.h"
#include "gameplay/battle/c_spawn_spot.h"
#include "gameplay/battle/c_weapon.h"
#include "gameplay/battle/target_choice.h"
#include "gameplay/economy/m_economy_helper.h"
#include "gameplay/grid/c_battle_grid.h"
#include "gameplay/grid/c_cell.h"
#include "gameplay/grid/c_item.h"
#include "gameplay/grid/m_grid_helper.h"

using Vessmark::Common::Managers;

namespace {

// Works on its own copy of the list and keeps the order of the remaining cells, which
// AlternateHandOut needs to be strongest first. A level of 0 or below counts as empty.
std::vector<CCell*> Occupied(std::vector<CCell*> cells) {
    std::erase_if(cells, [](const CCell* cell) { return cell->Level.Value() <= 0; });
    return cells;
}

}  // namespace

engine::Task<> SBattleContainer::OnSystemEnable() {
    _data = co_await Managers::ResolveAsync<MData>();
    _mGame = co_await Managers::ResolveAsync<MGame>();
    _config = co_await Managers::ResolveAsync<MConfig>();
    _mWorld = co_await Managers::ResolveAsync<MWorld>();
    // Without MConfig the configuration pointers keep their earlier values; the finders and the
    // spawners test them for null.
    if (_config) {
        _core = _config->Core();
        playerStatsConfig = _config->PlayerStats();
        enemyStatsConfig = _config->EnemyStats();
    }
    gridHelper = co_await Managers::ResolveAsync<MGridHelper>();
    economyHelper = co_await Managers::ResolveAsync<MEconomyHelper>();
}

void SBattleContainer::OnComponentRegistered(CBattleContainer& bc) {
    // The subscriptions below and OnBattleLevelLoaded dereference both managers, so without them
    // the container is left unbound.
    if (!_mWorld || !_mGame) {
        OwningRuntime().Log().Error(
            "[SBattleContainer] The battle container registered without MWorld or MGame");
        return;
    }
    // Taken at registration and used later for the grid and the cameras; the next container to
    // register replaces it.
    lvl = _mWorld->CurrentLevel.Value();
    // The handlers hold a plain pointer, so each subscription goes into the container's
    // LifetimeDisposables and must not outlast it.
    CBattleContainer* container = &bc;
    (_mWorld->LevelLoaded | engine::rx::Where([](bool loaded) { return loaded; }))
        .Subscribe([this, container](bool) { OnBattleLevelLoaded(*container); })
        .AddTo(bc.LifetimeDisposables);
    _mGame->FightButtonClicked
        .Subscribe([this, container](auto) { OnBattleFightClicked(*container); })
        .AddTo(bc.LifetimeDisposables);
    (bc.FightStarted | engine::rx::Where([](bool started) { return started; }))
        .Subscribe([this, container](bool) { OnBattleFightStarted(*container); })
        .AddTo(bc.LifetimeDisposables);
    bc.WeaponsReceived.Subscribe([this, container](auto) { OnBattleWeaponsReceived(*container); })
        .AddTo(bc.LifetimeDisposables);
}

void SBattleContainer::OnBattleLevelLoaded(CBattleContainer& bc) {
    // A level being replaced hears the new level's announcement before it is gone.
    const CLevelData* current = _mWorld->CurrentLevel.Value().Get();
    if (bc.unitsSpawned || current == nullptr || current->battleContainer.Get() != &bc) {
        return;
    }
    // Set before the spawning, so an announcement raised in the middle of it cannot spawn the
    // units again.
    bc.unitsSpawned = true;
    SpawnEnemies(bc);
    SpawnPlayerMonsters(bc);
}

// Null means either no configuration or no record for the key; callers must handle it.
const UnitStats* SBattleContainer::FindPlayerStats(TypeLvl key) const {
    return playerStatsConfig != nullptr ? playerStatsConfig->Find(key) : nullptr;
}

const UnitStats* SBattleContainer::FindEnemyStats(TypeLvl key) const {
    return enemyStatsConfig != nullptr ? enemyStatsConfig->Find(key) : nullptr;
}

// The fallback when a cell or a unit has no record of its own. The result points into the
// configuration and is no copy, so the record must stay in place while units use it.
const UnitStats* SBattleContainer::FirstPlayerStats() const {
    if (playerStatsConfig == nullptr || playerStatsConfig->Stats.empty()) {
        return nullptr;
    }
    return &playerStatsConfig->Stats.front();
}

// Gives each usable enemy spot one unit. An unset spot or a missing record skips that spot alone,
// while a missing template or CRecruit ends the loop, since every further copy would lack it too.
void SBattleContainer::SpawnEnemies(CBattleContainer& bc) {
    engine::Runtime& runtime = OwningRuntime();
    engine::Template* unitTemplate = _core != nullptr ? _core->enemyPrefab.FindTemplate() : nullptr;
    if (unitTemplate == nullptr) {
        runtime.Log().Error("[SBattleContainer] There is no enemy template; no enemy spawns");
        return;
    }
    engine::SceneObject* parent = bc.prefabContainer ? &bc.prefabContainer->Owner() : nullptr;
    // Half a turn about the vertical axis; the player's units are made with the identity rotation,
    // so the two sides look in opposite directions.
    const glm::quat facingThePlayer = glm::quat(glm::radians(glm::vec3(0.0f, 180.0f, 0.0f)));
    for (std::size_t i = 0; i < bc.EnemySpotsList.size(); ++i) {
        const CSpawnSpot* spot = bc.EnemySpotsList[i].Get();
        if (spot == nullptr) {
            continue;
        }
        // Looked up before the copy is made, so a spot without a record leaves no object to clean
        // up.
        const UnitStats* stats = FindEnemyStats({spot->type, spot->lvl});
        if (stats == nullptr) {
            runtime.Log().Format(engine::LogType::Warning,
                                 "[SBattleContainer] No enemy statistics for type {0} level {1}; "
                                 "the enemy of spot {2} is left out",
                                 static_cast<int>(spot->type), spot->lvl, i);
            continue;
        }
        engine::SceneObject& copy = runtime.Instantiate(
            unitTemplate->Root(), spot->GetTransform().Position(), facingThePlayer, parent);
        CRecruit* recruit = copy.GetExactComponent<CRecruit>();
        if (recruit == nullptr) {
            runtime.Log().Error("[SBattleContainer] The enemy template has no CRecruit");
            runtime.Destroy(copy);
            return;
        }
        // The side comes before the statistics because assigning those runs the unit's handlers,
        // which can then read the right side.
        recruit->side = ESide::enemy;
        recruit->stats = stats;
        recruit->moneyForKill = static_cast<float>(spot->moneyForKill);
        bc.enemiesList.Add(recruit);
    }
}

// Assigns no statistics: these units stay on their template's until SetPlayerWeapons hands out
// records.
void SBattleContainer::SpawnPlayerMonsters(CBattleContainer& bc) {
    engine::Runtime& runtime = OwningRuntime();
    engine::Template* unitTemplate =
        _core != nullptr ? _core->monsterPrefab.FindTemplate() : nullptr;
    if (unitTemplate == nullptr) {
        runtime.Log().Error("[SBattleContainer] There is no player unit template; no unit spawns");
        return;
    }
    // A negative count would wrap to a huge unsigned number, so it is raised to 0 before the cast.
    // Without the economy helper no unit spawns.
    std::size_t count =
        economyHelper ? static_cast<std::size_t>(std::max(0, economyHelper->GetCurUnitsCount()))
                      : 0;
    // With 7 units and 5 spots the count becomes 5. An unset spot among those is skipped without a
    // replacement, so fewer may appear.
    if (count > bc.PlayerSpotsList.size()) {
        runtime.Log().Format(engine::LogType::Warning,
                             "[SBattleContainer] {0} units but only {1} player spots; {1} spawn",
                             count, bc.PlayerSpotsList.size());
        count = bc.PlayerSpotsList.size();
    }
    engine::SceneObject* parent = bc.prefabContainer ? &bc.prefabContainer->Owner() : nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        const CSpawnSpot* spot = bc.PlayerSpotsList[i].Get();
        if (spot == nullptr) {
            continue;
        }
        engine::SceneObject& copy = runtime.Instantiate(
            unitTemplate->Root(), spot->GetTransform().Position(), glm::quat(1, 0, 0, 0), parent);
        CRecruit* recruit = copy.GetExactComponent<CRecruit>();
        if (recruit == nullptr) {
            runtime.Log().Error("[SBattleContainer] The player unit template has no CRecruit");
            runtime.Destroy(copy);
            return;
        }
        recruit->side = ESide::player;
        bc.monstersList.Add(recruit);
    }
}

void SBattleContainer::OnBattleFightClicked(CBattleContainer& bc) {
    if (bc.weaponsHandedOut) {
        return;
    }
    // Set before the hand-out, so that a second click, even one during it, changes nothing.
    bc.weaponsHandedOut = true;
    SetPlayerWeapons(bc);
}

// Unit i takes entry i of the list. With 3 entries and 5 units, the last two take the first
// configured record, as does a unit whose entry is null. With no record at all, a unit keeps what
// it has.
void SBattleContainer::SetPlayerWeapons(CBattleContainer& bc) {
    const std::vector<const UnitStats*> list = Get1Melee1Range(bc);
    const UnitStats* first = FirstPlayerStats();
    // Copied: setting the statistics runs the unit's handlers, which must not see the list move.
    const std::vector<engine::Ref<CRecruit>> units = bc.monstersList.Items();
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (CRecruit* unit = units[i].Get()) {
            const UnitStats* stats = i < list.size() && list[i] != nullptr ? list[i] : first;
            if (stats != nullptr) {
                unit->stats = stats;
            }
        }
    }
}

// Decides which cells arm the units and tells the grid which items to move and which to hide.
// Entry i of the result and entry i of the moved items belong to the same unit, so both lists must
// grow together. Without the grid helper the result is empty and the units fall back to the first
// record.
std::vector<const UnitStats*> SBattleContainer::Get1Melee1Range(CBattleContainer& bc) {
    engine::Logger& log = OwningRuntime().Log();
    std::vector<const UnitStats*> stats;
    if (!gridHelper) {
        return stats;
    }
    const std::vector<CCell*> active = gridHelper->GetActiveCells();
    // Only occupied cells enter the queues: an empty cell still typed would bring no item.
    const std::vector<CCell*> melee = Occupied(gridHelper->GetMelee());
    const std::vector<CCell*> range = Occupied(gridHelper->GetRange());
    for (const CCell* cell : range) {
        log.Log("<b><color=#b5f719>[rangeList]</color></b> " + cell->Owner().Name());
    }
    // With melee cells M1, M2, M3, one range cell R1 and at least 4 active cells, the order is M1,
    // R1, M2, M3: the fourth step finds no range cell left, and the rest of the melee queue
    // follows.
    std::vector<CCell*> order = battle_rules::AlternateHandOut(melee, range, active.size());
    const std::size_t units = bc.monstersList.Count();
    // Cells beyond the number of units are cut from the end; those among the active cells have
    // their items hidden below.
    if (order.size() > units) {
        order.resize(units);
    }
    std::vector<CItem*> moved;
    for (CCell* cell : order) {
        const UnitStats* found = FindPlayerStats({cell->type, cell->Level.Value()});
        if (found == nullptr) {
            log.Format(engine::LogType::Warning,
                       "[SBattleContainer] No player statistics for type {0} level {1}; the unit "
                       "takes the first record",
                       static_cast<int>(cell->type), cell->Level.Value());
            found = FirstPlayerStats();
        }
        // Pushed even when the fallback found nothing: leaving out a null would shift every later
        // entry to the wrong unit.
        stats.push_back(found);
        moved.push_back(cell->item.Get());
    }
    std::vector<CItem*> hidden;
    for (CCell* cell : active) {
        // An active cell that arms no unit has its item hidden, whether it lost its place to the
        // unit count or never entered a queue.
        if (std::find(order.begin(), order.end(), cell) == order.end() && cell->item) {
            hidden.push_back(cell->item.Get());
        }
    }
    // Without a level or a grid no item moves or hides, yet the statistics are still returned. The
    // move is ordered before the units get their statistics, as SetPlayerWeapons assigns them only
    // after this returns.
    if (CBattleGrid* grid = lvl ? lvl->grid.Get() : nullptr) {
        grid->HideItems.Execute(hidden);
        grid->MoveItemsToUnits.Execute(moved);
    }
    log.Format(engine::LogType::Log,
               "<b><color=#b5f719>[activeCells-----------------]</color></b> {0}", active.size());
    log.Format(engine::LogType::Log,
               "<b><color=#b5f719>[cellList-----------------]</color></b> {0}", moved.size());
    log.Format(engine::LogType::Log, "<b><color=#b5f719>[result-----------------]</color></b> {0}",
               hidden.size());
    log.Format(engine::LogType::Log,
               "<b><color=#b5f719>[tempStats-----------------]</color></b> {0}", stats.size());
    return stats;
}

void SBattleContainer::OnBattleWeaponsReceived(CBattleContainer& bc) {
    // Marked at this point because the statistics have been handed out and the fight has not
    // begun; first the enemies, then the player's units.
    DefineWeaponCanSpawnHitFx(bc, false);
    DefineWeaponCanSpawnHitFx(bc, true);
    CBattleContainer* container = &bc;
    engine::Runtime& runtime = OwningRuntime();
    // The view travels to the battle camera meanwhile; a level without cameras fights at once.
    const CCams* cams = lvl ? lvl->cams.Get() : nullptr;
    const float travelDelay = cams != nullptr ? cams->cameraTravelDelay : 0.0f;
    // Tied to the container: a level replaced during the camera travel starts no fight.
    engine::tween::CallAfter(
        runtime, travelDelay,
        [container, &runtime] {
            // The change to true runs OnBattleFightStarted through the subscription made at
            // registration.
            container->FightStarted = true;
            runtime.Log().Log("<b><color=#b5f719>[FIGHT STARTED!!!]</color></b>");
        })
        .WithUnscaledTime()
        .TiedTo(bc);
}

// Lets only the strongest units of one side show hit effects, judged by the level in their
// statistics. Levels 1, 3 and 3 mark both weapons of level 3. The others are set to false, so a
// mark they had before is cleared.
void SBattleContainer::DefineWeaponCanSpawnHitFx(const CBattleContainer& bc, bool players) {
    const auto& list = players ? bc.monstersList : bc.enemiesList;
    // A side without units has no highest level and no weapons to mark.
    if (list.Empty()) {
        return;
    }
    int max = 0;
    for (const engine::Ref<CRecruit>& unit : list) {
        if (unit) {
            max = std::max(max, unit->Stats().lvl);
        }
    }
    OwningRuntime().Log().Format(
        engine::LogType::Log,
        "<b><color=#b5f719>[DefineWeaponCanSpawnHitFx]</color></b> max wep lvl = {0}", max);
    for (const engine::Ref<CRecruit>& unit : list) {
        if (unit && unit->curWeapon) {
            unit->curWeapon->canSpawnHitFx = unit->Stats().lvl == max;
        }
    }
}

// The removals are subscribed before the two checks, so a side is noticed whether it is empty
// already or empties later. If both are empty, the first check wins and the round counts as lost.
void SBattleContainer::OnBattleFightStarted(CBattleContainer& bc) {
    FindTargets(bc);
    WinLoseSub(bc);
    // A side that is empty already would never lose a unit, and the round would never end.
    if (bc.monstersList.Empty()) {
        EndRound(bc, false);
    } else if (bc.enemiesList.Empty()) {
        EndRound(bc, true);
    }
}

// Gives the units of both sides their first targets, the player's units choosing first. The
// enemies then choose for themselves, so a unit's target need not aim back at it.
void SBattleContainer::FindTargets(CBattleContainer& bc) {
    engine::Random& random = OwningRuntime().Rand();
    auto choose = [&random](CRecruit& attacker, const auto& opponents) {
        if (CRecruit* choice = ChooseTargetFor(attacker, opponents, random)) {
            // Both flags are set before the target, whose assignment runs the attacker's handlers,
            // and before the next unit chooses, so that choice sees who is already engaged.
            // Without a choice the attacker stays as it was.
            attacker.isFighting = true;
            choice->isFighting = true;
            attacker.target = choice;
        }
    };
    // Copies: a target change runs the unit's handlers.
    const std::vector<engine::Ref<CRecruit>> monsters = bc.monstersList.Items();
    for (const engine::Ref<CRecruit>& monster : monsters) {
        if (monster) {
            choose(*monster, bc.enemiesList);
        }
    }
    const std::vector<engine::Ref<CRecruit>> enemies = bc.enemiesList.Items();
    for (const engine::Ref<CRecruit>& enemy : enemies) {
        if (enemy) {
            choose(*enemy, bc.monstersList);
        }
    }
}

// Called when the fight starts, so a unit removed earlier does not decide the round through these
// handlers.
void SBattleContainer::WinLoseSub(CBattleContainer& bc) {
    CBattleContainer* container = &bc;
    bc.monstersList.Removals()
        .Subscribe([this, container](const auto&) { OnMonsterRemoved(*container); })
        .AddTo(bc.LifetimeDisposables);
    bc.enemiesList.Removals()
        .Subscribe([this, container](const auto&) { OnEnemyRemoved(*container); })
        .AddTo(bc.LifetimeDisposables);
}

// Relies on the list having shrunk by the time the removal is announced; otherwise the loss of the
// last unit would pass unnoticed.
void SBattleContainer::OnMonsterRemoved(CBattleContainer& bc) {
    if (bc.monstersList.Empty()) {
        EndRound(bc, false);
    }
}

void SBattleContainer::OnEnemyRemoved(CBattleContainer& bc) {
    if (bc.enemiesList.Empty()) {
        EndRound(bc, true);
    }
}

void SBattleContainer::EndRound(CBattleContainer& bc, bool victory) {
    if (bc.roundDecided) {
        return;
    }
    // Set before any command goes out: a handler that removes a unit could lead back here, and the
    // first result must stand.
    bc.roundDecided = true;
    // A copy, so handlers of WinAnim may change the lists without disturbing the loop.
    const std::vector<engine::Ref<CRecruit>> survivors =
        victory ? bc.monstersList.Items() : bc.enemiesList.Items();
    for (const engine::Ref<CRecruit>& unit : survivors) {
        if (unit) {
            unit->WinAnim.Execute({});
        }
    }
    // The winners are told to celebrate first; then the game receives the result, true for a
    // victory of the player's side.
    if (_mGame) {
        _mGame->GameplayEnded.Execute(victory);
    }
}
