/*
 * Turns a scroller and the layout group on its content into the axis, view size, spacing and row
 * count that a carousel works with. ReadCarouselLayout starts from the struct's defaults and
 * overwrites what it finds, so a missing content or layout group leaves spacing 0 and one item per
 * row. For a flexible grid it passes the sizes across the scroll axis to FlexibleRowMultiplier.
 */
#include "gui/carousel/carousel_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "gui/carousel/carousel_horizontal_scroller.h"

namespace Vessmark::Gui {

// With cells of 100, spacing 10 and a view of 450, the step is 110 and ceil(350 / 110) gives 4.
int FlexibleRowMultiplier(float cellSize, float spacing, float viewSize) {
    const float step = cellSize + spacing;
    // The negated comparison also catches a NaN step, which a plain `step <= 0` would let through.
    if (!(step > 0.0f) || !std::isfinite(step) || !std::isfinite(viewSize)) {
        return 1;
    }
    // Capped so that an absurd view size cannot overflow the count.
    const float needed = std::ceil((viewSize - cellSize) / step);
    return needed < 1.0f ? 1 : static_cast<int>(std::min(needed, 1.0e6f));
}

CarouselLayout ReadCarouselLayout(const Scrolling::CarouselScroller& scroller) {
    CarouselLayout layout;
    layout.isHorizontal =
        dynamic_cast<const Scrolling::CarouselHorizontalScroller*>(&scroller) != nullptr;
    const int axis = layout.isHorizontal ? 0 : 1;
    const int across = 1 - axis;
    const glm::vec2 viewSize = scroller.ViewRect()->Size();
    layout.containerSize = viewSize[axis];
    const engine::ui::RectTransform* content = scroller.Content();
    if (content == nullptr) {
        return layout;
    }
    const engine::SceneObject& owner = content->Owner();
    // A linear group is looked for first and leaves rowMultiplier at 1, since it has a single line
    // of items.
    if (const auto* linear = owner.GetComponent<engine::ui::LinearLayoutGroup>()) {
        layout.spacing = linear->Spacing();
        return layout;
    }
    const auto* grid = owner.GetComponent<engine::ui::GridLayoutGroup>();
    if (grid == nullptr) {
        return layout;
    }
    layout.spacing = grid->Spacing()[axis];
    switch (grid->GetConstraint()) {
        case engine::ui::GridLayoutGroup::Constraint::FixedColumnCount:
        case engine::ui::GridLayoutGroup::Constraint::FixedRowCount:
            layout.rowMultiplier = grid->ConstraintCount();
            break;
        case engine::ui::GridLayoutGroup::Constraint::Flexible:
            layout.rowMultiplier = FlexibleRowMultiplier(grid->CellSize()[across],
                                                         grid->Spacing()[across], viewSize[across]);
            break;
    }
    return layout;
}

}  // namespace Vessmark::Gui
