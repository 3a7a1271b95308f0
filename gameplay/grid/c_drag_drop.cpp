/*
 * Caches the handle's RectTransform and the CItem on the same object.
 */
#include "gameplay/grid/c_drag_drop.h"

#include "engine/core/scene_object.h"
#include "gameplay/grid/c_item.h"

void CDragDrop::OnComponentCreation() {
    tr = engine::ui::AsRect(&GetTransform());
    item = Owner().GetComponent<CItem>();
}
