/*
 * Caches the cell's own transform in tr as a RectTransform.
 */
#include "gameplay/grid/c_cell.h"

void CCell::OnComponentCreation() {
    tr = engine::ui::AsRect(&GetTransform());
}
