#pragma once

#include "app/config/enums.h"
#include "ecs/core/entity_component.h"
#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/rx/command.h"
#include "engine/rx/disposable_group.h"
#include "engine/rx/observable_value.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"

class CItem;

// One cell of the merge grid. Its whole state is `type` and `Level` (0 = empty); the item view
// in `container` is rebuilt from them on every change of the level.
class CCell final : public RxECS::Core::EntityComponent<CCell> {
public:
    engine::Ref<engine::ui::RectTransform> tr;
    // The type of the held item; none for a cell emptied by a drag or never used.
    EWeaponType type = EWeaponType::none;
    // The index in the grid's cells, set at each registration of the grid.
    int id = 0;
    engine::rx::ObservableValue<int> Level{0};
    engine::Ref<CItem> item;
    // Set on the screen: the drop target of drags, tinted by type and level.
    engine::Ref<engine::ui::Image> dropBgImage;
    // Set on the screen: the parent of the item view, at anchored (0, 0).
    engine::Ref<engine::ui::RectTransform> container;
    bool monsterSpawned = false;
    bool unmovable = false;
    // Set on the screen: shown while an equal item is dragged from another cell.
    engine::Ref<engine::SceneObject> highlightRenderer;
    engine::Ref<engine::ui::Image> highlightBorder;
    engine::Color borderCommon = engine::Color::White();
    engine::Color borderHighlighted = engine::Color::White();

    engine::rx::Command<engine::rx::Unit> BeginDrag;
    engine::rx::Command<engine::rx::Unit> HoldDrag;
    engine::rx::Command<engine::rx::Unit> EndDrag;
    engine::rx::Command<engine::ui::PointerEventData> OnDrop;
    engine::tween::TweenHandle borderScaleTween;
    // What ends at Fight: the drop forwarding and the drag-start handler. Also cleared when the
    // cell is disabled, so a showing that ends without Fight leaves nothing for the next one to
    // subscribe a second time.
    engine::rx::DisposableGroup _roundDisposables;

protected:
    void OnComponentCreation() override;
    void OnComponentDisable() override { _roundDisposables.Clear(); }
};
