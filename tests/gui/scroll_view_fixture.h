#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "gui/carousel/carousel.h"
#include "gui/carousel/carousel_scroller.h"
#include "gui/carousel/scroll_view_builder.h"
#include "gui/carousel/text_carousel_item.h"
#include "tests/engine/ui/ui_test_support.h"

namespace gui_tests {

// A scroll view of the template on a 1080 x 1920 canvas at scale 1 (canvas units are pixels),
// its view's lower-left corner at (100, 100), with a carousel of numbered text items.
class ScrollViewFixture : public testing_support::UiFixture {
protected:
    using Scroller = Vessmark::Gui::Scrolling::CarouselScroller;
    using IntCarousel = Vessmark::Gui::Carousel<int>;

    static constexpr glm::vec2 kViewCorner{100.0f, 100.0f};

    // The view inactive, for settings; Activate() finishes it.
    Vessmark::Gui::ScrollView& Build(Vessmark::Gui::ScrollViewSpec spec) {
        spec.position = kViewCorner;
        canvas_ = &MakeCanvas("Canvas");
        view_ = Vessmark::Gui::BuildScrollView(*canvas_, spec);
        spec_ = spec;
        return view_;
    }

    Scroller& Activate() {
        view_.view->SetActive(true);
        factory_ = std::make_unique<Vessmark::Gui::PooledTextItemFactory>(*view_.itemTemplate);
        return *view_.scroller;
    }

    template <class CarouselType = IntCarousel>
    CarouselType& MakeCarousel(int extraRows, int count) {
        data.clear();
        for (int i = 0; i < count; ++i) {
            data.push_back(i);
        }
        auto made = std::make_unique<CarouselType>(*view_.scroller, *factory_, nullptr,
                                                   std::nullopt, extraRows);
        CarouselType& carousel = *made;
        carousel_ = std::move(made);
        return carousel;
    }

    Scroller& scroller() { return *view_.scroller; }
    engine::ui::RectTransform& content() { return *view_.content; }
    int Created() const { return factory_->Created(); }
    Vessmark::Gui::PooledTextItemFactory& Factory() { return *factory_; }
    // A point of the view in screen pixels, as a fraction of its size.
    glm::vec2 InView(glm::vec2 fraction) const { return kViewCorner + fraction * spec_.viewSize; }

    // The rectangle of the live item showing `value`, or null.
    engine::ui::RectTransform* ItemRect(int value) {
        engine::SceneObject& owner = content().Owner();
        for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
            engine::SceneObject& child = owner.Child(i);
            auto* item = child.GetComponent<Vessmark::Gui::TextCarouselItem>();
            if (item != nullptr && child.ActiveSelf() && item->Data() == value) {
                return engine::ui::AsRect(&child.GetTransform());
            }
        }
        return nullptr;
    }

    // The screen position (lower-left corner) of the live item showing `value`, if any.
    std::optional<glm::vec2> ItemCorner(int value) {
        const engine::ui::RectTransform* rect = ItemRect(value);
        return rect != nullptr ? std::optional<glm::vec2>(rect->WorldCorners()[0]) : std::nullopt;
    }

    std::vector<int> data;

private:
    engine::SceneObject* canvas_ = nullptr;
    Vessmark::Gui::ScrollView view_;
    Vessmark::Gui::ScrollViewSpec spec_;
    std::unique_ptr<Vessmark::Gui::PooledTextItemFactory> factory_;
    std::unique_ptr<IntCarousel> carousel_;
};

}  // namespace gui_tests
