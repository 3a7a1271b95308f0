/*
 * Plays out drags on a five-cell grid and checks the cells, the item views, the player data and
 * the saved text afterwards. A test stores a cell list, shows the screen so the list is restored,
 * then feeds pointer input either through DragBetween or frame by frame when it has to look at the
 * middle of a drag. The outcomes covered are move, merge and return, along with highlighting,
 * canvas scaling, repeated showing and the lock after the fight starts.
 */
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "tests/gameplay/grid_fixture.h"

namespace gameplay_test {
namespace {

using ::testing::ElementsAre;

class DragDropTest : public GridFixture {
protected:
    // The cells are stored before the screen is shown, because showing is what restores them into
    // the grid.
    void ShowWith(const std::string& cells) {
        gridWorld->StoreGrid(cells);
        Show();
    }
    // The item views alive under a cell's container.
    std::size_t ViewsIn(int id) {
        // A destroyed view can still be listed as a child, so children are counted by IsAlive()
        // and not by the length of the list.
        std::size_t count = 0;
        for (engine::SceneObject* child : Cell(id).container->Owner().Children()) {
            count += child->IsAlive() ? 1 : 0;
        }
        return count;
    }
    // Counts drop handlers through their log line, so a handler subscribed twice shows up as 2 for
    // a single drop.
    int DropHandlings() {
        return CountLogged(engine::LogType::Log,
                           "<b><color=#b5f719>[CSMerge]</color></b> OnDrop++++");
    }
};

TEST_F(DragDropTest, EqualItemsMergeWhenTheDropArrivesBeforeTheDragEnd) {
    ShowWith(R"({"id":0,"lvl":1,"type":0},{"id":2,"lvl":1,"type":0})");
    std::vector<std::string> order;
    // Both handlers append to one list, which turns the order of the two events into something the
    // test can compare.
    Cell(2).OnDrop.Subscribe([&](const auto&) { order.push_back("drop on 2"); });
    Cell(0).EndDrag.Subscribe([&](auto) { order.push_back("end of 0"); });

    DragBetween(CellCentre(0), CellCentre(2));
    EXPECT_THAT(order, ElementsAre("drop on 2", "end of 0"));
    // Two level 1 items give one of level 2 in the target. The source cell falls back to level 0
    // and type none, and its record disappears from the data and from the saved text.
    EXPECT_EQ(Cell(2).Level.Value(), 2);
    EXPECT_EQ(Cell(2).item->levelText->GetText(), "2");
    EXPECT_EQ(Cell(0).Level.Value(), 0);
    EXPECT_EQ(Cell(0).type, EWeaponType::none);
    EXPECT_TRUE(level->HasFreeCells.Value());
    EXPECT_THAT(data->CellData, ElementsAre(CellData{2, 2, EWeaponType::melee}));
    EXPECT_EQ(
        Saved(),
        R"({"priceId":0,"genPriceId":0,"chemPriceId":0,"cellData":[{"id":2,"lvl":2,"type":0}]})");
    // The data is already right in the frame of the drop; the view counts are read one frame
    // later, when the dragged view has gone from the drag container.
    Step();
    EXPECT_EQ(grid->dragDropContainer->Owner().ChildCount(), 0u) << "the dragged view is gone";
    EXPECT_EQ(ViewsIn(0), 0u);
    EXPECT_EQ(ViewsIn(2), 1u);
    EXPECT_FALSE(grid->CurItem);
    EXPECT_EQ(merge->CellFrom(), nullptr);
}

// The merged item pops: at 60 frames a second it is first drawn a third smaller (half size, one
// frame into its growth), then grows past its size and settles back within about a quarter
// second, visibly for several frames.
TEST_F(DragDropTest, TheMergedItemPopsVisiblyAtSixtyFramesASecond) {
    ShowWith(R"({"id":0,"lvl":1,"type":0},{"id":2,"lvl":1,"type":0})");
    DragBetween(CellCentre(0), CellCentre(2));
    ASSERT_EQ(Cell(2).Level.Value(), 2);
    std::vector<float> scales;
    for (int frame = 0; frame < 24; ++frame) {
        // The scale is read before the step, so the first sample is what the merge's own frame
        // left. The 24th sample comes after 23 steps, about 0.38 s later, which is why the last
        // one can stand for the settled size.
        scales.push_back(Cell(2).item->tr->LocalScale().x);
        Step(1.0f / 60.0f);
    }
    // The merge's frame has already drawn it small.
    EXPECT_LT(scales.front(), 0.7f);
    const float largest = *std::max_element(scales.begin(), scales.end());
    EXPECT_GT(largest, 1.02f) << "overshoots";
    // Counts samples below nine tenths of full size; at 60 frames a second, three of them are
    // about 0.05 s of visible shrinking.
    int small = 0;
    for (float scale : scales) {
        small += scale < 0.9f ? 1 : 0;
    }
    EXPECT_GE(small, 3) << "the punch lasts long enough to be seen";
    EXPECT_NEAR(scales.back(), 1.0f, 1e-3f) << "and is over within 0.4 s";
}

TEST_F(DragDropTest, MergeRuleOutcomesThroughTheGrid) {
    struct Case {
        const char* what;
        const char* cells;
        int from;
        int to;
        std::vector<CellData> expected;
    };
    // Each row holds the stored cells, the drag and the records expected afterwards. In the last
    // row two range items of level 2 meet, so cell 0 ends at 3, which is kMaxLevel and is
    // displayed as "max", while cell 4 loses its record.
    const Case cases[] = {
        {"move onto an empty cell",
         R"({"id":0,"lvl":2,"type":1})",
         0,
         3,
         {{3, 2, EWeaponType::range}}},
        {"different type returns",
         R"({"id":0,"lvl":1,"type":0},{"id":1,"lvl":1,"type":1})",
         0,
         1,
         {{0, 1, EWeaponType::melee}, {1, 1, EWeaponType::range}}},
        {"different level returns",
         R"({"id":0,"lvl":1,"type":0},{"id":1,"lvl":2,"type":0})",
         0,
         1,
         {{0, 1, EWeaponType::melee}, {1, 2, EWeaponType::melee}}},
        {"its own cell returns",
         R"({"id":0,"lvl":1,"type":0})",
         0,
         0,
         {{0, 1, EWeaponType::melee}}},
        {"both at the maximum return",
         R"({"id":0,"lvl":3,"type":0},{"id":1,"lvl":3,"type":0})",
         0,
         1,
         {{0, 3, EWeaponType::melee}, {1, 3, EWeaponType::melee}}},
        {"one below the maximum merges into max",
         R"({"id":0,"lvl":2,"type":1},{"id":4,"lvl":2,"type":1})",
         4,
         0,
         {{0, 3, EWeaponType::range}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowWith(c.cells);
        // Taken after showing and before the drag, so a later difference can come only from the
        // drag itself.
        const std::string savedBefore = Saved();
        DragBetween(CellCentre(c.from), CellCentre(c.to));
        Step();
        EXPECT_EQ(data->CellData, c.expected);
        for (const CellData& record : c.expected) {
            // This has to be an assertion that stops the test, because the lines below dereference
            // the item.
            ASSERT_TRUE(Cell(record.id).item);
            EXPECT_EQ(ViewsIn(record.id), 1u);
            EXPECT_EQ(Cell(record.id).item->levelText->GetText(),
                      record.lvl == kMaxLevel ? "max" : std::to_string(record.lvl));
        }
        // Picks out the rows that return the item: either both records survive or the drag ends
        // where it began. The move and the merge leave one record and have different ends, so they
        // skip the check.
        if (c.expected.size() == 2 || c.from == c.to) {
            EXPECT_EQ(Saved(), savedBefore) << "a return saves nothing";
        }
        EXPECT_EQ(merge->CellFrom(), nullptr);
        // The screen is reused; its cells keep what they held, so the next case starts empty.
        Hide();
        for (const engine::Ref<CCell>& cell : grid->cells) {
            cell->type = EWeaponType::none;
            cell->Level = 0;
        }
    }
}

TEST_F(DragDropTest, AReleaseOutsideEveryCellReturnsTheView) {
    ShowWith(R"({"id":1,"lvl":1,"type":0})");
    // The raw pointer is kept so the checks can tell that this same view went back under its
    // container, and not a newly built one.
    CItem* view = Cell(1).item.Get();
    DragBetween(CellCentre(1), {540, 1500});
    EXPECT_EQ(view->Owner().Parent(), &Cell(1).container->Owner());
    EXPECT_EQ(view->tr->AnchoredPosition(), Cell(1).container->AnchoredPosition());
    EXPECT_EQ(Cell(1).Level.Value(), 1);
    EXPECT_TRUE(view->IsAlive());
}

TEST_F(DragDropTest, DuringADragTheViewsLetTheRayCastThroughAndAreHighlighted) {
    // Cells 0 and 1 match in type and level, while cell 2 has another level. Dragging item 0 must
    // therefore highlight cell 1 and leave cell 2 plain.
    ShowWith(R"({"id":0,"lvl":1,"type":0},{"id":1,"lvl":1,"type":0},{"id":2,"lvl":2,"type":0})");
    CItem* dragged = Cell(0).item.Get();
    Pointer().FeedPointerDown(CellCentre(0));
    Step();
    // The press and the move get a frame each, and the release is held back, so the state in the
    // middle of the drag can be examined.
    Pointer().FeedPointerMove(CellCentre(0) + glm::vec2{40, 0});
    Step();
    EXPECT_EQ(grid->CurItem.Get(), dragged);
    EXPECT_EQ(dragged->Owner().Parent(), &grid->dragDropContainer->Owner());
    // Raycasts must pass through all three views, the dragged one and those that cannot merge
    // included; a view that blocked them would hide the cell beneath it from the drop.
    for (int id : {0, 1, 2}) {
        EXPECT_FALSE(Cell(id).item->canvasGroup->BlocksRaycasts()) << id;
    }
    EXPECT_TRUE(Cell(1).highlightRenderer->ActiveSelf());
    EXPECT_FALSE(Cell(2).highlightRenderer->ActiveSelf());
    // Releasing ends the drag, which must restore raycast blocking and remove the highlight.
    Pointer().FeedPointerUp(CellCentre(0) + glm::vec2{40, 0});
    Step();
    EXPECT_TRUE(Cell(1).item->canvasGroup->BlocksRaycasts());
    EXPECT_FALSE(Cell(1).highlightRenderer->ActiveSelf());
}

TEST_F(DragDropTest, AtScaleFactorTwoTheViewMovesHalfThePointerDistance) {
    auto& scaler = screen->AddComponent<engine::ui::CanvasScaler>();
    scaler.SetScaleFactor(2.0f);
    ShowWith(R"({"id":0,"lvl":1,"type":0})");
    CItem* view = Cell(0).item.Get();
    // With a scale factor of 2, a point in canvas units lies at twice its coordinates on the
    // screen, where the pointer is fed.
    const glm::vec2 press = CellCentre(0) * 2.0f;
    Pointer().FeedPointerDown(press);
    Step();
    Pointer().FeedPointerMove(press + glm::vec2{20, 0});
    Step();
    // The first move of 20 pixels starts the drag, and the reference position is read after it, so
    // whatever happens to the view at the start does not enter the measurement.
    const glm::vec2 start = view->tr->AnchoredPosition();
    Pointer().FeedPointerMove(press + glm::vec2{120, 60});
    Step();
    const glm::vec2 moved = view->tr->AnchoredPosition() - start;
    // The pointer goes from an offset of (20, 0) to (120, 60), which is (100, 60) in pixels and
    // (50, 30) in canvas units at scale 2.
    EXPECT_FLOAT_EQ(moved.x, 50.0f);
    EXPECT_FLOAT_EQ(moved.y, 30.0f);
    Pointer().FeedPointerUp(press + glm::vec2{120, 60});
    Step();
}

TEST_F(DragDropTest, ShowingAgainAfterAClosingWithoutFightHandlesEachDropOnce) {
    ShowWith(R"({"id":0,"lvl":1,"type":0})");
    Hide();
    Show();
    // Clears the log after both showings so that DropHandlings() counts this drag alone. If hiding
    // left the old subscriptions in place, the second showing would add to them and the count
    // would exceed 1.
    ClearLogged();
    DragBetween(CellCentre(0), CellCentre(3));
    Step();
    EXPECT_EQ(DropHandlings(), 1);
    EXPECT_EQ(Cell(3).Level.Value(), 1);
    EXPECT_EQ(ViewsIn(0), 0u) << "no ghost view in the emptied cell";
    EXPECT_EQ(ViewsIn(3), 1u);
    EXPECT_THAT(data->CellData, ElementsAre(CellData{3, 1, EWeaponType::melee}));
}

TEST_F(DragDropTest, AfterFightADragChangesNothing) {
    ShowWith(R"({"id":0,"lvl":1,"type":0},{"id":1,"lvl":1,"type":0})");
    // The two items are equal and would merge into level 2 before the fight, so unchanged levels
    // show that the button has stopped dragging.
    game->FightButtonClicked.Execute();
    CItem* view = Cell(0).item.Get();
    DragBetween(CellCentre(0), CellCentre(1));
    Step();
    EXPECT_EQ(Cell(1).Level.Value(), 1);
    EXPECT_EQ(Cell(0).Level.Value(), 1);
    EXPECT_EQ(view->Owner().Parent(), &Cell(0).container->Owner());
}

TEST_F(DragDropTest, ATapProducesNoDrag) {
    ShowWith(R"({"id":0,"lvl":1,"type":0})");
    int starts = 0;
    // A tap presses and releases at one point, so there is no movement that could begin a drag.
    Cell(0).BeginDrag.Subscribe([&](auto) { ++starts; });
    Tap(CellCentre(0));
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(grid->CurItem);
}

}  // namespace
}  // namespace gameplay_test
