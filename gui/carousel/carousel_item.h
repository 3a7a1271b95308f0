#pragma once

namespace engine::ui {
class RectTransform;
}

namespace Vessmark::Gui {

// One recycled item view of a carousel: its rectangle is a child of the scroller's content.
template <class TData>
class ICarouselItem {
public:
    virtual ~ICarouselItem() = default;
    virtual const TData& Data() const = 0;
    virtual void SetData(const TData& data) = 0;
    virtual engine::ui::RectTransform& Rect() = 0;
    // Shows `data` and stores it as Data().
    virtual void Init(const TData& data) = 0;
    // Forgets the shown element before the view is reused.
    virtual void Clear() = 0;
    virtual void Dispose() = 0;
};

// Makes item views under a parent rectangle.
template <class TData>
class ICarouselFactory {
public:
    virtual ~ICarouselFactory() = default;
    virtual ICarouselItem<TData>* Create(engine::ui::RectTransform& parent) = 0;
};

}  // namespace Vessmark::Gui
