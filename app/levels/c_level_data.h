#pragma once

#include "ecs/core/entity_component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/rx/command.h"
#include "engine/rx/observable_value.h"

class CBattleContainer;
class CBattleGrid;
class CCams;
class CCell;

// The root component of a level template, through which the gameplay reaches the level's
// parts. The cameras, the player and the battle container are linked in by the components
// that define them, as those arrive.
class CLevelData final : public RxECS::Core::EntityComponent<CLevelData> {
public:
    // The level root's own transform.
    engine::Ref<engine::Transform> tr;
    // The level's cameras, set on the template.
    engine::Ref<CCams> cams;
    // The battle container of the level, set on the template.
    engine::Ref<CBattleContainer> battleContainer;
    // The game screen's merge grid, set by the grid system each time the grid registers; null
    // on a new level until then.
    engine::Ref<CBattleGrid> grid;
    // Whether the merge grid has a free cell; a buy button is enabled only while it holds.
    engine::rx::ObservableValue<bool> HasFreeCells{false};
    // The cell a purchase filled.
    engine::rx::Command<CCell*> UnitBought;

protected:
    void OnComponentCreation() override;
};
