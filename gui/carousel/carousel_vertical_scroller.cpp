/*
 * Restricts the scroller to the vertical axis: sideways movement is cancelled, offsets are
 * computed for y alone, and either wheel direction scrolls up or down. TrySwap compares the
 * content's top and bottom edges with the view's and signs the swapped height so that the base
 * class shifts the content the right way.
 */
#include "gui/carousel/carousel_vertical_scroller.h"

#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"

namespace Vessmark::Gui::Scrolling {

using engine::ui::RectTransform;

engine::ui::Scrollbar* CarouselVerticalScroller::VerticalScrollbar() const {
    return _verticalScrollbar.Get();
}

void CarouselVerticalScroller::SetVerticalScrollbar(engine::ui::Scrollbar* scrollbar) {
    _verticalScrollbar = scrollbar;
    // Moves the value subscription from the previous bar to this one.
    FollowScrollbar();
}

void CarouselVerticalScroller::PlaceUnloopedContent(RectTransform& content) {
    const glm::vec2 pin(0.5f, PinnedEdge());
    content.SetPivot(pin);
    content.SetAnchorMin(pin);
    content.SetAnchorMax(pin);
    // With pivot and anchors on the same point, zero places the content's pinned edge on that
    // point of its parent.
    content.SetAnchoredPosition({0.0f, 0.0f});
}

// Yields the negated height of the rect's top edge relative to its anchor: pivot 0.5, height 100
// and y -250 put the top at -200, so the content goes to 200.
void CarouselVerticalScroller::ScrollContentToRect(RectTransform& rect) {
    RectTransform* content = Content();
    content->SetAnchoredPosition(
        {content->AnchoredPosition().x,
         (rect.Pivot().y - 1.0f) * rect.SizeDelta().y - rect.AnchoredPosition().y});
}

glm::vec2 CarouselVerticalScroller::GetScrollDelta(const engine::ui::PointerEventData& data) const {
    const glm::vec2 wheel = data.scrollDelta;
    // The stronger wheel axis wins, and a tie goes to y.
    return {0.0f, std::abs(wheel.x) > std::abs(wheel.y) ? wheel.x : wheel.y};
}

void CarouselVerticalScroller::CorrectAnchoredPosition(glm::vec2& position) const {
    // Keeps x as it is, whatever a drag or the wheel asked for.
    position.x = Content()->AnchoredPosition().x;
}

// The top test uses the bottom padding and the bottom test the top padding, as the layouts built
// for these scrollers expect.
bool CarouselVerticalScroller::TrySwap(glm::vec2 scrollRectMin, glm::vec2 scrollRectMax,
                                       glm::vec2& swapedItemSize) {
    const RectTransform* content = Content();
    const float height = content->GetRect().Height();
    // Content that does not exceed the view has no spare items to recycle.
    if (!(height > ViewRect()->GetRect().Height())) {
        return false;
    }
    const float y = content->AnchoredPosition().y;
    const float pivot = content->Pivot().y;
    const engine::ui::Padding& padding = ContentPadding();
    glm::vec2 size(0.0f);
    // With pivot 1, height 1000, no padding and the view's top at 0, a y of -20 leaves a gap above
    // the content. A backward swap of 110 then raises it to 90.
    if (scrollRectMax.y > y - padding.bottom + height * (1.0f - pivot)) {
        if (AskHandler(_swapBackwardHandler, size)) {
            swapedItemSize = {0.0f, size.y};
            return true;
        }
    } else if (scrollRectMin.y < y + padding.top - height * pivot) {
        if (AskHandler(_swapForwardHandler, size)) {
            // Negative, because a forward swap has to move the content down.
            swapedItemSize = {0.0f, -size.y};
            return true;
        }
    }
    return false;
}

void CarouselVerticalScroller::UpdateScrollbars(glm::vec2 offset) {
    if (engine::ui::Scrollbar* bar = VerticalScrollbar()) {
        PlaceScrollbar(*bar, 1, offset.y);
    }
}

// `delta` tests a move before it is made. With the view's top at 200 and the content's at 150 the
// offset is 50, up to the edge; a gap at the top is handled before one at the bottom.
glm::vec2 CarouselVerticalScroller::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (Movement() == MovementType::Unrestricted) {
        return offset;
    }
    const float contentMin = ContentBounds().Min().y + delta.y;
    const float contentMax = ContentBounds().Max().y + delta.y;
    const float viewMin = ViewBounds().Min().y;
    const float viewMax = ViewBounds().Max().y;
    if (viewMax > contentMax) {
        offset.y = viewMax - contentMax;
    } else if (viewMin < contentMin) {
        offset.y = viewMin - contentMin;
    }
    return offset;
}

}  // namespace Vessmark::Gui::Scrolling
