#pragma once

#include "gui/carousel/carousel_scroller.h"

namespace Vessmark::Gui::Scrolling {

// Scrolls along x. Not looped, its content grows to the right from the view's left edge, or from
// where it is anchored with `AlignToCenter`, whose content's layout element then takes the
// scroller's width as its minimum width at the end of the first frame.
class CarouselHorizontalScroller : public CarouselScroller {
public:
    engine::ui::Scrollbar* HorizontalScrollbar() const;
    void SetHorizontalScrollbar(engine::ui::Scrollbar* scrollbar);
    bool AlignToCenter() const { return _alignToCenter; }
    void SetAlignToCenter(bool align) { _alignToCenter = align; }

protected:
    void PlaceUnloopedContent(engine::ui::RectTransform& content) override;
    void ScrollContentToRect(engine::ui::RectTransform& rect) override;
    glm::vec2 GetScrollDelta(const engine::ui::PointerEventData& data) const override;
    void CorrectAnchoredPosition(glm::vec2& position) const override;
    bool TrySwap(glm::vec2 scrollRectMin, glm::vec2 scrollRectMax,
                 glm::vec2& swapedItemSize) override;
    void UpdateScrollbars(glm::vec2 offset) override;
    glm::vec2 CalculateOffset(glm::vec2 delta) const override;
    engine::ui::Scrollbar* KindScrollbar() const override { return HorizontalScrollbar(); }

private:
    engine::Task<> AlignContentWidth();

    engine::Ref<engine::ui::Scrollbar> _horizontalScrollbar;
    bool _alignToCenter = false;
};

}  // namespace Vessmark::Gui::Scrolling
