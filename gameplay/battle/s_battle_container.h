#pragma once

#include <vector>

#include "app/config/records.h"
#include "ecs/systems/on_component_system.h"
#include "engine/core/ref.h"
#include "gameplay/battle/c_battle_container.h"

class CLevelData;
class CoreConfig;
class EnemyStatsConfig;
class MConfig;
class MData;
class MEconomyHelper;
class MGame;
class MGridHelper;
class MWorld;
class PlayerStatsConfig;

// The battle's outer flow on the level's container: spawning both sides when the level is
// loaded, handing the grid's weapons to the player's units at Fight, starting the fight when
// the weapons have arrived, the first targets, and the result once one side has lost its last
// unit.
class SBattleContainer final : public RxECS::Core::OnComponentSystem<CBattleContainer> {
public:
    // The player statistics for each unit, in unit order, from the grid's occupied cells: melee
    // and range alternately, strongest first, the rest of the other type once one runs out, at
    // most one per unit. Tells the grid which items go to the units and which fade out.
    std::vector<const UnitStats*> Get1Melee1Range(CBattleContainer& bc);
    // The first record of the asset with the key's type and level, or null.
    const UnitStats* FindPlayerStats(TypeLvl key) const;
    const UnitStats* FindEnemyStats(TypeLvl key) const;

protected:
    engine::Task<> OnSystemEnable() override;
    void OnComponentRegistered(CBattleContainer& bc) override;

private:
    void OnBattleLevelLoaded(CBattleContainer& bc);
    void OnBattleFightClicked(CBattleContainer& bc);
    void OnBattleWeaponsReceived(CBattleContainer& bc);
    void OnBattleFightStarted(CBattleContainer& bc);
    void OnMonsterRemoved(CBattleContainer& bc);
    void OnEnemyRemoved(CBattleContainer& bc);

    void SpawnEnemies(CBattleContainer& bc);
    void SpawnPlayerMonsters(CBattleContainer& bc);
    void SetPlayerWeapons(CBattleContainer& bc);
    // The first player record, for units without an item and keys without a record.
    const UnitStats* FirstPlayerStats() const;
    void DefineWeaponCanSpawnHitFx(const CBattleContainer& bc, bool players);
    void FindTargets(CBattleContainer& bc);
    void WinLoseSub(CBattleContainer& bc);
    // The survivors of the winning side play their win animation; the result goes to MGame.
    void EndRound(CBattleContainer& bc, bool victory);

    engine::Ref<MData> _data;
    engine::Ref<MGame> _mGame;
    engine::Ref<MConfig> _config;
    engine::Ref<MWorld> _mWorld;
    engine::Ref<MGridHelper> gridHelper;
    engine::Ref<MEconomyHelper> economyHelper;
    CoreConfig* _core = nullptr;
    PlayerStatsConfig* playerStatsConfig = nullptr;
    EnemyStatsConfig* enemyStatsConfig = nullptr;
    engine::Ref<CLevelData> lvl;
};
