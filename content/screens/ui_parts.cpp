/*
 * Creates and configures the rectangles, images and texts that the screen templates are put
 * together from. Placement comes down to two forms: a fixed rectangle anchored at the parent's
 * lower-left corner, or one stretched over the parent. The other placing helpers convert their
 * input and end in one of these.
 */
#include "content/screens/ui_parts.h"

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gui/safe_area/safe_area_fitter.h"

namespace content::ui_parts {

using engine::ui::RectTransform;

RectTransform& Place(engine::SceneObject& parent, const std::string& name, glm::vec2 lowerLeft,
                     glm::vec2 size) {
    // The new child's plain transform is swapped for a RectTransform before anything is set on it.
    auto& rect = parent.CreateChild(name).ReplaceTransform<RectTransform>();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(lowerLeft);
    return rect;
}

RectTransform& PlaceFromTop(engine::SceneObject& parent, const std::string& name,
                            glm::vec2 fromTopLeft, glm::vec2 size) {
    const RectTransform* parentRect = engine::ui::AsRect(&parent.GetTransform());
    // SizeDelta is the height only when both vertical anchors coincide. On a stretched parent it
    // is the difference from the grandparent's height, 0 after Stretch, which would put the child
    // below the parent.
    const bool stretches =
        parentRect == nullptr || parentRect->AnchorMin().y != parentRect->AnchorMax().y;
    const float height = stretches ? kReferenceHeight : parentRect->SizeDelta().y;
    // In a parent 420 high, a child of height 110 placed 25 from the top gets y = 420 - 25 - 110 =
    // 285. The parent's size must be set before this call, as the result is not updated later.
    return Place(parent, name, {fromTopLeft.x, height - fromTopLeft.y - size.y}, size);
}

void Stretch(RectTransform& rect) {
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetPivot({0.0f, 0.0f});
    // With the anchors in opposite corners, a zero delta means exactly the parent's size.
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
}

RectTransform& Fill(engine::SceneObject& parent, const std::string& name) {
    auto& rect = parent.CreateChild(name).ReplaceTransform<RectTransform>();
    Stretch(rect);
    return rect;
}

engine::SceneObject& SafeAreaContent(engine::SceneObject& root) {
    engine::SceneObject& content = Fill(root, "SafeArea").Owner();
    content.AddComponent<Vessmark::Gui::SafeAreaFitter>();
    return content;
}

engine::ui::Image& DecorImage(engine::SceneObject& object) {
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetRaycastTarget(false);
    return image;
}

engine::ui::Text& LabelOn(engine::SceneObject& object, std::string text, int fontSize) {
    auto& label = object.AddComponent<engine::ui::Text>();
    // A caption often lies over a button's face, so it must not catch the tap meant for the
    // button.
    label.SetRaycastTarget(false);
    label.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    label.SetFontSize(fontSize);
    label.SetText(std::move(text));
    return label;
}

engine::ui::Text& Label(engine::SceneObject& parent, const std::string& name, glm::vec2 lowerLeft,
                        glm::vec2 size, std::string text, int fontSize) {
    return LabelOn(Place(parent, name, lowerLeft, size).Owner(), std::move(text), fontSize);
}

}  // namespace content::ui_parts
