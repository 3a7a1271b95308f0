#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/behaviour.h"
#include "engine/ui/text.h"

namespace engine::ui {

class RectTransform;

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Sizes a layout group uses for a child instead of the child's rectangle, and a switch to leave
// the child out of the layout. Negative values mean unset. Final: groups look it up by exact class.
class LayoutElement final : public Component {
public:
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore) { ignoreLayout_ = ignore; }
    float MinWidth() const { return minSize_.x; }
    float MinHeight() const { return minSize_.y; }
    void SetMinSize(glm::vec2 size) { minSize_ = size; }
    float PreferredWidth() const { return preferredSize_.x; }
    float PreferredHeight() const { return preferredSize_.y; }
    void SetPreferredSize(glm::vec2 size) { preferredSize_ = size; }

private:
    bool ignoreLayout_ = false;
    glm::vec2 minSize_{-1.0f};
    glm::vec2 preferredSize_{-1.0f};
};

// Arranges the active children of its rect transform in the frame's layout pass. Children are
// anchored to the group's upper-left corner and placed from there, inside the padding; the
// alignment places the block of children within the group's rectangle.
class LayoutGroup : public Behaviour {
public:
    const Padding& GetPadding() const { return padding_; }
    void SetPadding(Padding padding);
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment) { childAlignment_ = alignment; }
    // With fitting on an axis, each arrangement sizes the group's own rectangle on that axis to
    // its children plus the padding (around its pivot), as the content of a scrolled list.
    bool FitsWidth() const { return fit_[0]; }
    bool FitsHeight() const { return fit_[1]; }
    void SetFitToContent(bool width, bool height) {
        fit_[0] = width;
        fit_[1] = height;
    }

    // Arranges the children now; the layout pass calls it, parents' groups first.
    virtual void ArrangeChildren() = 0;

protected:
    void OnObjectEnabled() override;
    void OnObjectDisabled() override;

    RectTransform* GroupRect() const;
    // The children that take part, in sibling order.
    void CollectChildren(std::vector<RectTransform*>& children) const;
    // The child's size for the layout: its preferred size where set, else its rectangle's,
    // never below its minimum.
    static glm::vec2 ChildSize(const RectTransform& child);
    // Places a child's upper-left corner at `topLeft` (x right, y down from the group's top-left)
    // with the given size.
    void PlaceChild(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) const;
    // The offset that aligns a block of `used` size within the inner rectangle.
    glm::vec2 AlignmentOffset(glm::vec2 used) const;
    // Sizes the group's rectangle to `used` plus the padding on the axes it fits.
    void FitToContent(glm::vec2 used) const;

    std::vector<RectTransform*> children_;

private:
    Padding padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    bool fit_[2] = {false, false};
};

// A row (horizontal) or a column (vertical) with spacing between the children. With
// "control child size" on an axis the children take their layout size on it; with "force expand"
// they also share the space left on it.
class LinearLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    bool ChildControlWidth() const { return controlSize_[0]; }
    bool ChildControlHeight() const { return controlSize_[1]; }
    void SetChildControlSize(bool width, bool height) {
        controlSize_[0] = width;
        controlSize_[1] = height;
    }
    bool ChildForceExpandWidth() const { return forceExpand_[0]; }
    bool ChildForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildForceExpand(bool width, bool height) {
        forceExpand_[0] = width;
        forceExpand_[1] = height;
    }

    void ArrangeChildren() override;

protected:
    explicit LinearLayoutGroup(int axis) : axis_(axis) {}

private:
    int axis_;
    std::vector<glm::vec2> sizes_;
    float spacing_ = 0.0f;
    bool controlSize_[2] = {false, false};
    bool forceExpand_[2] = {false, false};
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

// Children in cells of one size, filled row by row from the upper-left corner. Flexible fits as
// many columns as the width allows; the fixed constraints set the column or row count.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 CellSize() const { return cellSize_; }
    void SetCellSize(glm::vec2 size);
    glm::vec2 Spacing() const { return spacing_; }
    void SetSpacing(glm::vec2 spacing);
    Constraint GetConstraint() const { return constraint_; }
    // Counts below 1 are taken as 1.
    int ConstraintCount() const { return constraintCount_; }
    void SetConstraint(Constraint constraint, int count = 2);

    // The columns the current rectangle and constraint give for `childCount` children.
    int ColumnCount(int childCount) const;

    void ArrangeChildren() override;

private:
    glm::vec2 cellSize_{100.0f};
    glm::vec2 spacing_{0.0f};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine::ui
