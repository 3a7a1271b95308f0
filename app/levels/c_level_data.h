#pragma once

#include "ecs/core/entity_component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/rx/observable_value.h"

// The root component of a level template, through which the gameplay reaches the level's
// parts. The cameras, the player and the battle container are linked in by the components
// that define them, as those arrive.
class CLevelData final : public RxECS::Core::EntityComponent<CLevelData> {
public:
    // The level root's own transform.
    engine::Ref<engine::Transform> tr;
    // Whether the merge grid has a free cell; a buy button is enabled only while it holds.
    engine::rx::ObservableValue<bool> HasFreeCells{false};

protected:
    void OnComponentCreation() override;
};
