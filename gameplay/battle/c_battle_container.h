#pragma once

#include <vector>

#include "ecs/core/entity_component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/rx/command.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable_collection.h"
#include "engine/rx/observable_value.h"

class CRecruit;
class CSpawnSpot;

// The level's battle ground: the spawn spots of both sides, the living units of each, and the
// two signals that pace a round. Its navigation mesh exists from the creation of the level copy.
class CBattleContainer final : public RxECS::Core::EntityComponent<CBattleContainer> {
public:
    engine::Ref<engine::Transform> tr;
    engine::Ref<engine::nav::NavMeshSurface> surface;
    // Set on the level: one spot per enemy and per possible player unit, in spawn order.
    std::vector<engine::Ref<CSpawnSpot>> EnemySpotsList;
    std::vector<engine::Ref<CSpawnSpot>> PlayerSpotsList;
    // The living units of each side; every removal is announced.
    engine::rx::ObservableCollection<engine::Ref<CRecruit>> enemiesList;
    engine::rx::ObservableCollection<engine::Ref<CRecruit>> monstersList;
    // Set on the level: the parent of every unit made for the battle.
    engine::Ref<engine::Transform> prefabContainer;
    // Every handed-out weapon has reached its unit.
    engine::rx::Command<engine::rx::Unit> WeaponsReceived;
    // True once the fight has started; never set back.
    engine::rx::ObservableValue<bool> FightStarted{false};
    engine::rx::Disposable hpDisp;
    // The round's steps that happen once per container: the units spawned, the weapons handed
    // out, the result decided.
    bool unitsSpawned = false;
    bool weaponsHandedOut = false;
    bool roundDecided = false;

protected:
    void OnComponentCreation() override;
};
