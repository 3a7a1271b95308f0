#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "gui/carousel/carousel.h"
#include "gui/carousel/scroll_view_builder.h"
#include "tests/engine/render/render_test_support.h"

namespace {

using testing_support::Pixels;

// The scroll-view template on screen: 100-unit rows with 10-unit gaps in a masked 340 x 600
// view, as a carousel over 1,000 entries, dragged through the event system.
class CarouselRenderingTest : public testing_support::RenderFixture {
protected:
    static constexpr glm::ivec3 kItem{217, 224, 242};
    static constexpr glm::ivec3 kView{51, 56, 77};

    void Build() {
        engine::SceneObject& canvas = MakeCanvas("Canvas");
        Vessmark::Gui::ScrollViewSpec spec;
        spec.position = {100.0f, 100.0f};
        spec.viewSize = {340.0f, 600.0f};
        spec.itemSize = {340.0f, 100.0f};
        spec.spacing = {10.0f, 10.0f};
        view = Vessmark::Gui::BuildScrollView(canvas, spec);
        view.view->SetActive(true);
        factory = std::make_unique<Vessmark::Gui::PooledTextItemFactory>(*view.itemTemplate);
        for (int i = 0; i < 1000; ++i) {
            data.push_back(i);
        }
        carousel = std::make_unique<Vessmark::Gui::Carousel<int>>(*view.scroller, *factory, nullptr,
                                                                  std::nullopt, 1);
        carousel->Init(&data, false);
    }

    // Item rows from the view's top edge (y 700): a row covers 100 units, then a 10-unit gap.
    static bool RowAt(const Pixels& pixels, int y) {
        const glm::ivec4 pixel = pixels.AtScreenPoint(120, y);
        return std::abs(pixel.r - kItem.r) <= 3 && std::abs(pixel.b - kItem.b) <= 3;
    }

    Vessmark::Gui::ScrollView view;
    std::unique_ptr<Vessmark::Gui::PooledTextItemFactory> factory;
    std::vector<int> data;
    std::unique_ptr<Vessmark::Gui::Carousel<int>> carousel;
};

TEST_F(CarouselRenderingTest, RowsScrollUnderTheMaskAndRecycledViewsFillTheGap) {
    SKIP_WITHOUT_GL();
    Build();
    Pixels before = DrawAndRead();
    EXPECT_TRUE(RowAt(before, 650));   // row 0
    EXPECT_FALSE(RowAt(before, 595));  // the gap below it
    ExpectColor(before.AtScreenPoint(120, 595), kView);
    // Outside the view: the mask clips the rows below it.
    EXPECT_FALSE(RowAt(before, 90));

    // Up by 275 units, in frames, then held until the drag's velocity has gone.
    Pointer().FeedPointerDown({300, 300});
    Step();
    for (int i = 1; i <= 11; ++i) {
        Pointer().FeedPointerMove({300, 300 + 25.0f * i});
        Step();
    }
    RunFrames(30);
    Pointer().FeedPointerUp({300, 575});
    const std::filesystem::path shot =
        std::filesystem::temp_directory_path() / "carousel-dragged.png";
    System().RequestScreenshot(shot);
    Pixels after = DrawAndRead();
    // The rows moved up with the pointer (less the elastic pull where the live rows' end came
    // in) and recycled views filled in below: inside the view there is no gap wider than the
    // spacing, and the top row's gap has moved from 595 to near 595 + 275 - 110 * 2.
    int longestGap = 0;
    int gap = 0;
    int firstGapFromTop = 0;
    for (int y = 699; y > 100; --y) {
        gap = RowAt(after, y) ? 0 : gap + 1;
        longestGap = std::max(longestGap, gap);
        if (gap == 1 && firstGapFromTop == 0) {
            firstGapFromTop = y;
        }
    }
    EXPECT_LE(longestGap, 10);
    EXPECT_NEAR(firstGapFromTop, 595 + 275 - 220, 12);
    EXPECT_GT(carousel->GetFirstIndex().value_or(0), 0);
    EXPECT_EQ(factory->Created(), 7);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
