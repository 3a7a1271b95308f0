#pragma once

#include <vector>

#include "ecs/systems/on_component_system.h"
#include "engine/core/ref.h"
#include "gameplay/grid/c_battle_grid.h"

class CBattleContainer;
class CItem;
class CRecruit;
class MCamera;
class MGridHelper;
class MParticles;
class MWorld;

// The hand-over at Fight: the items the units do not get fade out in their cells, the others
// shrink and fly one after the other to their unit on the screen, each arrival showing the
// unit's weapon. Once the last flight has had time to end, the level's battle container hears
// WeaponsReceived and the fight gets under way.
class SItemMoveToUnits final : public RxECS::Core::OnComponentSystem<CBattleGrid> {
public:
    static constexpr float kHideDuration = 0.2f;

    // The items, in unit order, fly to the units of the level's container (one per unit); the
    // weapons arrive itemTravelDelay x (number of items) + itemTravelTime seconds from now.
    void MoveToUnits(CBattleGrid& bg, const std::vector<CItem*>& items);

protected:
    engine::Task<> OnSystemEnable() override;
    void OnComponentRegistered(CBattleGrid& bg) override;

private:
    void HideItems(const std::vector<CItem*>& items);
    void Fly(engine::Ref<CItem> item, engine::Ref<CRecruit> unit, float travelTime);
    // The grid's timing, or 0 with an error line when it is not a number or negative, so a bad
    // editor value cannot hold the round up.
    float Timing(float seconds, const char* name) const;

    engine::Ref<MWorld> _world;
    engine::Ref<MCamera> _mCamera;
    engine::Ref<MGridHelper> gridHelper;
    engine::Ref<MParticles> _mParticles;
    engine::Ref<CBattleContainer> battleContainer;
};
