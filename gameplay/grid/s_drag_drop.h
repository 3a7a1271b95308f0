#pragma once

#include "ecs/systems/on_component_system.h"
#include "engine/core/ref.h"
#include "gameplay/grid/c_drag_drop.h"

class MGame;
class MWorld;

// Moves an item view with the finger: at the drag start the view leaves its cell for the grid's
// drag container, keeping its place on screen, and every view stops blocking ray casts so the
// cell background under the finger takes the drop; each move adds the pointer's delta in canvas
// units; the drag end goes to the item's cell. Until Fight or the next registration.
class SDragDrop final : public RxECS::Core::OnComponentSystem<CDragDrop> {
protected:
    engine::Task<> OnSystemEnable() override;
    void OnComponentRegistered(CDragDrop& handle) override;
    void OnComponentUnregistered(CDragDrop& handle) override { handle._roundDisposables.Clear(); }

private:
    engine::Ref<MGame> _game;
    engine::Ref<MWorld> _mWorld;
};
