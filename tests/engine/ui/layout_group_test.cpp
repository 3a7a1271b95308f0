/*
 * Checks where layout groups put their children and how large they make them. The fixture supplies
 * a 400 by 300 panel; a test adds a group and children, lets a layout pass run through Step() or a
 * direct call to the UI system, and compares sizes and corners with numbers worked out by hand.
 * Changes to a group or its children show in the rectangles after such a pass, so positions are
 * read after it. The last tests cover fitting a group to its content and listeners for the end of
 * a pass.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/layout_group.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::ui::RectTransform;

class LayoutGroupTest : public testing_support::UiFixture {
protected:
    void SetUp() override {
        canvas = &MakeCanvas("Canvas");
        panel = &MakeRect(*canvas, "Panel", {0, 0}, {400, 300});
    }
    // Children start at the panel's origin, so a different place after the pass is the group's
    // work.
    RectTransform& Child(const std::string& name, glm::vec2 size) {
        return MakeRect(panel->Owner(), name, {0, 0}, size);
    }
    // The child's lower-left corner relative to the panel's upper-left corner (y down).
    glm::vec2 TopLeftOf(const RectTransform& child) {
        // Corner 1 is the upper-left one. World y points up, so the subtraction is turned round
        // for y: a child whose top is 20 below the panel's top gives 20.
        const glm::vec3 corner = child.WorldCorners()[1];
        const glm::vec3 panelCorner = panel->WorldCorners()[1];
        return {corner.x - panelCorner.x, panelCorner.y - corner.y};
    }
    engine::SceneObject* canvas = nullptr;
    RectTransform* panel = nullptr;
};

TEST_F(LayoutGroupTest, VerticalGroupStacksChildrenInsideThePaddingWithSpacing) {
    auto& group = panel->Owner().AddComponent<engine::ui::VerticalLayoutGroup>();
    // The first number is the left padding and the third the top, as the expected position (10,
    // 20) of the first child shows.
    group.SetPadding({10, 0, 20, 0});
    group.SetSpacing(5);
    RectTransform& a = Child("A", {100, 30});
    RectTransform& hidden = Child("Hidden", {100, 30});
    hidden.Owner().SetActive(false);
    RectTransform& b = Child("B", {50, 40});
    RectTransform& ignored = Child("Ignored", {50, 40});
    ignored.Owner().AddComponent<engine::ui::LayoutElement>().SetIgnoreLayout(true);
    // Taken before the pass, to show afterwards that the group left this child alone.
    const glm::vec2 ignoredAt = ignored.AnchoredPosition();

    Step();  // the frame's layout pass
    EXPECT_EQ(TopLeftOf(a), glm::vec2(10, 20));
    // 20 padding + 30 for A + 5 spacing = 55. Had the inactive child kept its slot, B would start
    // at 90.
    EXPECT_EQ(TopLeftOf(b), glm::vec2(10, 55));
    EXPECT_EQ(ignored.AnchoredPosition(), ignoredAt);
}

TEST_F(LayoutGroupTest, HorizontalGroupCanControlAndExpandChildSizes) {
    auto& group = panel->Owner().AddComponent<engine::ui::HorizontalLayoutGroup>();
    group.SetSpacing(10);
    group.SetChildControlSize(true, true);
    group.SetChildForceExpand(true, true);
    RectTransform& a = Child("A", {100, 30});
    RectTransform& b = Child("B", {50, 40});
    // The -1 leaves the height without a preference. The width of 90 replaces the child's own 50
    // in the calculation below.
    b.Owner().AddComponent<engine::ui::LayoutElement>().SetPreferredSize({90, -1});
    Rt().Service<engine::ui::UiSystem>().RunLayoutPass();

    // 400 wide: 100 + 90 + 10 spacing leaves 200, shared by two.
    EXPECT_EQ(a.Size(), glm::vec2(200, 300));
    // B gets 90 + 100 and starts at 200 + 10 = 210. Both children are stretched to the panel's
    // full height.
    EXPECT_EQ(b.Size(), glm::vec2(190, 300));
    EXPECT_EQ(TopLeftOf(a), glm::vec2(0, 0));
    EXPECT_EQ(TopLeftOf(b), glm::vec2(210, 0));
}

TEST_F(LayoutGroupTest, ChildAlignmentCentresTheBlock) {
    auto& group = panel->Owner().AddComponent<engine::ui::HorizontalLayoutGroup>();
    group.SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
    RectTransform& a = Child("A", {100, 100});
    Step();
    // The free space is halved on both axes: (400 - 100) / 2 = 150 and (300 - 100) / 2 = 100.
    EXPECT_EQ(TopLeftOf(a), glm::vec2(150, 100));
}

TEST_F(LayoutGroupTest, GridFillsRowsByConstraint) {
    auto& grid = panel->Owner().AddComponent<engine::ui::GridLayoutGroup>();
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 5});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(&Child(fmt::format("C{0}", i), {1, 1}));
    }
    struct Case {
        engine::ui::GridLayoutGroup::Constraint constraint;
        int count;
        int columns;
    };
    using C = engine::ui::GridLayoutGroup::Constraint;
    // Flexible fits as many columns as the width allows: three take 3 * 100 + 2 * 10 = 320 of 400,
    // and a fourth would need 430. Two fixed rows for five cells need three columns, rounding up.
    // A column count of 0 is treated as 1.
    for (const Case c : {Case{C::Flexible, 0, 3}, Case{C::FixedColumnCount, 2, 2},
                         Case{C::FixedRowCount, 2, 3}, Case{C::FixedColumnCount, 0, 1}}) {
        grid.SetConstraint(c.constraint, c.count);
        EXPECT_EQ(grid.ColumnCount(5), c.columns);
        Step();
        const int last = 4;
        // A step is cell plus spacing, 110 across and 55 down. With three columns, cell 4 is in
        // column 1 of row 1, at (110, 55); with one column it is at (0, 220). The integer division
        // picks the row.
        EXPECT_EQ(TopLeftOf(*cells[last]),
                  glm::vec2((last % c.columns) * 110, (last / c.columns) * 55));
        EXPECT_EQ(cells[last]->Size(), glm::vec2(100, 50));
    }
}

TEST_F(LayoutGroupTest, NestedGroupsArrangeParentsFirst) {
    auto& outer = panel->Owner().AddComponent<engine::ui::VerticalLayoutGroup>();
    outer.SetChildControlSize(true, false);
    outer.SetChildForceExpand(true, false);
    // Starts 10 wide, narrower than its item. If the row were arranged before the outer group
    // widened it to 400, the right-aligned item would land at 10 - 50 = -40 instead of 350.
    RectTransform& row = Child("Row", {10, 60});
    row.Owner().AddComponent<engine::ui::HorizontalLayoutGroup>().SetChildAlignment(
        engine::ui::TextAnchor::UpperRight);
    RectTransform& item = MakeRect(row.Owner(), "Item", {0, 0}, {50, 50});
    Step();
    EXPECT_EQ(row.Size(), glm::vec2(400, 60));
    EXPECT_EQ(TopLeftOf(item), glm::vec2(350, 0)) << "placed in the row's width of this pass";
}

TEST_F(LayoutGroupTest, AnImmediateRebuildArrangesTheSubtreeOnly) {
    // This pass runs before the groups exist, so whatever is arranged later comes from the
    // immediate rebuild.
    Step();
    RectTransform& row = Child("Row", {400, 60});
    row.Owner().AddComponent<engine::ui::HorizontalLayoutGroup>().SetSpacing(10);
    MakeRect(row.Owner(), "A", {0, 0}, {50, 50});
    RectTransform& b = MakeRect(row.Owner(), "B", {0, 0}, {50, 50});
    RectTransform& other = MakeRect(*canvas, "Other", {0, 0}, {400, 300});
    // The left padding of 30 would visibly move "Elsewhere" if the rebuild reached this group,
    // which lies beside the panel and not under it.
    other.Owner().AddComponent<engine::ui::VerticalLayoutGroup>().SetPadding({30, 0, 0, 0});
    RectTransform& elsewhere = MakeRect(other.Owner(), "Elsewhere", {0, 0}, {50, 50});
    const glm::vec2 elsewhereAt = elsewhere.AnchoredPosition();

    Rt().Service<engine::ui::UiSystem>().RebuildImmediate(*panel);
    EXPECT_EQ(TopLeftOf(b).x, 60.0f) << "arranged in the same frame";
    EXPECT_EQ(elsewhere.AnchoredPosition(), elsewhereAt) << "outside the subtree";
}

TEST_F(LayoutGroupTest, BadNumbersAreRefused) {
    auto& grid = panel->Owner().AddComponent<engine::ui::GridLayoutGroup>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One bad component refuses the whole value: the cell height stays at 100 and does not become
    // 10.
    grid.SetCellSize({nan, 10});
    grid.SetSpacing({0, std::numeric_limits<float>::infinity()});
    grid.SetPadding({nan, 0, 0, 0});
    EXPECT_EQ(grid.CellSize(), glm::vec2(100, 100));
    EXPECT_EQ(CountLogged(engine::LogType::Error, "must be finite"), 3);
    RectTransform& child = Child("A", {1, 1});
    Step();
    // The pass still yields a finite size, because none of the refused values was stored.
    EXPECT_EQ(child.Size(), glm::vec2(100, 100));
}

}  // namespace

namespace {

TEST_F(LayoutGroupTest, AFittingGroupTakesItsChildrensExtentPlusPadding) {
    struct Case {
        const char* name;
        bool grid;
        glm::vec2 expected;
    };
    // The column adds top padding, two children, the spacing and the bottom padding: 102. The grid
    // holds four cells in two columns, so two rows of 50: 132. The width stays at 400 in both.
    for (const Case& c : {Case{"column", false, {400, 20 + 30 + 5 + 40 + 7}},
                          Case{"grid of two columns", true, {400, 20 + 50 + 5 + 50 + 7}}}) {
        SCOPED_TRACE(c.name);
        RectTransform& list = MakeRect(*canvas, "List", {0, 0}, {400, 10});
        // With the pivot on the upper edge a change of height moves the lower edge only, which the
        // check of the top corner relies on.
        list.SetPivot({0.5f, 1.0f});
        engine::ui::LayoutGroup* group = nullptr;
        if (c.grid) {
            auto& grid = list.Owner().AddComponent<engine::ui::GridLayoutGroup>();
            grid.SetCellSize({50, 50});
            grid.SetSpacing({5, 5});
            grid.SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount, 2);
            group = &grid;
        } else {
            auto& column = list.Owner().AddComponent<engine::ui::VerticalLayoutGroup>();
            column.SetSpacing(5);
            group = &column;
        }
        group->SetPadding({0, 0, 20, 7});
        // Fits the height and leaves the width as it is.
        group->SetFitToContent(false, true);
        const float top = list.WorldCorners()[1].y;
        // Together with "Last" this makes two children for the column and four for the grid.
        for (int i = 0; i < (c.grid ? 3 : 1); ++i) {
            MakeRect(list.Owner(), "Item", {0, 0}, {100, 30});
        }
        MakeRect(list.Owner(), "Last", {0, 0}, {100, 40});
        Step();
        EXPECT_EQ(list.Size(), c.expected);
        EXPECT_EQ(list.WorldCorners()[1].y, top) << "grows downward from its pivot";
    }
}

class RebuildProbe final : public engine::ui::LayoutRebuildListener {
public:
    void OnLayoutRebuilt() override { ++calls; }
    int calls = 0;
};

TEST_F(LayoutGroupTest, ARebuildRegistrationIsForTheNextPassOnly) {
    auto& layout = Rt().Service<engine::ui::UiSystem>();
    RebuildProbe probe;
    RebuildProbe removed;
    layout.RegisterForRebuild(probe);
    // Registering twice must still give one call.
    layout.RegisterForRebuild(probe);
    layout.RegisterForRebuild(removed);
    layout.UnregisterForRebuild(removed);
    EXPECT_FALSE(layout.LayoutPassRan());
    Step();
    // A second frame without a new registration: the count has to stay at 1, so the first pass
    // used the registration up.
    Step();
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(removed.calls, 0);
    EXPECT_TRUE(layout.LayoutPassRan());
}

}  // namespace
