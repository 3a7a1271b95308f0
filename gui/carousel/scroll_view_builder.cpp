#include "gui/carousel/scroll_view_builder.h"

#include <stdexcept>

#include "common/gui_pool/gui_pool_registry.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gui/carousel/carousel_horizontal_scroller.h"
#include "gui/carousel/carousel_vertical_scroller.h"
#include "gui/carousel/text_carousel_item.h"

namespace Vessmark::Gui {

namespace {

engine::ui::RectTransform& MakeRect(engine::SceneObject& parent, const char* name) {
    return parent.CreateChild(name).ReplaceTransform<engine::ui::RectTransform>();
}

Scrolling::CarouselScroller& AddScroller(engine::SceneObject& view, ScrollViewSpec::Kind kind) {
    switch (kind) {
        case ScrollViewSpec::Kind::Horizontal:
            return view.AddComponent<Scrolling::CarouselHorizontalScroller>();
        case ScrollViewSpec::Kind::Chat:
            return view.AddComponent<Scrolling::CarouselChatScroller>();
        case ScrollViewSpec::Kind::Vertical:
            break;
    }
    return view.AddComponent<Scrolling::CarouselVerticalScroller>();
}

void AddLayout(engine::SceneObject& content, const ScrollViewSpec& spec) {
    const bool horizontal = spec.kind == ScrollViewSpec::Kind::Horizontal;
    engine::ui::LayoutGroup* group = nullptr;
    if (spec.layout == ScrollViewSpec::Layout::Grid) {
        auto& grid = content.AddComponent<engine::ui::GridLayoutGroup>();
        grid.SetCellSize(spec.itemSize);
        grid.SetSpacing(spec.spacing);
        grid.SetConstraint(spec.gridConstraint, spec.gridConstraintCount);
        group = &grid;
    } else if (horizontal) {
        auto& row = content.AddComponent<engine::ui::HorizontalLayoutGroup>();
        row.SetSpacing(spec.spacing.x);
        group = &row;
    } else {
        auto& column = content.AddComponent<engine::ui::VerticalLayoutGroup>();
        column.SetSpacing(spec.spacing.y);
        group = &column;
    }
    group->SetPadding(spec.padding);
    group->SetFitToContent(horizontal, !horizontal);
}

engine::SceneObject& MakeItemTemplate(engine::SceneObject& holder, glm::vec2 size) {
    engine::ui::RectTransform& rect = MakeRect(holder, "Item");
    rect.SetSizeDelta(size);
    engine::SceneObject& item = rect.Owner();
    item.AddComponent<engine::ui::Image>().SetColor({0.85f, 0.88f, 0.95f, 1.0f});
    engine::ui::RectTransform& labelRect = MakeRect(item, "Label");
    labelRect.SetAnchorMin({0.0f, 0.0f});
    labelRect.SetAnchorMax({1.0f, 1.0f});
    labelRect.SetSizeDelta({0.0f, 0.0f});
    auto& label = labelRect.Owner().AddComponent<engine::ui::Text>();
    label.SetFontSize(36);
    label.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    label.SetColor({0.1f, 0.1f, 0.2f, 1.0f});
    label.SetRaycastTarget(false);
    item.AddComponent<TextCarouselItem>().SetLabel(&label);
    return item;
}

}  // namespace

ScrollView BuildScrollView(engine::SceneObject& parent, const ScrollViewSpec& spec) {
    engine::ui::RectTransform& viewRect = MakeRect(parent, "ScrollView");
    engine::SceneObject& view = viewRect.Owner();
    view.SetActive(false);
    viewRect.SetAnchorMin({0.0f, 0.0f});
    viewRect.SetAnchorMax({0.0f, 0.0f});
    viewRect.SetPivot({0.0f, 0.0f});
    viewRect.SetSizeDelta(spec.viewSize);
    viewRect.SetAnchoredPosition(spec.position);
    view.AddComponent<engine::ui::Image>().SetColor({0.2f, 0.22f, 0.3f, 1.0f});
    view.AddComponent<engine::ui::RectMask>();

    engine::ui::RectTransform& content = MakeRect(view, "Content");
    content.SetSizeDelta(spec.kind == ScrollViewSpec::Kind::Horizontal
                             ? glm::vec2(0.0f, spec.viewSize.y)
                             : glm::vec2(spec.viewSize.x, 0.0f));
    AddLayout(content.Owner(), spec);

    engine::SceneObject& holder = view.CreateChild("Templates");
    holder.SetActive(false);
    holder.ReplaceTransform<engine::ui::RectTransform>();

    Scrolling::CarouselScroller& scroller = AddScroller(view, spec.kind);
    scroller.SetContent(&content);
    scroller.SetLooped(spec.looped);
    return {&view, &scroller, &content, &MakeItemTemplate(holder, spec.itemSize)};
}

PooledTextItemFactory::PooledTextItemFactory(const engine::SceneObject& itemTemplate)
    : template_(&itemTemplate) {}

ICarouselItem<int>* PooledTextItemFactory::Create(engine::ui::RectTransform& parent) {
    const engine::SceneObject* itemTemplate = template_.Get();
    if (itemTemplate == nullptr) {
        throw std::logic_error("the carousel's item template is gone");
    }
    engine::SceneObject& item = Common::GuiPooling::GuiPoolRegistry::Spawn(*itemTemplate);
    item.SetParent(&parent.Owner(), false);
    ++created_;
    return item.GetComponent<TextCarouselItem>();
}

}  // namespace Vessmark::Gui
