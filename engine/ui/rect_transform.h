#pragma once

#include <glm/vec2.hpp>

#include "engine/core/transform.h"

namespace engine::ui {

// The transform of a UI element: a rectangle placed against its parent's rectangle. Anchors are
// fractions of the parent's rectangle; the anchored position is the pivot's offset from the
// anchor point, and the size delta is the size beyond the distance between the anchors. Install
// it with SceneObject::ReplaceTransform<RectTransform>().
class RectTransform : public Transform {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other) = default;
    RectTransform& operator=(const RectTransform& other) = default;

    glm::vec2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(glm::vec2 anchor) { anchorMin_ = anchor; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(glm::vec2 anchor) { anchorMax_ = anchor; }
    // The point the rectangle is placed and scaled around, as a fraction of its own size.
    glm::vec2 Pivot() const { return pivot_; }
    void SetPivot(glm::vec2 pivot) { pivot_ = pivot; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(glm::vec2 position) { anchoredPosition_ = position; }
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 size) { sizeDelta_ = size; }

    // The lower-left and upper-right corners relative to their anchors. They are another view
    // of the anchored position, size delta and pivot; setting one keeps the other corner.
    glm::vec2 OffsetMin() const;
    void SetOffsetMin(glm::vec2 offset);
    glm::vec2 OffsetMax() const;
    void SetOffsetMax(glm::vec2 offset);

private:
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
};

}  // namespace engine::ui
