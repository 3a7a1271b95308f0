/*
 * Drives the carousels over a scroll view built by the fixture and checks which data elements have
 * live views. A case builds and activates the view, makes a carousel and calls Init, which creates
 * the first views; swaps, scrolls and chat inserts then move that window of live elements along
 * the data. LiveData gives the window in order and Created counts the views made, so together they
 * tell a recycled view from a new one. The carousel works on the fixture's own vector, so a change
 * made on either side is seen by both. The row arithmetic is tested apart, without a scene.
 */
#include "gui/carousel/carousel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "gui/carousel/carousel_layout.h"
#include "gui/carousel/chat_carousel.h"
#include "tests/gui/scroll_view_fixture.h"

namespace gui_tests {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using Vessmark::Gui::ChatCarousel;
using Vessmark::Gui::ScrollViewSpec;

// A column of 300-unit items with spacing 10 in a 1000-unit view.
ScrollViewSpec TallColumn() {
    // An item is as wide as the view, so one item makes a row. Four items span 4 * 300 + 3 * 10 =
    // 1230 units and three just 920, so it takes four to cover the 1000 units.
    ScrollViewSpec spec;
    spec.viewSize = {500.0f, 1000.0f};
    spec.itemSize = {500.0f, 300.0f};
    spec.spacing = {10.0f, 10.0f};
    return spec;
}

class CarouselTest : public ScrollViewFixture {
protected:
    // Activates the view before the carousel is made over it. `count` is the number of data
    // elements and `extraRows` the rows wanted beyond those that fill the view; the caller still
    // has to call Init to bind the data.
    template <class CarouselType = IntCarousel>
    CarouselType& Column(int count, int extraRows = 2) {
        Build(TallColumn());
        Activate();
        return MakeCarousel<CarouselType>(extraRows, count);
    }
};

TEST_F(CarouselTest, BuildingFillsTheViewThenAddsTheExtraRows) {
    struct Case {
        const char* name;
        int count;
        // With no start given, the build begins at element 0.
        std::optional<int> start;
        std::vector<int> live;
    };
    // Starting at 8 of 10, elements 8 and 9 cannot make up the six views wanted, so the build goes
    // back from 7 to 4, and the live list still reads in data order.
    const std::vector<Case> cases = {
        {"20 from the start: 4 fill 1000 units, 2 extras", 20, std::nullopt, {0, 1, 2, 3, 4, 5}},
        {"3 elements: all of them", 3, 0, {0, 1, 2}},
        {"10 from 8: to the end, then backward", 10, 8, {4, 5, 6, 7, 8, 9}},
        {"a single element", 1, std::nullopt, {0}},
    };
    // A negative extra count builds no extras rather than a view for every element.
    {
        IntCarousel& carousel = Column(20, -1);
        carousel.Init(&data, false);
        EXPECT_THAT(carousel.LiveData(), ElementsAre(0, 1, 2, 3));
        // Column makes a whole new scroll view, so the old one is cleared and destroyed from its
        // parent down, and a frame passes, before the next build.
        carousel.Clear();
        Rt().Destroy(*scroller().Owner().Parent());
        Step();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntCarousel& carousel = Column(c.count);
        carousel.Init(&data, false, nullptr, c.start);
        EXPECT_THAT(carousel.LiveData(), ElementsAreArray(c.live));
        // Compared with this case's views alone, so the count has to begin anew with each Column
        // call.
        EXPECT_EQ(Created(), static_cast<int>(c.live.size()));
        carousel.Clear();
        Rt().Destroy(*scroller().Owner().Parent());
        Step();
    }
}

TEST_F(CarouselTest, SwapsAtTheEndsReportNoSizeAndRaiseTheirEvents) {
    // Three elements are fewer than the six views wanted, so all are live and nothing is left to
    // bring in at either end.
    IntCarousel& carousel = Column(3);
    carousel.Init(&data, false);
    std::vector<std::string> events;
    carousel.swapUpdate = [&] { events.push_back("update"); };
    carousel.swapEnd = [&] { events.push_back("end"); };
    // Both directions raise swapUpdate even though nothing moves; swapEnd follows it for the
    // forward swap alone.
    EXPECT_FALSE(carousel.SwapForward().has_value());
    EXPECT_THAT(events, ElementsAre("update", "end"));
    events.clear();
    EXPECT_FALSE(carousel.SwapBackward().has_value());
    EXPECT_THAT(events, ElementsAre("update"));
}

TEST_F(CarouselTest, SwapsRecycleViewsBothWaysAndReportTheirSizePlusSpacing) {
    IntCarousel& carousel = Column(20);
    carousel.Init(&data, false);
    const std::optional<glm::vec2> forward = carousel.SwapForward();
    ASSERT_TRUE(forward.has_value());
    // The item's 500 x 300 plus the spacing of 10 on both axes.
    EXPECT_EQ(*forward, glm::vec2(510.0f, 310.0f));
    EXPECT_THAT(carousel.LiveData(), ElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_TRUE(carousel.SwapBackward().has_value());
    EXPECT_THAT(carousel.LiveData(), ElementsAre(0, 1, 2, 3, 4, 5));
    // Still the six views of the first build: the view that leaves one end is used again for the
    // element that enters at the other.
    EXPECT_EQ(Created(), 6);
    // The sibling order follows the data order.
    EXPECT_EQ(
        content().Owner().Child(0).GetComponent<Vessmark::Gui::TextCarouselItem>()->LabelText(),
        "Item 0");
}

TEST_F(CarouselTest, IndicesWrapAroundTheData) {
    IntCarousel& carousel = Column(5);
    carousel.Init(&data, false);
    struct Case {
        int index;
        int expected;
    };
    // An index below zero counts back from the end: -6 over five elements goes round once to -1
    // and lands on 4. 5 is one past the end and lands on 0.
    for (const Case& c : {Case{0, 0}, Case{-1, 4}, Case{7, 2}, Case{-6, 4}, Case{5, 0}}) {
        EXPECT_EQ(carousel.GetIndex(c.index), c.expected) << c.index;
    }
    // With no element to wrap onto, the index becomes -1 and the other calls return nothing, even
    // though Init ran with data.
    data.clear();
    EXPECT_EQ(carousel.GetIndex(3), -1);
    EXPECT_FALSE(carousel.GetFirstIndex().has_value());
    EXPECT_FALSE(carousel.SwapForward().has_value());
    EXPECT_FALSE(carousel.SwapBackward().has_value());
}

TEST(CarouselLayoutTest, AFlexibleGridFitsTheSmallestRowThatReachesTheView) {
    struct Case {
        float cell;
        float spacing;
        float view;
        int expected;
    };
    // The count is the smallest for which one more cell reaches the view: five cells of 100 reach
    // both 450 and 500, and five with spacing 10 take exactly 540, so all three give 4. The result
    // is at least 1, also when cell plus spacing is zero or negative, and stops at 1000000 for a
    // huge view.
    for (const Case& c : {Case{100, 0, 450, 4}, Case{100, 0, 500, 4}, Case{100, 0, 50, 1},
                          Case{100, 10, 540, 4}, Case{0, 0, 500, 1}, Case{100, -100, 500, 1},
                          Case{100, -150, 500, 1}, Case{1, 0, 1e12f, 1000000}}) {
        EXPECT_EQ(Vessmark::Gui::FlexibleRowMultiplier(c.cell, c.spacing, c.view), c.expected)
            << c.cell << " " << c.spacing << " " << c.view;
    }
}

TEST_F(CarouselTest, AGridSwapsAWholeRow) {
    ScrollViewSpec spec = TallColumn();
    spec.layout = ScrollViewSpec::Layout::Grid;
    spec.itemSize = {100.0f, 300.0f};
    spec.viewSize = {450.0f, 1000.0f};
    Build(spec);
    Activate();
    IntCarousel& carousel = MakeCarousel(1, 40);
    EXPECT_EQ(carousel.RowMultiplier(), 4);
    carousel.Init(&data, false);
    // Four rows fill the view, one extra row.
    EXPECT_EQ(carousel.LiveItemCount(), 20);
    // The row 0 to 3 leaves at the front and 20 to 23 enters at the back, so a swap moves four
    // elements and keeps the live count at 20.
    ASSERT_TRUE(carousel.SwapForward().has_value());
    EXPECT_EQ(carousel.LiveData().front(), 4);
    EXPECT_EQ(carousel.LiveData().back(), 23);
}

TEST_F(CarouselTest, ScrollToRebuildsAroundAnElementOutsideTheLiveItems) {
    IntCarousel& carousel = Column(50);
    carousel.Init(&data, false);
    bool called = false;
    // Element 30 is far from the live 0 to 5, so the views are rebuilt with it in front. 99 is not
    // among the 50 elements and gives a null rect.
    engine::ui::RectTransform* rect = carousel.ScrollTo(30, [&] { called = true; });
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(carousel.LiveData().front(), 30);
    EXPECT_EQ(carousel.ScrollTo(99), nullptr);
    // The callback is expected by the end of this frame; a caller cannot count on it having run
    // when ScrollTo returns.
    Step();
    EXPECT_TRUE(called);
    // Cleared views went back to the pool and were reused.
    EXPECT_EQ(Created(), 12);
}

TEST_F(CarouselTest, ReplacingAndUpdatingReachTheItemShowingTheElement) {
    IntCarousel& carousel = Column(20);
    carousel.Init(&data, false);
    // Writes the new value into the data and refreshes the view that shows it, so the live list
    // changes in place.
    carousel.ReplaceData(2, 200);
    EXPECT_EQ(data[2], 200);
    EXPECT_THAT(carousel.LiveData(), ElementsAre(0, 1, 200, 3, 4, 5));
    carousel.ReplaceData(77, 78);  // nowhere
    carousel.UpdateItem(3);
    carousel.UpdateCurrentItems();
    EXPECT_THAT(carousel.LiveData(), ElementsAre(0, 1, 200, 3, 4, 5));
}

TEST_F(CarouselTest, NullOrEmptyDataBuildsNothingAndADragOverItDoesNothing) {
    IntCarousel& carousel = Column(0);
    carousel.Init(nullptr, false);
    EXPECT_EQ(carousel.LiveItemCount(), 0);
    carousel.Init(&data, false);
    EXPECT_EQ(carousel.LiveItemCount(), 0);
    // A drag is what makes the scroller ask for swaps; with no data it must not lead to a single
    // view.
    DragPointer(InView({0.5f, 0.5f}), InView({0.5f, 0.9f}), 6);
    RunFrames(10);
    EXPECT_EQ(Created(), 0);
    EXPECT_FALSE(carousel.GetFirstIndex().has_value());
    // Data that arrives without live items gives no swap either way.
    data = {1, 2, 3};
    EXPECT_FALSE(carousel.SwapForward().has_value());
    EXPECT_FALSE(carousel.SwapBackward().has_value());
    // Init is not called on this one, so swapping and skipping have to cope with having no data at
    // all.
    ChatCarousel<int> chat(scroller(), Factory(), nullptr, std::nullopt, 1);
    EXPECT_FALSE(chat.SwapBackward().has_value());
    chat.SkipItem();
    EXPECT_EQ(Created(), 0);
}

TEST_F(CarouselTest, AChatInsertOnAShortLogRebuildsWithTheNewMessageInFront) {
    auto& chat = Column<ChatCarousel<int>>(2);
    chat.Init(&data, false);
    EXPECT_THAT(chat.LiveData(), ElementsAre(0, 1));
    // Two messages leave room in the view, so the live list grows to three instead of dropping
    // one.
    chat.InsertNewMessage(100);
    EXPECT_THAT(data, ElementsAre(100, 0, 1));
    EXPECT_THAT(chat.LiveData(), ElementsAre(100, 0, 1));
    EXPECT_EQ(chat.GetFirstVisibleElement(), 100);
}

TEST_F(CarouselTest, AChatInsertOnALongLogShiftsTheShownMessagesOnlyAtTheFront) {
    auto& chat = Column<ChatCarousel<int>>(30);
    chat.Init(&data, false);
    // The window 0 to 5 moves one step toward the new message: 100 enters at the front and 5 drops
    // out at the back.
    chat.InsertNewMessage(100);
    EXPECT_THAT(chat.LiveData(), ElementsAre(100, 0, 1, 2, 3, 4));
    // A message equal to the first shown one finds it at the front of the data: there is no
    // predecessor to show, and nothing changes.
    chat.InsertNewMessage(100);
    EXPECT_THAT(chat.LiveData(), ElementsAre(100, 0, 1, 2, 3, 4));
    chat.UpdateData(4, 104);
    EXPECT_EQ(chat.LiveData().back(), 104);
    // Scrolled away from the front, the reader's messages stay where they are.
    chat.SwapForward();
    const std::vector<int> shown = chat.LiveData();
    chat.InsertNewMessage(101);
    EXPECT_EQ(data.front(), 101);
    EXPECT_EQ(chat.LiveData(), shown);
}

TEST_F(CarouselTest, ACarouselGoneBeforeItsScrollerLeavesNoHandlerBehind) {
    Column(0);
    std::vector<int> shortData(50);
    {
        // Shares the scroller but lives just for this block; shortData is declared outside it, so
        // the data outlives the carousel.
        Vessmark::Gui::Carousel<int> shortLived(scroller(), Factory(), nullptr, std::nullopt, 1);
        shortLived.Init(&shortData, false);
    }
    // The views it built stay; dragging them asks no swap of the carousel that went.
    DragPointer(InView({0.5f, 0.2f}), InView({0.5f, 0.9f}), 10);
    RunFrames(30);
    // Four views fill the column and one is extra, all built by Init. A handler still connected
    // would call into the destroyed carousel during the drag.
    EXPECT_EQ(Created(), 5);
}

}  // namespace
}  // namespace gui_tests
