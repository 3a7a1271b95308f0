/*
 * Runs a carousel scroller over integer lists and checks how its content moves: fling, elastic
 * ends, wheel, lock, scrollbar, ScrollTo and the recycling of item views. The scroll view is built
 * first, then activated, then given a carousel whose Init fills it; steps and fed pointer events
 * do the rest. Positions are read from the content's anchored position, where a larger y is
 * further down a vertical list. Expected numbers rest on 60 frames a second and on the item and
 * view sizes of the spec.
 */
#include "gui/carousel/carousel_scroller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/scrollbar.h"
#include "gui/carousel/carousel_horizontal_scroller.h"
#include "gui/carousel/carousel_vertical_scroller.h"
#include "gui/carousel/chat_carousel.h"
#include "tests/gui/scroll_view_fixture.h"

namespace gui_tests {
namespace {

using Vessmark::Gui::ScrollViewSpec;

// A vertical list of 100-unit items in a 500 x 500 view.
ScrollViewSpec VerticalList() {
    // Five rows fill the view exactly. With no spacing set, the rows touch, so n live rows make n
    // * 100 units of content.
    ScrollViewSpec spec;
    spec.viewSize = {500.0f, 500.0f};
    spec.itemSize = {500.0f, 100.0f};
    return spec;
}

class CarouselScrollerTest : public ScrollViewFixture {
protected:
    // A vertical carousel over `count` elements, laid out.
    IntCarousel& VerticalCarousel(int count) {
        Build(VerticalList());
        Activate();
        IntCarousel& carousel = MakeCarousel(2, count);
        carousel.Init(&data, false);
        // This step lays the items out and also uses up the scroller's first step, in which it
        // does not move. Tests that start here see motion from their next frame on.
        Step();
        return carousel;
    }

