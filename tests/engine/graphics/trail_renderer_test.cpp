/*
 * Moves an object one unit a frame and checks that its trail segments stand at its latest
 * positions, newest first and shrinking towards the end. It then checks that enabling the trail
 * again gathers the segments at the new place.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/scene_object.h"
#include "engine/graphics/trail_renderer.h"
#include "tests/support/runtime_fixture.h"

namespace {

class TrailRendererTest : public testing_support::RuntimeFixture {
protected:
    // A mover with three segments of size 0.3 below it.
    engine::TrailRenderer& Make(engine::SceneObject& mover) {
        std::vector<engine::Ref<engine::Transform>> segments;
        for (int i = 0; i < 3; ++i) {
            // As children, the segments are carried along by the mover, so the trail has to place
            // them in world space to leave them behind.
            engine::Transform& segment = mover.CreateChild("Trail").GetTransform();
            segment.SetLocalScale(glm::vec3(0.3f));
            segments.emplace_back(&segment);
        }
        auto& trail = mover.AddComponent<engine::TrailRenderer>();
        trail.SetSegments(std::move(segments));
        return trail;
    }
};

TEST_F(TrailRendererTest, SegmentsStandAtTheLastPositionsEachSmallerAndStartAgainWhenEnabled) {
    engine::SceneObject& mover = Rt().CreateObject("Mover");
    engine::TrailRenderer& trail = Make(mover);
    // Three frames give each of the three segments a recorded position: x = 3, 2 and 1.
    for (int x = 1; x <= 3; ++x) {
        mover.GetTransform().SetPosition({static_cast<float>(x), 0.0f, 0.0f});
        Step();
    }
    const float sizes[] = {0.3f, 0.2f, 0.1f};
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::Transform& segment = *trail.Segments()[i];
        EXPECT_NEAR(segment.Position().x, 3.0f - static_cast<float>(i), 1e-5f) << i;
        EXPECT_NEAR(segment.LocalScale().x, sizes[i], 1e-5f) << i;
    }
    // Put somewhere else while hidden: no streak from the old place.
    mover.SetActive(false);
    mover.GetTransform().SetPosition({-5.0f, 0.0f, 0.0f});
    mover.SetActive(true);
    // No frame has run since the activation. Segments that kept their old offsets would stand at
    // -5, -6 and -7.
    for (const auto& segment : trail.Segments()) {
        EXPECT_NEAR(segment->Position().x, -5.0f, 1e-5f);
    }
}

}  // namespace
