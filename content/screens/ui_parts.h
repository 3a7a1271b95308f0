#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace engine {
class SceneObject;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

// The pieces the screens' templates are built from, as an editor would lay them out. Positions
// are in canvas units of the 1080-wide reference screen.
namespace content::ui_parts {

// A child rectangle anchored at its parent's lower-left corner.
engine::ui::RectTransform& Place(engine::SceneObject& parent, const std::string& name,
                                 glm::vec2 lowerLeft, glm::vec2 size);
// The height of the portrait reference screen (9:16 at the reference width).
inline constexpr float kReferenceHeight = 1920.0f;

// A child rectangle placed by its upper-left corner, `fromTopLeft` measured right and down from
// the parent's upper-left corner. It is anchored at the lower-left corner like every other part
// (a rectangle keeps its place from its anchor when its parent is sized later), so the parent's
// height is the reference screen's for a parent that stretches, else its own.
engine::ui::RectTransform& PlaceFromTop(engine::SceneObject& parent, const std::string& name,
                                        glm::vec2 fromTopLeft, glm::vec2 size);
// Makes `rect` fill its parent. The pivot at the lower-left corner keeps the children placed
// from that corner where they are when the parent's size changes under them (a screen is built
// at no size and sized by the root canvas it is shown on).
void Stretch(engine::ui::RectTransform& rect);
engine::ui::RectTransform& Fill(engine::SceneObject& parent, const std::string& name);
// The child "SafeArea" of a screen's root that holds the screen's parts: it fills the root and a
// SafeAreaFitter keeps it inside the screen's safe area (the whole frame on a desktop).
engine::SceneObject& SafeAreaContent(engine::SceneObject& root);
// An image that does not take taps.
engine::ui::Image& DecorImage(engine::SceneObject& object);
// A centred text in its own rectangle, not taking taps.
engine::ui::Text& Label(engine::SceneObject& parent, const std::string& name, glm::vec2 lowerLeft,
                        glm::vec2 size, std::string text, int fontSize);
// The same text filling `object`'s rectangle.
engine::ui::Text& LabelOn(engine::SceneObject& object, std::string text, int fontSize);

}  // namespace content::ui_parts