    // Press, move to `to` in `steps` frames, hold still for `hold` frames, but do not release.
    void DragTo(glm::vec2 from, glm::vec2 to, int steps, int hold = 0) {
        Pointer().FeedPointerDown(from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            Pointer().FeedPointerMove(from + (to - from) * (static_cast<float>(i) / steps));
            Step();
        }
        // Holding still lets the velocity of the drag fade before a release and keeps the pointer
        // down, so an elastic pull stays in place.
        RunFrames(hold);
    }
    void Release(glm::vec2 at) {
        Pointer().FeedPointerUp(at);
        Step();
    }
};

TEST_F(CarouselScrollerTest, AFlingLosesMostOfItsSpeedEachSecondAndThenStops) {
    VerticalCarousel(1000);
    scroller().SetVelocity({0.0f, 1000.0f});
    RunFrames(60);
    // After 60 frames, one second, 0.135 of the speed is left: 1000 * 0.135 = 135.
    EXPECT_NEAR(scroller().Velocity().y, 135.0f, 1.0f);
    // Falling from 1000 to below 1 at that rate takes about 3.5 s, some 210 frames, so the limit
    // of 1200 leaves ample room. The comparison is exact because the speed is set to zero at the
    // end and does not just approach it.
    ASSERT_TRUE(RunUntil([&] { return scroller().Velocity() == glm::vec2(0.0f); }, 1200));
    // The last speed before the snap was below 1 unit per second.
    const float stoppedAt = content().AnchoredPosition().y;
    RunFrames(10);
    EXPECT_EQ(content().AnchoredPosition().y, stoppedAt);
}

TEST_F(CarouselScrollerTest, ADragPastTheEndIsPulledElasticallyAndSpringsBack) {
    VerticalCarousel(20);
    // Down by 100 from the rest position at the top: 100 units past the content's top end.
    const glm::vec2 press = InView({0.5f, 0.5f});
    DragTo(press, press - glm::vec2(0.0f, 100.0f), 5, 30);
    // The pull for 100 units past the end of a 500-unit view: 100 * 0.55 / 500 = 0.11, and 500 *
    // (1 - 1 / 1.11) is about 49.55. The content follows the pointer less and less and can never
    // be pulled a full view length.
    const float expected = 500.0f * (1.0f - 1.0f / (100.0f * 0.55f / 500.0f + 1.0f));
    EXPECT_NEAR(content().AnchoredPosition().y, -expected, 0.01f);
    EXPECT_NEAR(expected, 49.5f, 0.05f);
    Release(press - glm::vec2(0.0f, 100.0f));
    RunFrames(6);  // 0.1 s
    // A tenth of a second after the release, more than half of the pull must be gone.
    EXPECT_GT(content().AnchoredPosition().y, -expected * 0.5f);
    RunFrames(24);
    EXPECT_NEAR(content().AnchoredPosition().y, 0.0f, 0.1f);
}

TEST_F(CarouselScrollerTest, SmallMovesRaiseNoValueChangeUntilTheyAddUp) {
    VerticalCarousel(20);
    int changes = 0;
    // The connection lives as long as this variable, so it has to be kept for the counting to go
    // on.
    auto counting = scroller().ValueChangedEvent.ConnectScoped([&](glm::vec2) { ++changes; });
    const glm::vec2 press = InView({0.5f, 0.5f});
    DragTo(press, press + glm::vec2(0.0f, 20.0f), 1, 10);
    // The drag above raised changes of its own; counting starts once the content rests at the
    // 20-unit offset.
    changes = 0;
    const int created = Created();
    Pointer().FeedPointerMove(press + glm::vec2(0.0f, 20.3f));
    Step();
    EXPECT_EQ(changes, 0);
    // The move is measured from the last reported position, not from the last frame. The first 0.3
    // units stay silent, and the next 0.3 bring the sum to 0.6, which is reported once.
    Pointer().FeedPointerMove(press + glm::vec2(0.0f, 20.6f));
    Step();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Created(), created);
}

TEST_F(CarouselScrollerTest, LockedTakesNoDragOrWheelButASpringStillCompletes) {
    VerticalCarousel(20);
    const glm::vec2 press = InView({0.5f, 0.5f});
    DragTo(press, press - glm::vec2(0.0f, 100.0f), 5, 2);
    // Locked in the middle of a drag that is already past the end. The further 200 units and the
    // release must not move the content, but the spring back to 0 has to finish, or the list would
    // stay stuck beyond its end.
    scroller().Locked = true;
    Pointer().FeedPointerMove(press - glm::vec2(0.0f, 300.0f));
    Step();
    Release(press - glm::vec2(0.0f, 300.0f));
    RunFrames(120);
    EXPECT_NEAR(content().AnchoredPosition().y, 0.0f, 0.01f);

    // Up by 200 is inside the content and would scroll an unlocked list, so a position near 0
    // shows that the drag was refused. The wheel event after it is tested the same way.
    DragTo(press, press + glm::vec2(0.0f, 200.0f), 5);
    Release(press + glm::vec2(0.0f, 200.0f));
    Pointer().FeedScroll(press, {0.0f, -5.0f});
    Step();
    EXPECT_NEAR(content().AnchoredPosition().y, 0.0f, 0.1f);

    scroller().Locked = false;
    Pointer().FeedScroll(press, {0.0f, -5.0f});
    Step();
    // The wheel's sign is reversed: -5 moves the content up by 5 units, further down the list.
    EXPECT_NEAR(content().AnchoredPosition().y, 5.0f, 0.01f);
}

TEST_F(CarouselScrollerTest, AContentSmallerThanTheViewNeverSwapsAndSitsAtAnEnd) {
    IntCarousel& carousel = VerticalCarousel(3);
    int swaps = 0;
    carousel.swapUpdate = [&] { ++swaps; };
    const glm::vec2 press = InView({0.5f, 0.5f});
    DragTo(press, press + glm::vec2(0.0f, 300.0f), 5);
    Release(press + glm::vec2(0.0f, 300.0f));
    RunFrames(60);
    EXPECT_EQ(swaps, 0);
    const float position = scroller().verticalNormalizedPosition();
    // Three rows make 300 units in a 500-unit view. With no distance to scroll there is no
    // position in between, so the value must be one of the ends.
    EXPECT_TRUE(position == 0.0f || position == 1.0f) << position;
}

TEST_F(CarouselScrollerTest, ScrollToOnAnInactiveScrollerCallsNothing) {
    IntCarousel& carousel = VerticalCarousel(20);
    bool called = false;
    scroller().Owner().SetActive(false);
    scroller().ScrollTo(&content(), [&] { called = true; });
    // Active again for a few frames, to show that the refused request was dropped and not kept for
    // later.
    scroller().Owner().SetActive(true);
    RunFrames(3);
    EXPECT_FALSE(called);
    // Active, it scrolls and calls back at the end of the frame.
    carousel.ScrollTo(3, [&] { called = true; });
    Step();
    EXPECT_TRUE(called);
    Step();  // laid out again
    // Item 3's top edge at the view's top, after the swaps that keep the view filled.
    EXPECT_NEAR(ItemCorner(3)->y + 100.0f, kViewCorner.y + 500.0f, 0.01f);
    // Item 3 is at the top of the view while items 1 and 2 stay live above it: the two extra rows
    // the carousel was made with. The seven live rows are 1 to 7.
    EXPECT_EQ(*carousel.GetFirstIndex(), 1);
}

TEST_F(CarouselScrollerTest, ScrollToGivesUpOnSwapsThatMoveNothing) {
    VerticalCarousel(20);
    int asked = 0;
    // Claims a successful swap, since the optional holds a value, but reports a shift of zero. The
    // target never gets nearer, so without a limit ScrollTo would loop within the frame for ever.
    const auto nothingMoved = [&asked]() -> std::optional<glm::vec2> {
        ++asked;
        return glm::vec2(0.0f);
    };
    scroller().SetSwapHandlers(nothingMoved, nothingMoved);
    bool called = false;
    scroller().ScrollTo(ItemRect(6), [&] { called = true; });
    Step();
    EXPECT_TRUE(called);
    // The limit covers both directions together, as the two handlers share this counter. The
    // callback still comes after giving up, so a caller waiting for it is not left hanging.
    EXPECT_EQ(asked, Scroller::kMaxScrollToSwaps);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "ScrollTo stopped after 10000 swaps"), 1);
}

