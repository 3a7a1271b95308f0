/*
 * Supplies the x-axis behaviour of the carousel scroller: placing the content, reading the wheel,
 * swapping rows at the ends and measuring how far the content has left the view. Vertical position
 * is carried over unchanged while scrolling. TrySwap asks the installed handlers for a row and
 * hands back the signed width by which the content has to be shifted.
 */
#include "gui/carousel/carousel_horizontal_scroller.h"

#include <cmath>

#include "engine/async/frame_waits.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"

namespace Vessmark::Gui::Scrolling {

using engine::ui::RectTransform;

engine::ui::Scrollbar* CarouselHorizontalScroller::HorizontalScrollbar() const {
    return _horizontalScrollbar.Get();
}

void CarouselHorizontalScroller::SetHorizontalScrollbar(engine::ui::Scrollbar* scrollbar) {
    // Stored first, so that KindScrollbar() already returns the new bar when FollowScrollbar()
    // runs.
    _horizontalScrollbar = scrollbar;
    FollowScrollbar();
}

void CarouselHorizontalScroller::PlaceUnloopedContent(RectTransform& content) {
    // With the pivot on the left edge, a position of 0 puts that edge on the anchor and added
    // width extends to the right.
    content.SetPivot({0.0f, 0.5f});
    if (!_alignToCenter) {
        content.SetAnchorMin({0.0f, 0.5f});
        content.SetAnchorMax({0.0f, 0.5f});
    } else if (content.Owner().GetComponent<engine::ui::LayoutElement>() != nullptr) {
        engine::StartRoutine(*this, [this] { return AlignContentWidth(); });
    }
    content.SetAnchoredPosition({0.0f, 0.0f});
}

engine::Task<> CarouselHorizontalScroller::AlignContentWidth() {
    co_await engine::EndOfFrame();
    // Looked up after the wait, since either rectangle may have changed or gone by the end of the
    // frame.
    RectTransform* content = Content();
    RectTransform* own = engine::ui::AsRect(&GetTransform());
    if (content == nullptr || own == nullptr) {
        co_return;
    }
    if (auto* element = content->Owner().GetComponent<engine::ui::LayoutElement>()) {
        element->SetMinSize({own->Size().x, element->MinHeight()});
        OwningRuntime().Service<engine::ui::UiSystem>().RebuildImmediate(*own);
    }
}

void CarouselHorizontalScroller::ScrollContentToRect(RectTransform& rect) {
    RectTransform* content = Content();
    // Brings the rectangle's left edge to the content's origin. With pivot 0.5, width 200 and x
    // 700, its left edge is at 600 and the content moves to -600.
    content->SetAnchoredPosition({rect.Pivot().x * rect.SizeDelta().x - rect.AnchoredPosition().x,
                                  content->AnchoredPosition().y});
}

glm::vec2 CarouselHorizontalScroller::GetScrollDelta(
    const engine::ui::PointerEventData& data) const {
    const glm::vec2 wheel = data.scrollDelta;
    // The stronger wheel axis drives x, so an ordinary vertical wheel scrolls too: (0, 3) gives 3,
    // (-2, 1) gives -2. A tie takes x.
    return {std::abs(wheel.y) > std::abs(wheel.x) ? wheel.y : wheel.x, 0.0f};
}

void CarouselHorizontalScroller::CorrectAnchoredPosition(glm::vec2& position) const {
    position.y = Content()->AnchoredPosition().y;
}

bool CarouselHorizontalScroller::TrySwap(glm::vec2 scrollRectMin, glm::vec2 scrollRectMax,
                                         glm::vec2& swapedItemSize) {
    const RectTransform* content = Content();
    const float width = content->GetRect().Width();
    // Content that does not overflow the view has no hidden row to bring in, so no handler is
    // asked.
    if (!(width > ViewRect()->GetRect().Width())) {
        return false;
    }
    const float x = content->AnchoredPosition().x;
    const float pivot = content->Pivot().x;
    const engine::ui::Padding& padding = ContentPadding();
    glm::vec2 size(0.0f);
    // Compares the view's right edge with the content's, less its padding. With x 0, pivot 0,
    // width 1500 and right padding 20 the limit is 1480, so a view edge at 1490 asks for a swap.
    // The left edge is tested only if this fails, which allows one swap per call at most.
    if (scrollRectMax.x > x - padding.right + width * (1.0f - pivot)) {
        if (AskHandler(_swapForwardHandler, size)) {
            swapedItemSize = {size.x, 0.0f};
            return true;
        }
    } else if (scrollRectMin.x < x + padding.left - width * pivot) {
        if (AskHandler(_swapBackwardHandler, size)) {
            // Negative because the row was added on the left, the opposite of a forward swap.
            swapedItemSize = {-size.x, 0.0f};
            return true;
        }
    }
    return false;
}

void CarouselHorizontalScroller::UpdateScrollbars(glm::vec2 offset) {
    if (engine::ui::Scrollbar* bar = HorizontalScrollbar()) {
        PlaceScrollbar(*bar, 0, offset.x);
    }
}

// Returns the correction that closes a gap after moving by delta. For a view of 0 to 1000 and
// content of -100 to 1400, a delta of 150 puts the left edge at 50 and gives -50; a delta of -500
// puts the right edge at 900 and gives 100.
glm::vec2 CarouselHorizontalScroller::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (Movement() == MovementType::Unrestricted) {
        return offset;
    }
    const float contentMin = ContentBounds().Min().x + delta.x;
    const float contentMax = ContentBounds().Max().x + delta.x;
    const float viewMin = ViewBounds().Min().x;
    const float viewMax = ViewBounds().Max().x;
    if (viewMin < contentMin) {
        offset.x = viewMin - contentMin;
    } else if (viewMax > contentMax) {
        offset.x = viewMax - contentMax;
    }
    return offset;
}

}  // namespace Vessmark::Gui::Scrolling
