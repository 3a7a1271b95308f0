#pragma once

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/ui/layout_group.h"
#include "gui/carousel/carousel_item.h"

namespace engine {
class SceneObject;
}

namespace Vessmark::Gui {

namespace Scrolling {
class CarouselScroller;
}

// What a scroll view is made of: a masked view that takes the pointer, a content rectangle with
// a vertical, horizontal or grid layout that fits its items, the scroller of the chosen kind,
// and a text item template for the GUI item pool.
struct ScrollViewSpec {
    enum class Kind { Vertical, Horizontal, Chat };
    enum class Layout { Linear, Grid };

    Kind kind = Kind::Vertical;
    Layout layout = Layout::Linear;
    // The view's lower-left corner in its parent and its size.
    glm::vec2 position{0.0f};
    glm::vec2 viewSize{500.0f, 500.0f};
    engine::ui::Padding padding;
    // Along the scroll axis for a linear layout; both axes for a grid.
    glm::vec2 spacing{0.0f};
    glm::vec2 itemSize{500.0f, 100.0f};
    engine::ui::GridLayoutGroup::Constraint gridConstraint =
        engine::ui::GridLayoutGroup::Constraint::Flexible;
    int gridConstraintCount = 2;
    bool looped = false;
};

struct ScrollView {
    engine::SceneObject* view = nullptr;
    Scrolling::CarouselScroller* scroller = nullptr;
    engine::ui::RectTransform* content = nullptr;
    // Inactive, kept under the view's "Templates" holder.
    engine::SceneObject* itemTemplate = nullptr;
};

// Builds the view under `parent`, inactive, so that the caller can set the scroller's settings
// as an editor would before calling SetActive(true) on `view`.
ScrollView BuildScrollView(engine::SceneObject& parent, const ScrollViewSpec& spec);

// Makes the template's items from the GUI item pool and moves them under the parent.
class PooledTextItemFactory final : public ICarouselFactory<int> {
public:
    explicit PooledTextItemFactory(const engine::SceneObject& itemTemplate);
    ICarouselItem<int>* Create(engine::ui::RectTransform& parent) override;
    // Item views made so far.
    int Created() const { return created_; }

private:
    engine::Ref<const engine::SceneObject> template_;
    int created_ = 0;
};

}  // namespace Vessmark::Gui