TEST_F(CarouselScrollerTest, AScrollbarFollowsTheContentAndMovesIt) {
    Build(VerticalList());
    engine::SceneObject& barObject = scroller().Owner().Parent()->CreateChild("Bar");
    barObject.ReplaceTransform<engine::ui::RectTransform>();
    auto& bar = barObject.AddComponent<engine::ui::Scrollbar>();
    // The cast is valid because the spec from VerticalList builds a vertical scroller; another
    // kind would need its own type here.
    static_cast<Vessmark::Gui::Scrolling::CarouselVerticalScroller&>(scroller())
        .SetVerticalScrollbar(&bar);
    Activate();
    // Five rows fill the 500-unit view, two extra: 700 units of content.
    IntCarousel& carousel = MakeCarousel(2, 10);
    carousel.Init(&data, false);
    RunFrames(2);
    EXPECT_EQ(carousel.LiveItemCount(), 7);
    EXPECT_EQ(content().Size().y, 700.0f);
    EXPECT_NEAR(bar.Size(), 500.0f / 700.0f, 1e-4f);
    EXPECT_NEAR(bar.Value(), scroller().verticalNormalizedPosition(), 1e-4f);
    bar.SetValue(0.0f);  // the bottom end, in this scroller's terms
    EXPECT_NEAR(scroller().verticalNormalizedPosition(), 0.0f, 1e-4f);
    // The bottom end is the content's length less the view's: 700 - 500 = 200.
    EXPECT_NEAR(content().AnchoredPosition().y, 200.0f, 0.01f);
}

TEST_F(CarouselScrollerTest, TheFirstStepAfterCreationDoesNothing) {
    Build(VerticalList());
    // Set up by hand, since VerticalCarousel would already take the first step that is tested
    // here.
    Scroller& made = Activate();
    MakeCarousel(2, 20).Init(&data, false);
    made.SetVelocity({0.0f, 600.0f});
    Step();
    EXPECT_EQ(content().AnchoredPosition().y, 0.0f);
    Step();
    EXPECT_GT(content().AnchoredPosition().y, 0.0f);
}

TEST_F(CarouselScrollerTest, TheRubberPullOfAViewWithoutSizeIsZero) {
    // The view's size is a divisor in the pull, so a size of zero or below has to be answered
    // before the division.
    EXPECT_EQ(Scroller::RubberDelta(100.0f, 0.0f), 0.0f);
    EXPECT_EQ(Scroller::RubberDelta(100.0f, -5.0f), 0.0f);
    // The sign of the overshoot is kept: the same 49.55 as for a positive 100, but negative.
    EXPECT_NEAR(Scroller::RubberDelta(-100.0f, 500.0f), -49.55f, 0.01f);
}

