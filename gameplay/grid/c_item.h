#pragma once

#include "ecs/core/entity_component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class CCell;

// The root of an item view: what a cell shows for its type and level.
class CItem : public RxECS::Core::EntityComponent<CItem> {
public:
    engine::Ref<engine::ui::RectTransform> tr;
    // The cell that owns the view, set when the view is built.
    engine::Ref<CCell> Cell;
    // Set on the template: the level number or "max".
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    // The pop on a level change and the flight to a unit.
    engine::tween::Sequence scaleSeq;
    engine::tween::Sequence travelSeq;

protected:
    void OnComponentCreation() override;
    void OnComponentDisable() override { travelSeq.Kill(); }
};

// Marks the melee and range item templates. The entity framework keys them under their own
// classes, while the engine's lookup by type finds them as a CItem. They keep the item's hooks,
// so a disabled view also ends its flight.
class CGridMelee final : public CItem {};
class CGridRange final : public CItem {};
