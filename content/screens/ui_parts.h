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
// A child rectangle anchored at its parent's upper-left corner, `fromTopLeft` measured right and
// down to its own upper-left corner: it keeps its place under the top edge at any screen height.
engine::ui::RectTransform& PlaceFromTop(engine::SceneObject& parent, const std::string& name,
                                        glm::vec2 fromTopLeft, glm::vec2 size);
// Makes `rect` fill its parent. The pivot at the lower-left corner keeps the children placed
// from that corner where they are when the parent's size changes under them (a screen is built
// at no size and sized by the root canvas it is shown on).
void Stretch(engine::ui::RectTransform& rect);
engine::ui::RectTransform& Fill(engine::SceneObject& parent, const std::string& name);
// An image that does not take taps.
engine::ui::Image& DecorImage(engine::SceneObject& object);
// A centred text in its own rectangle, not taking taps.
engine::ui::Text& Label(engine::SceneObject& parent, const std::string& name, glm::vec2 lowerLeft,
                        glm::vec2 size, std::string text, int fontSize);
// The same text filling `object`'s rectangle.
engine::ui::Text& LabelOn(engine::SceneObject& object, std::string text, int fontSize);

}  // namespace content::ui_parts