TEST_F(CarouselScrollerTest, ADragStepOfNoTimeLeavesTheVelocityFinite) {
    VerticalCarousel(20);
    const glm::vec2 press = InView({0.5f, 0.5f});
    DragTo(press, press + glm::vec2(0.0f, 50.0f), 2);
    Pointer().FeedPointerMove(press + glm::vec2(0.0f, 80.0f));
    // The pointer moved while no time passed. A velocity taken as distance over frame time would
    // divide 30 units by 0.
    Step(0.0f);
    EXPECT_TRUE(std::isfinite(scroller().Velocity().y));
}

// Each kind, dragged across many items: the swaps recycle views under the pointer without any
// visible jump, so the item first pressed follows the pointer exactly until it leaves. The
// movement is unrestricted: an elastic edge pulls the content back by its rubber delta in the
// frame an end comes into the view, before the swap that follows.
struct KindCase {
    const char* name;
    ScrollViewSpec::Kind kind;
    bool reversed;
    // The pointer's movement per frame, in the direction that brings later items into view: up for
    // the vertical list, left for the horizontal one, down for the chat.
    glm::vec2 dragStep;
};

TEST_F(CarouselScrollerTest, EachKindSwapsDuringADragWithoutAJump) {
    const std::vector<KindCase> cases = {
        {"vertical", ScrollViewSpec::Kind::Vertical, false, {0.0f, 20.0f}},
        {"horizontal", ScrollViewSpec::Kind::Horizontal, false, {-20.0f, 0.0f}},
        {"chat", ScrollViewSpec::Kind::Chat, true, {0.0f, -20.0f}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollViewSpec spec = VerticalList();
        spec.kind = c.kind;
        if (c.kind == ScrollViewSpec::Kind::Horizontal) {
            // The 100 units must lie along the scrolling axis, so width and height change places.
            spec.itemSize = {100.0f, 500.0f};
        }
        spec.spacing = {10.0f, 10.0f};
        Build(spec);
        scroller().SetMovement(Scroller::MovementType::Unrestricted);
        Activate();
        IntCarousel& carousel = MakeCarousel<Vessmark::Gui::ChatCarousel<int>>(1, 200);
        carousel.Init(&data, c.reversed);
        Step();
        const int created = Created();
        int swaps = 0;
        carousel.swapUpdate = [&] { ++swaps; };

        const glm::vec2 press = InView({0.5f, 0.5f});
        Pointer().FeedPointerDown(press);
        Step();
        const int first = *carousel.GetFirstIndex();
        // Two past the first item, so the items before it are recycled while it is still live and
        // a jump caused by those swaps would show on it.
        const int watched = first + 2;
        std::optional<glm::vec2> start = ItemCorner(watched);
        ASSERT_TRUE(start.has_value());
        glm::vec2 pointer = press;
        for (int frame = 1; frame <= 20; ++frame) {
            pointer += c.dragStep;
            Pointer().FeedPointerMove(pointer);
            Step();
            const std::optional<glm::vec2> now = ItemCorner(watched);
            if (!now) {
                break;  // recycled once it left the view
            }
            // Compared with the start of the drag and not with the previous frame, so small slips
            // at each swap would add up and be seen.
            EXPECT_NEAR(now->x - start->x, pointer.x - press.x, 0.01f) << "frame " << frame;
            EXPECT_NEAR(now->y - start->y, pointer.y - press.y, 0.01f) << "frame " << frame;
        }
        for (int frame = 0; frame < 40; ++frame) {
            pointer += c.dragStep;
            Pointer().FeedPointerMove(pointer);
            Step();
        }
        Release(pointer);
        // In all 60 frames the pointer covers 1200 units, and an item with its gap takes 110, so
        // more than ten items pass. That leaves room above the 5 asked for.
        EXPECT_GT(swaps, 5);
        EXPECT_GT(*carousel.GetFirstIndex(), first + 5);
        EXPECT_EQ(Created(), created) << "swaps made views";
        Rt().Destroy(*scroller().Owner().Parent());
        // The old view has to be gone before the next kind is built in its place; this step lets
        // the destruction take effect.
        Step();
    }
}

}  // namespace
}  // namespace gui_tests
