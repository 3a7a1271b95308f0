/*
 * Caches the view's RectTransform and the CanvasGroup on its object.
 */
#include "gameplay/grid/c_item.h"

#include "engine/core/scene_object.h"

void CItem::OnComponentCreation() {
    tr = engine::ui::AsRect(&GetTransform());
    canvasGroup = Owner().GetComponent<engine::ui::CanvasGroup>();
}
