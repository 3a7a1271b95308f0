/*
 * Computes a rectangle from its anchors, pivot, size delta and the parent's rectangle, which is
 * worked out afresh up the parent chain on each query. Since the anchored position is derived from
 * the local position through AnchorReference, any change of geometry would alter it. The anchor,
 * pivot and size setters therefore go through ChangeSize, which records the anchored positions
 * first and writes them back afterwards. The offset setters are built on the size and position
 * setters.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/number_check.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine::ui {

namespace {

// With equal anchors the parent's size is multiplied by zero, so the size is the size delta alone.
bool SizeFollowsParent(const RectTransform& rect) {
    return rect.AnchorMin() != rect.AnchorMax();
}

struct KeptPosition {
    RectTransform* rect;
    glm::vec2 anchoredPosition;
};

// The children of `rect` whose anchored positions a change of its geometry must keep, and,
// below those whose size follows their parent, theirs as well.
void CollectKept(const RectTransform& rect, std::vector<KeptPosition>& kept) {
    const SceneObject& owner = rect.Owner();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        auto* child = AsRect(&owner.Child(i).GetTransform());
        // The subtree under a plain transform is skipped too: its rectangles see an empty parent
        // rectangle, whatever happens here.
        if (child == nullptr) {
            continue;
        }
        kept.push_back({child, child->AnchoredPosition()});
        if (SizeFollowsParent(*child)) {
            CollectKept(*child, kept);
        }
    }
}

}  // namespace

template <class Change>
void RectTransform::ChangeSize(Change change) {
    // Both readings must precede change(), as they depend on the old geometry. Example on x: a
    // child anchored at 1 with anchored position -10, in a parent 100 wide with pivot 0.5, has its
    // reference at 50 and sits at 40. Widening the parent to 200 moves the reference to 100, and
    // writing -10 back puts the child at 90.
    const glm::vec2 anchored = AnchoredPosition();
    std::vector<KeptPosition> kept;
    CollectKept(*this, kept);
    change();
    SetAnchoredPosition(anchored);
    for (const KeptPosition& entry : kept) {
        entry.rect->SetAnchoredPosition(entry.anchoredPosition);
    }
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    // NaN compares unequal to everything, so it gets past this early return and reaches
    // AcceptNumber.
    if (anchor == anchorMin_) {
        return;
    }
    if (AcceptNumber(*this, "anchor", anchor)) {
        ChangeSize([&] { anchorMin_ = anchor; });
    }
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    if (anchor == anchorMax_) {
        return;
    }
    if (AcceptNumber(*this, "anchor", anchor)) {
        ChangeSize([&] { anchorMax_ = anchor; });
    }
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    if (pivot == pivot_) {
        return;
    }
    if (AcceptNumber(*this, "pivot", pivot)) {
        // The size stays the same, but the pivot shifts the rectangle's minimum and with it the
        // children's anchor references, so their positions need the same treatment.
        ChangeSize([&] { pivot_ = pivot; });
    }
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
    if (size == sizeDelta_) {
        return;
    }
    if (AcceptNumber(*this, "size", size)) {
        ChangeSize([&] { sizeDelta_ = size; });
    }
}

RectTransform* RectTransform::ParentRectTransform() const {
    return AsRect(Parent());
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentRectTransform();
    return parent != nullptr ? parent->GetRect() : Rect{};
}

glm::vec2 RectTransform::Size() const {
    // Anchors 0 and 1 in a parent 300 wide with a size delta of -20 give a width of 280.
    return (anchorMax_ - anchorMin_) * ParentRect().size + sizeDelta_;
}

Rect RectTransform::GetRect() const {
    return RectWithin(ParentRect());
}

Rect RectTransform::RectWithin(const Rect& parent) const {
    const glm::vec2 size = (anchorMax_ - anchorMin_) * parent.size + sizeDelta_;
    // Puts the pivot at the origin: a size of (100, 40) with pivot (0.5, 0) gives a minimum of
    // (-50, 0).
    return {-pivot_ * size, size};
}

glm::vec2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    // Anchors 0 and 1 with pivot 0.25 give the fraction 0.25; in a parent 200 wide whose minimum
    // is -100, the reference is -50.
    const glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parent.min + parent.size * anchor;
}

glm::vec2 RectTransform::AnchoredPosition() const {
    return glm::vec2(LocalPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    if (!AcceptNumber(*this, "position", position)) {
        return;
    }
    const glm::vec2 local = AnchorReference() + position;
    SetLocalPosition({local.x, local.y, LocalPosition().z});
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis < 0 || axis > 1) {
        return;
    }
    glm::vec2 delta = sizeDelta_;
    // Solves Size() for the size delta: a size of 120 with anchors 0 and 1 in a parent 300 wide
    // needs -180. The other axis keeps its delta.
    delta[axis] = size - (anchorMax_[axis] - anchorMin_[axis]) * ParentRect().size[axis];
    SetSizeDelta(delta);
}

glm::vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - sizeDelta_ * pivot_;
}

glm::vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMin(glm::vec2 offset) {
    if (!AcceptNumber(*this, "offset", offset)) {
        return;
    }
    // Example on one axis: anchored position 0, size delta 100 and pivot 0.5 put the offsets at
    // -50 and 50. Setting the minimum to -30 is a change of 20, giving anchored position 10 and
    // size delta 80, so the maximum stays at 50.
    const glm::vec2 change = offset - OffsetMin();
    const glm::vec2 anchored = AnchoredPosition() + change * (glm::vec2(1.0f) - pivot_);
    SetSizeDelta(sizeDelta_ - change);
    // Must follow SetSizeDelta, which restores the old anchored position.
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    if (!AcceptNumber(*this, "offset", offset)) {
        return;
    }
    const glm::vec2 change = offset - OffsetMax();
    // The mirror case: with pivot 0 the anchored position stays put and only the size changes.
    const glm::vec2 anchored = AnchoredPosition() + change * pivot_;
    SetSizeDelta(sizeDelta_ + change);
    SetAnchoredPosition(anchored);
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    const Rect rect = GetRect();
    const glm::vec2 max = rect.Max();
    const glm::mat4 toWorld = LocalToWorldMatrix();
    auto corner = [&](float x, float y) {
        return glm::vec3(toWorld * glm::vec4(x, y, 0.0f, 1.0f));
    };
    return {corner(rect.min.x, rect.min.y), corner(rect.min.x, max.y), corner(max.x, max.y),
            corner(max.x, rect.min.y)};
}

bool ScreenPointToLocalPoint(const RectTransform& rect, glm::vec2 screenPoint,
                             glm::vec2& localPoint) {
    // The screen ray runs along +z; in the rectangle's space it meets the plane z = 0.
    const glm::mat4 toLocal = rect.WorldToLocalMatrix();
    // The fourth component is 1 for a point, so translation applies, and 0 for the direction, so
    // it does not.
    const glm::vec3 origin(toLocal * glm::vec4(screenPoint, 0.0f, 1.0f));
    const glm::vec3 direction(toLocal * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    if (std::abs(direction.z) < 1e-6f) {
        return false;
    }
    const float t = -origin.z / direction.z;
    const glm::vec3 hit = origin + direction * t;
    localPoint = {hit.x, hit.y};
    // localPoint has already been written here even if the result is false, so its value counts
    // only on true.
    return std::isfinite(localPoint.x) && std::isfinite(localPoint.y);
}

glm::vec2 WorldToScreenPoint(glm::vec3 worldPoint) {
    return {worldPoint.x, worldPoint.y};
}

}  // namespace engine::ui
