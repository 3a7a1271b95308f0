/*
 * Wraps component getters and setters as pairs of functions over a plain Object and a vec4, so
 * that one kind of accessor serves every property here, whatever its class or width. Narrow values
 * sit in the first components; their getters fill the rest with zeros and their setters ignore it.
 */
#include "engine/ui/ui_properties.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui::properties {

namespace {

// The downcast is unchecked. A property must be used only with an object of the class its
// functions cast to; any other object is undefined behaviour.
template <class T>
const T& As(const Object& target) {
    return static_cast<const T&>(target);
}
template <class T>
T& As(Object& target) {
    return static_cast<T&>(target);
}

}  // namespace

const PropertyAccess kAnchoredPosition{
    [](const Object& target) {
        return glm::vec4(As<RectTransform>(target).AnchoredPosition(), 0.0f, 0.0f);
    },
    [](Object& target, glm::vec4 value) {
        As<RectTransform>(target).SetAnchoredPosition({value.x, value.y});
    }};

const PropertyAccess kCanvasGroupAlpha{
    [](const Object& target) {
        return glm::vec4(As<CanvasGroup>(target).Alpha(), 0.0f, 0.0f, 0.0f);
    },
    [](Object& target, glm::vec4 value) { As<CanvasGroup>(target).SetAlpha(value.x); }};

const PropertyAccess kGraphicAlpha{[](const Object& target) {
                                       return glm::vec4(As<Graphic>(target).GetColor().a, 0.0f,
                                                        0.0f, 0.0f);
                                   },
                                   [](Object& target, glm::vec4 value) {
                                       Graphic& graphic = As<Graphic>(target);
                                       // SetColor replaces the whole colour, so the current one is
                                       // read first and only its alpha is exchanged.
                                       Color color = graphic.GetColor();
                                       color.a = value.x;
                                       graphic.SetColor(color);
                                   }};

const PropertyAccess kGraphicColor{
    [](const Object& target) { return As<Graphic>(target).GetColor().ToVec4(); },
    [](Object& target, glm::vec4 value) {
        As<Graphic>(target).SetColor({value.x, value.y, value.z, value.w});
    }};

}  // namespace engine::ui::properties
