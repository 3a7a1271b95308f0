/*
 * Sizes and places the children of row, column and grid groups by writing to their rect
 * transforms. Both arrangements collect the children that take part, work out the size of the
 * block they fill, fit the group's rectangle to it and then place the children. Fitting comes
 * before AlignmentOffset because that reads the rectangle's current size. The list of children is
 * a member refilled on each arrangement, and enabled groups are registered with UiSystem.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/number_check.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {

// 0, 0.5 or 1 of the free space on each axis, x from the left and y from the top.
glm::vec2 AlignmentFraction(TextAnchor anchor) {
    // The anchor is read row by row, three to a row: index 5 is column 2, row 1, which gives (1,
    // 0.5).
    const int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

}  // namespace

void LayoutGroup::OnObjectEnabled() {
    OwningRuntime().Service<UiSystem>().AddLayoutGroup(*this);
}

void LayoutGroup::OnObjectDisabled() {
    // A missing UiSystem is accepted here, as there is then nothing to unregister from.
    if (auto* system = OwningRuntime().FindService<UiSystem>()) {
        system->RemoveLayoutGroup(*this);
    }
}

void LayoutGroup::SetPadding(Padding padding) {
    // One refused side leaves the whole old padding in place.
    if (AcceptNumber(*this, "padding", padding.left) &&
        AcceptNumber(*this, "padding", padding.right) &&
        AcceptNumber(*this, "padding", padding.top) &&
        AcceptNumber(*this, "padding", padding.bottom)) {
        padding_ = padding;
    }
}

void LinearLayoutGroup::SetSpacing(float spacing) {
    if (AcceptNumber(*this, "spacing", spacing)) {
        spacing_ = spacing;
    }
}

void GridLayoutGroup::SetCellSize(glm::vec2 size) {
    if (AcceptNumber(*this, "cell size", size)) {
        cellSize_ = size;
    }
}

void GridLayoutGroup::SetSpacing(glm::vec2 spacing) {
    if (AcceptNumber(*this, "spacing", spacing)) {
        spacing_ = spacing;
    }
}

RectTransform* LayoutGroup::GroupRect() const {
    return AsRect(&GetTransform());
}

void LayoutGroup::CollectChildren(std::vector<RectTransform*>& children) const {
    children.clear();
    const SceneObject& owner = Owner();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        SceneObject& child = owner.Child(i);
        // A child switched off takes up no room, and the ones after it close the gap.
        if (!child.ActiveSelf()) {
            continue;
        }
        auto* rect = AsRect(&child.GetTransform());
        if (rect == nullptr) {
            continue;
        }
        if (const auto* element = child.GetExactComponent<LayoutElement>();
            element != nullptr && element->IgnoreLayout()) {
            continue;
        }
        children.push_back(rect);
    }
}

// A width of 80 with a preferred 50 and a minimum 60 gives 60. A preferred size of 0 counts as
// set, and an unset minimum of -1 cannot raise a size of zero or more.
glm::vec2 LayoutGroup::ChildSize(const RectTransform& child) {
    glm::vec2 size = child.Size();
    if (const auto* element = child.Owner().GetExactComponent<LayoutElement>()) {
        if (element->PreferredWidth() >= 0.0f) {
            size.x = element->PreferredWidth();
        }
        if (element->PreferredHeight() >= 0.0f) {
            size.y = element->PreferredHeight();
        }
        size.x = std::max(size.x, element->MinWidth());
        size.y = std::max(size.y, element->MinHeight());
    }
    return size;
}

// With both anchors at the upper-left corner, the size delta is the size itself. The position is
// that of the pivot, with y pointing up: topLeft (10, 20), size (100, 40) and a centred pivot give
// (60, -40).
void LayoutGroup::PlaceChild(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) const {
    child.SetAnchorMin({0.0f, 1.0f});
    child.SetAnchorMax({0.0f, 1.0f});
    child.SetSizeDelta(size);
    const glm::vec2 pivot = child.Pivot();
    child.SetAnchoredPosition(
        {topLeft.x + size.x * pivot.x, -(topLeft.y + size.y * (1.0f - pivot.y))});
}

// Needs a group with a rect transform, which the callers check first. A block larger than the
// inner rectangle has no free space to share, so it starts at the padding and runs over on the
// right or bottom.
glm::vec2 LayoutGroup::AlignmentOffset(glm::vec2 used) const {
    const RectTransform* rect = GroupRect();
    const glm::vec2 inner =
        rect->Size() - glm::vec2(padding_.left + padding_.right, padding_.top + padding_.bottom);
    return glm::vec2(padding_.left, padding_.top) +
           glm::max(inner - used, glm::vec2(0.0f)) * AlignmentFraction(childAlignment_);
}

void LayoutGroup::FitToContent(glm::vec2 used) const {
    RectTransform* rect = GroupRect();
    const glm::vec2 padded =
        used + glm::vec2(padding_.left + padding_.right, padding_.top + padding_.bottom);
    for (int axis = 0; axis < 2; ++axis) {
        if (fit_[axis] && rect->Size()[axis] != padded[axis]) {
            rect->SetSizeWithCurrentAnchors(axis, padded[axis]);
        }
    }
}

void LinearLayoutGroup::ArrangeChildren() {
    const RectTransform* rect = GroupRect();
    if (rect == nullptr) {
        return;
    }
    CollectChildren(children_);
    // The early return also keeps size() - 1 below from wrapping around. A fitted axis shrinks to
    // the padding alone.
    if (children_.empty()) {
        FitToContent(glm::vec2(0.0f));
        return;
    }
    const int across = 1 - axis_;
    const Padding& padding = GetPadding();
    const glm::vec2 inner =
        rect->Size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    // Sizes along the axis and across it.
    float total = spacing_ * static_cast<float>(children_.size() - 1);
    std::vector<glm::vec2>& sizes = sizes_;
    sizes.clear();
    for (RectTransform* child : children_) {
        // ChildSize answers for both axes at once, so an axis that is not controlled is set back
        // to the child's own size below.
        glm::vec2 size =
            controlSize_[axis_] || controlSize_[across] ? ChildSize(*child) : child->Size();
        if (!controlSize_[axis_]) {
            size[axis_] = child->Size()[axis_];
        }
        if (!controlSize_[across]) {
            size[across] = child->Size()[across];
        } else if (forceExpand_[across]) {
            size[across] = std::max(size[across], inner[across]);
        }
        sizes.push_back(size);
        total += size[axis_];
    }
    // The free space is split evenly on top of the sizes: three children of 50 with spacing 10
    // fill 170 of 290, so each gains 40. Children that already overflow are not shrunk.
    if (controlSize_[axis_] && forceExpand_[axis_] && total < inner[axis_]) {
        const float extra = (inner[axis_] - total) / static_cast<float>(children_.size());
        for (glm::vec2& size : sizes) {
            size[axis_] += extra;
        }
        total = inner[axis_];
    }
    float acrossUsed = 0.0f;
    for (const glm::vec2& size : sizes) {
        acrossUsed = std::max(acrossUsed, size[across]);
    }
    glm::vec2 used;
    used[axis_] = total;
    used[across] = acrossUsed;
    FitToContent(used);
    const glm::vec2 origin = AlignmentOffset(used);
    const float acrossFraction = AlignmentFraction(ChildAlignment())[across];
    float along = 0.0f;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        glm::vec2 topLeft;
        topLeft[axis_] = origin[axis_] + along;
        // Smaller children are aligned within the largest one's extent: a 40-high child beside a
        // 60-high one sits 10 lower when centred.
        topLeft[across] = origin[across] + (acrossUsed - sizes[i][across]) * acrossFraction;
        PlaceChild(*children_[i], topLeft, sizes[i]);
        along += sizes[i][axis_] + spacing_;
    }
}

void GridLayoutGroup::SetConstraint(Constraint constraint, int count) {
    constraint_ = constraint;
    // ColumnCount divides by this count, so it must not be zero.
    constraintCount_ = std::max(1, count);
}

int GridLayoutGroup::ColumnCount(int childCount) const {
    const int count = std::max(1, childCount);
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            return constraintCount_;
        case Constraint::FixedRowCount:
            // Rounds up: 7 children in 3 rows need 3 columns.
            return (count + constraintCount_ - 1) / constraintCount_;
        case Constraint::Flexible:
            break;
    }
    const RectTransform* rect = GroupRect();
    const Padding& padding = GetPadding();
    const float width = rect != nullptr ? rect->Size().x - padding.left - padding.right : 0.0f;
    const float step = cellSize_.x + spacing_.x;
    // A step of zero or less cannot be divided by, so the children then go in a single row.
    if (step <= 0.0f || !std::isfinite(width)) {
        return count;
    }
    // The last column needs no spacing after it, so one spacing is added to the width: 320 with
    // cells of 100 and spacing 10 fits 3. The small addition keeps rounding error from losing a
    // column that just fits.
    const int fit = static_cast<int>(std::floor((width + spacing_.x + 0.001f) / step));
    return std::clamp(fit, 1, count);
}

void GridLayoutGroup::ArrangeChildren() {
    if (GroupRect() == nullptr) {
        return;
    }
    CollectChildren(children_);
    if (children_.empty()) {
        FitToContent(glm::vec2(0.0f));
        return;
    }
    const int count = static_cast<int>(children_.size());
    const int columns = ColumnCount(count);
    const int rows = (count + columns - 1) / columns;
    // Columns left empty are not counted, so 3 children under a fixed count of 5 are aligned as a
    // block 3 wide. The spacing after the last cell is taken off.
    const glm::vec2 used(
        static_cast<float>(std::min(columns, count)) * (cellSize_.x + spacing_.x) - spacing_.x,
        static_cast<float>(rows) * (cellSize_.y + spacing_.y) - spacing_.y);
    FitToContent(used);
    const glm::vec2 origin = AlignmentOffset(used);
    for (int i = 0; i < count; ++i) {
        // With 3 columns, child 4 lands in column 1 of row 1.
        const glm::vec2 cell(static_cast<float>(i % columns), static_cast<float>(i / columns));
        PlaceChild(*children_[static_cast<std::size_t>(i)], origin + cell * (cellSize_ + spacing_),
                   cellSize_);
    }
}

}  // namespace engine::ui
