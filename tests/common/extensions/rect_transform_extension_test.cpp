// World-space overlap of UI rectangles, under plain and scaled parents.
#include <gtest/gtest.h>

#include "common/extensions/rect_transform_extension.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::ui::Rect;
using engine::ui::RectTransform;
using Vessmark::Common::Extensions::RectTransformExtension;

// Builds rectangles under one shared root, so a test can change the root's scale and see how local
// units turn into world units.
class RectTransformExtensionTest : public testing_support::RuntimeFixture {
protected:
    // A canvas-like root at the origin, scaled as a canvas on a screen half the reference width.
    RectTransformExtensionTest() : root(Rt().CreateObject("Canvas")) {
        root.ReplaceTransform<RectTransform>();
    }
    // A `size` rectangle centred at `centre` (in the root's units).
    RectTransform& At(glm::vec2 centre, glm::vec2 size) {
        engine::SceneObject& object = root.CreateChild("Rect");
        auto& rect = object.ReplaceTransform<RectTransform>();
        // The size delta serves as the full size here, and the position as the middle: size 100 at
        // 0 covers -50 to 50.
        rect.SetSizeDelta(size);
        rect.SetLocalPosition({centre, 0.0f});
        return rect;
    }
    engine::SceneObject& root;
};

// One row of the overlap table; the name goes into the failure trace.
struct OverlapCase {
    const char* name;
    glm::vec2 sourceCentre, sourceSize, targetCentre, targetSize;
    bool overlap;
};

TEST_F(RectTransformExtensionTest, RectanglesOverlapWhenTheyShareAnArea) {
    // The source covers -50 to 50 on both axes. At x = 100 the target covers 50 to 150 and shares
    // just an edge, which has no area; at x = 99 it starts at 49 and shares a strip 1 unit wide.
    // The y-only row keeps the x ranges equal, so a test of x alone would fail it.
    const OverlapCase cases[] = {
        {"crossing", {0, 0}, {100, 100}, {60, 60}, {100, 100}, true},
        {"one inside the other", {0, 0}, {100, 100}, {10, -10}, {20, 20}, true},
        {"apart on x", {0, 0}, {100, 100}, {150, 0}, {100, 50}, false},
        {"apart on y only", {0, 0}, {100, 100}, {0, -200}, {100, 100}, false},
        {"edges touching", {0, 0}, {100, 100}, {100, 0}, {100, 100}, false},
        {"a sliver", {0, 0}, {100, 100}, {99, 0}, {100, 100}, true},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& source = At(c.sourceCentre, c.sourceSize);
        RectTransform& target = At(c.targetCentre, c.targetSize);
        EXPECT_EQ(RectTransformExtension::CheckOverlap(source, target), c.overlap);
        // Overlap must not depend on which rectangle is named first.
        EXPECT_EQ(RectTransformExtension::CheckOverlap(target, source), c.overlap);
    }
}

TEST_F(RectTransformExtensionTest, UnderAScaledCanvasTheWorldSizeCounts) {
    root.GetTransform().SetLocalScale(glm::vec3(0.5f));
    RectTransform& source = At({0, 0}, {100, 100});    // world: -25 to 25
    // Unscaled sizes around the world centres 0 and 70 would give -50 to 50 and 20 to 120, a false
    // overlap.
    RectTransform& target = At({140, 0}, {100, 100});  // world: 45 to 95
    EXPECT_FALSE(RectTransformExtension::CheckOverlap(source, target))
        << "50 world units apart; sizes in canvas units would make them meet";
    RectTransform& near = At({90, 0}, {100, 100});  // world: 20 to 70
    EXPECT_TRUE(RectTransformExtension::CheckOverlap(source, near));

    const Rect world = RectTransformExtension::GetWorldRect(source, {1, 1});
    EXPECT_EQ(world.min, glm::vec2(-25, -25));
    EXPECT_EQ(world.size, glm::vec2(50, 50));
    // The factors stretch the size from the minimum corner, which stays put: 50 × 2 = 100 and 50 ×
    // 0.5 = 25.
    const Rect scaled = RectTransformExtension::GetWorldRect(source, {2, 0.5f});
    EXPECT_EQ(scaled.min, glm::vec2(-25, -25));
    EXPECT_EQ(scaled.size, glm::vec2(100, 25));
}

TEST_F(RectTransformExtensionTest, TheCentreTestUsesAUnitSquareFromTheSourcesPosition) {
    RectTransform& target = At({0, 0}, {100, 100});  // -50 to 50
    // The source's own size plays no part. Its position is the minimum corner of a 1 × 1 square:
    // from 49.5 it reaches 50.5 and crosses the target's edge at 50, but from 50 it merely
    // touches. A square centred on the position would still overlap there.
    EXPECT_TRUE(RectTransformExtension::CheckCenterOverlap(At({49.5f, 0}, {400, 400}), target));
    EXPECT_FALSE(RectTransformExtension::CheckCenterOverlap(At({50, 0}, {400, 400}), target))
        << "a large source far off centre does not count";
    // On the low side the square from -50.5 ends at -49.5, inside the target, while the one from
    // -51 ends at -50 and just touches.
    EXPECT_TRUE(RectTransformExtension::CheckCenterOverlap(At({-50.5f, -50.5f}, {1, 1}), target));
    EXPECT_FALSE(RectTransformExtension::CheckCenterOverlap(At({-51, 0}, {1, 1}), target));
}

TEST_F(RectTransformExtensionTest, AMirroredRectangleStillOverlaps) {
    RectTransform& mirrored = At({0, 0}, {100, 100});
    // A negative scale swaps left and right corners, so a width taken as right minus left turns
    // negative. The area covered is still -50 to 50, which meets 10 to 110 but not 110 to 210.
    mirrored.SetLocalScale({-1, 1, 1});
    EXPECT_TRUE(RectTransformExtension::CheckOverlap(mirrored, At({60, 0}, {100, 100})));
    EXPECT_FALSE(RectTransformExtension::CheckOverlap(mirrored, At({160, 0}, {100, 100})));
}

}  // namespace
