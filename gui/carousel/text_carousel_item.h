#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "gui/carousel/carousel_item.h"

namespace engine::ui {
class Text;
}

namespace Vessmark::Gui {

// A list entry that shows a number in its label: the item view of the scroll-view template.
class TextCarouselItem final : public engine::Behaviour, public ICarouselItem<int> {
public:
    const int& Data() const override { return data_; }
    void SetData(const int& data) override { data_ = data; }
    engine::ui::RectTransform& Rect() override;
    void Init(const int& data) override;
    void Clear() override;
    void Dispose() override {}

    void SetLabel(engine::ui::Text* label);
    // What the label shows: "Item <n>", empty after Clear.
    std::string LabelText() const;

private:
    int data_ = 0;
    engine::Ref<engine::ui::Text> label_;
};

}  // namespace Vessmark::Gui
