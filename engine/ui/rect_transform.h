#pragma once

#include <array>
#include <typeinfo>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/transform.h"

namespace engine::ui {

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    float Width() const { return size.x; }
    float Height() const { return size.y; }
    // Edges included.
    bool Contains(glm::vec2 point) const {
        const glm::vec2 max = Max();
        return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The transform of a UI element: a rectangle placed against its parent's rectangle. Anchors are
// fractions of the parent's rectangle; the anchored position is the pivot's offset from the
// anchor point (the anchors interpolated by the pivot), and the size delta is the size beyond the
// distance between the anchors. The local position is the stored truth: the anchored position is
// read from it, so moving the object to another parent with its world position kept gives the
// anchored position that keeps it in place. A parent that is not a rect transform counts as an
// empty rectangle at its origin. Install it with SceneObject::ReplaceTransform<RectTransform>().
//
// Changing a rectangle's size keeps its children's anchored positions (and so moves them with
// their anchors), as a resized panel carries its contents along.
class RectTransform final : public Transform {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other) = default;
    RectTransform& operator=(const RectTransform& other) = default;

    glm::vec2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(glm::vec2 anchor);
    glm::vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(glm::vec2 anchor);
    // The point the rectangle is placed and scaled around, as a fraction of its own size.
    // Changing it keeps the anchored position (the rectangle moves around its pivot).
    glm::vec2 Pivot() const { return pivot_; }
    void SetPivot(glm::vec2 pivot);
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 size);

    // The lower-left and upper-right corners relative to their anchors. They are another view
    // of the anchored position, size delta and pivot; setting one keeps the other corner.
    glm::vec2 OffsetMin() const;
    void SetOffsetMin(glm::vec2 offset);
    glm::vec2 OffsetMax() const;
    void SetOffsetMax(glm::vec2 offset);

    // The rectangle in its own space, the pivot at the origin.
    Rect GetRect() const;
    // The same for a given parent rectangle, for walks that already know it.
    Rect RectWithin(const Rect& parent) const;
    glm::vec2 Size() const;
    // Sets the size on one axis through the size delta, whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec3, 4> WorldCorners() const;

    // The parent's rectangle, or an empty one when the parent is not a rect transform.
    Rect ParentRect() const;
    RectTransform* ParentRectTransform() const;

    // Bad numbers (NaN, infinity) are refused at each setter with an error line.
private:
    glm::vec2 AnchorReference() const;
    // Runs `change` on this rectangle's geometry while its descendants keep their anchored
    // positions; only the subtrees whose size follows their parent are visited.
    template <class Change>
    void ChangeSize(Change change);

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
};

// The transform as a rect transform, or null. An exact class test: RectTransform is final, and
// the test is much cheaper than a dynamic cast on the layout and drawing walks.
inline RectTransform* AsRect(Transform* transform) {
    return transform != nullptr && typeid(*transform) == typeid(RectTransform)
               ? static_cast<RectTransform*>(transform)
               : nullptr;
}
inline const RectTransform* AsRect(const Transform* transform) {
    return AsRect(const_cast<Transform*>(transform));
}

// Screen point (pixels, origin lower-left) to a point in `rect`'s own space, on the plane of the
// rectangle, for screen-space canvases (no camera). False when the plane is edge-on to the screen.
bool ScreenPointToLocalPoint(const RectTransform& rect, glm::vec2 screenPoint,
                             glm::vec2& localPoint);
// The screen point of a world point on a screen-space canvas: its x and y.
glm::vec2 WorldToScreenPoint(glm::vec3 worldPoint);

}  // namespace engine::ui
