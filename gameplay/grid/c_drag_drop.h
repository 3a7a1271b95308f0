#pragma once

#include "ecs/core/entity_component.h"
#include "engine/core/ref.h"
#include "engine/rx/disposable_group.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

class CItem;

// The drag handle on the root of an item view, beside its CItem.
class CDragDrop final : public RxECS::Core::EntityComponent<CDragDrop> {
public:
    // Set on the template: receives the pointer's drag events.
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::RectTransform> tr;
    engine::Ref<CItem> item;
    // Set on the template: its ray-cast blocking follows the grid's BlockRaycast.
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    // The handle's subscriptions of the current showing.
    engine::rx::DisposableGroup _roundDisposables;

protected:
    void OnComponentCreation() override;
    void OnComponentDisable() override { _roundDisposables.Clear(); }
};
