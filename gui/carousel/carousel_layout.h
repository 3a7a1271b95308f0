#pragma once

#include <glm/vec2.hpp>

namespace engine::ui {
class RectTransform;
}

namespace Vessmark::Gui::Scrolling {
class CarouselScroller;
}

namespace Vessmark::Gui {

// What a carousel reads of its scroller and content layout when it is made.
struct CarouselLayout {
    bool isHorizontal = false;
    // The view's size along the scroll axis.
    float containerSize = 0.0f;
    // The layout's spacing along the scroll axis.
    float spacing = 0.0f;
    // Item views per row across the scroll axis.
    int rowMultiplier = 1;
};

CarouselLayout ReadCarouselLayout(const Scrolling::CarouselScroller& scroller);

// Items per row of a flexible grid: the smallest k >= 1 with cell + k * (cell + spacing) >= view,
// all measured across the scroll axis. One when a step (cell + spacing) is not positive, which
// would never reach the view.
int FlexibleRowMultiplier(float cellSize, float spacing, float viewSize);

}  // namespace Vessmark::Gui
