#pragma once

#include "gui/carousel/carousel_scroller.h"

namespace Vessmark::Gui::Scrolling {

// Scrolls along y. Not looped, its content hangs from the view's top edge.
class CarouselVerticalScroller : public CarouselScroller {
public:
    engine::ui::Scrollbar* VerticalScrollbar() const;
    void SetVerticalScrollbar(engine::ui::Scrollbar* scrollbar);

protected:
    void PlaceUnloopedContent(engine::ui::RectTransform& content) override;
    // Where the content is pinned when not looped: its pivot and anchors on y.
    virtual float PinnedEdge() const { return 1.0f; }
    void ScrollContentToRect(engine::ui::RectTransform& rect) override;
    glm::vec2 GetScrollDelta(const engine::ui::PointerEventData& data) const override;
    void CorrectAnchoredPosition(glm::vec2& position) const override;
    bool TrySwap(glm::vec2 scrollRectMin, glm::vec2 scrollRectMax,
                 glm::vec2& swapedItemSize) override;
    void UpdateScrollbars(glm::vec2 offset) override;
    glm::vec2 CalculateOffset(glm::vec2 delta) const override;
    engine::ui::Scrollbar* KindScrollbar() const override { return VerticalScrollbar(); }

private:
    engine::Ref<engine::ui::Scrollbar> _verticalScrollbar;
};

// A vertical scroller whose content grows up from the view's bottom edge, as a chat log.
class CarouselChatScroller final : public CarouselVerticalScroller {
protected:
    float PinnedEdge() const override { return 0.0f; }
};

}  // namespace Vessmark::Gui::Scrolling
