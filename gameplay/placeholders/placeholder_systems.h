#pragma once

#include "ecs/systems/on_component_system.h"
#include "engine/core/ref.h"
#include "gameplay/battle/c_player.h"
#include "gameplay/placeholders/placeholder_components.h"

class MData;

// The systems of the placeholder components and of the level's player marker: each follows its
// component class and does nothing with it.

class SBoss final : public RxECS::Core::OnComponentSystem<CBoss> {
protected:
    engine::Task<> OnSystemEnable() override;

private:
    engine::Ref<MData> _data;
};

class SChest final : public RxECS::Core::OnComponentSystem<CChest> {};

class SCrowd final : public RxECS::Core::OnComponentSystem<CCrowd> {};

class SNCrowd final : public RxECS::Core::OnComponentSystem<CNCrowd> {
protected:
    void OnComponentUnregistered(CNCrowd&) override {}
};

class SPlayer final : public RxECS::Core::OnComponentSystem<CPlayer> {};

class SPlayerMovement final : public RxECS::Core::OnComponentSystem<CPlayer> {};
