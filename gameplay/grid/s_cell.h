#pragma once

#include "ecs/systems/on_component_system.h"
#include "engine/core/ref.h"
#include "gameplay/grid/c_cell.h"

class MGame;

// Forwards the drops on each cell's background into the cell's OnDrop, until Fight.
class SCell final : public RxECS::Core::OnComponentSystem<CCell> {
protected:
    engine::Task<> OnSystemEnable() override;
    void OnComponentRegistered(CCell& cell) override;

private:
    engine::Ref<MGame> _game;
};
