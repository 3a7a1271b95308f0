#pragma once

#include "app/config/enums.h"
#include "app/levels/c_cams.h"
#include "ecs/systems/on_component_system.h"
#include "engine/core/ref.h"

class CBattleContainer;
class CLevelData;
class MWorld;

// Switches each level's cameras: the start camera once the level is loaded, the battle camera
// once the weapons have reached the player's units.
class SCams final : public RxECS::Core::OnComponentSystem<CCams> {
public:
    // Deactivates every camera of the set in list order, then activates the one for `type`. A
    // set without that camera is reported with an error line and left with none active.
    void ChangeCamTo(ECam type, CCams& c);

protected:
    engine::Task<> OnSystemEnable() override;
    void OnComponentRegistered(CCams& c) override;

private:
    engine::Ref<MWorld> _mWorld;
    engine::Ref<CLevelData> lvl;
    engine::Ref<CBattleContainer> battleContainer;
};
