#include "gui/carousel/text_carousel_item.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Vessmark::Gui {

engine::ui::RectTransform& TextCarouselItem::Rect() {
    return *engine::ui::AsRect(&GetTransform());
}

void TextCarouselItem::Init(const int& data) {
    data_ = data;
    if (engine::ui::Text* label = label_.Get()) {
        label->SetText("Item " + std::to_string(data));
    }
}

void TextCarouselItem::Clear() {
    if (engine::ui::Text* label = label_.Get()) {
        label->SetText("");
    }
}

void TextCarouselItem::SetLabel(engine::ui::Text* label) {
    label_ = label;
}

std::string TextCarouselItem::LabelText() const {
    const engine::ui::Text* label = label_.Get();
    return label != nullptr ? label->GetText() : std::string();
}

}  // namespace Vessmark::Gui
