// Building the navigation mesh at run time, and what happens when it cannot be built or goes.
#include <gmock/gmock.h>

#include <limits>

#include "tests/engine/nav/nav_test_support.h"

namespace {

using engine::nav::NavMeshGeometry;
using engine::nav::NavMeshSurface;

class NavMeshTest : public nav_testing::NavFixture {};

TEST_F(NavMeshTest, PathsGoRoundAnObstacleAtTheAgentsRadius) {
    ASSERT_TRUE(MakeGround(true).BuildNavMesh());
    EXPECT_TRUE(Navigation().HasMesh());
    EXPECT_GT(Navigation().PolygonCount(), 1);

    auto around = Navigation().PathLength({-8, 0, 0}, {8, 0, 0});
    ASSERT_TRUE(around.has_value());
    EXPECT_GT(*around, 16.5f);
    // With a clearance of 0.5 the corners lie at 2.5, and the way is 6.04 + 5 + 6.04 = 17.08. The
    // bounds leave room for the rounding of the mesh while still excluding the straight 16.
    EXPECT_LT(*around, 18.5f);
    auto straight = Navigation().PathLength({-8, 0, 5}, {8, 0, 5});
    ASSERT_TRUE(straight.has_value());
    EXPECT_NEAR(*straight, 16.0f, 0.05f);

    // The box reaches 2 units from the centre to each side, so a search of 0.5 finds no walkable
    // ground.
    EXPECT_FALSE(Navigation().SamplePosition({0, 0, 0}, 0.5f).has_value()) << "inside the box";
    EXPECT_FALSE(Navigation().SamplePosition({30, 0, 0}).has_value());
    auto sampled = Navigation().SamplePosition({3, 0.5f, 3});
    ASSERT_TRUE(sampled.has_value());
    EXPECT_NEAR(sampled->y, 0.0f, 0.15f);
}

TEST_F(NavMeshTest, TheSurfacesTransformPlacesTheMesh) {
    NavMeshSurface& surface = MakeGround(false);
    // Moved after the geometry was added but before the build, which is when the transform is
    // applied. The ground then covers x from 90 to 110 and nothing remains at the origin.
    surface.GetTransform().SetPosition({100, 5, 0});
    ASSERT_TRUE(surface.BuildNavMesh());
    EXPECT_FALSE(Navigation().SamplePosition({0, 0, 0}).has_value());
    auto sampled = Navigation().SamplePosition({100, 5, 0});
    ASSERT_TRUE(sampled.has_value());
    EXPECT_NEAR(sampled->y, 5.0f, 0.15f);
}

TEST_F(NavMeshTest, AFailedBuildLogsWhyAndKeepsTheMeshThereWas) {
    ASSERT_TRUE(MakeGround(false).BuildNavMesh());
    const int polygons = Navigation().PolygonCount();

    NavMeshSurface& empty = Rt().CreateObject("Empty").AddComponent<NavMeshSurface>();
    EXPECT_FALSE(empty.BuildNavMesh());
    EXPECT_EQ(CountLogged(engine::LogType::Error, "there is no geometry"), 1);

    NavMeshGeometry broken;
    broken.vertices = {{0, 0, 0}, {1, 0, 0}};
    // Index 2 points past the two vertices.
    broken.indices = {0, 1, 2};
    EXPECT_FALSE(Navigation().Build(broken, {}));
    NavMeshGeometry tiny;
    tiny.AddGround({0, 0, 0}, 0.5f, 0.5f);
    EXPECT_FALSE(Navigation().Build(tiny, {})) << "eroded away by the agent's radius";
    NavMeshGeometry wall;
    wall.vertices = {{0, 0, 0}, {0, 5, 0}, {5, 5, 0}};
    wall.indices = {0, 1, 2};
    // The triangle stands upright, so it offers no surface to walk on.
    EXPECT_FALSE(Navigation().Build(wall, {}));
    engine::nav::NavMeshBuildSettings bad;
    bad.cellSize = std::numeric_limits<float>::quiet_NaN();
    NavMeshGeometry ground;
    ground.AddGround({0, 0, 0}, 10, 10);
    EXPECT_FALSE(Navigation().Build(ground, bad));
    bad = {};
    // Over 1000 units this cell size would need a million cells along one side, so the build has
    // to refuse it.
    bad.cellSize = 0.001f;
    ground.AddGround({0, 0, 0}, 1000, 1000);
    EXPECT_FALSE(Navigation().Build(ground, bad));

    // Five direct calls to Build failed: broken, tiny, wall and the two bad cell sizes. The empty
    // surface is counted above by its own text.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "the navigation mesh was not built"), 5);
    EXPECT_TRUE(Navigation().HasMesh());
    EXPECT_EQ(Navigation().PolygonCount(), polygons);
}

TEST_F(NavMeshTest, TheMeshGoesWithTheSurfaceThatBuiltItOnly) {
    NavMeshSurface& first = MakeGround(false);
    ASSERT_TRUE(first.BuildNavMesh());
    NavMeshSurface& second = MakeGround(true);
    ASSERT_TRUE(second.BuildNavMesh());
    // The first surface's mesh was already replaced by the second build, so its end must not take
    // away a mesh it no longer owns.
    Rt().Destroy(first.Owner());
    Step(kDt);
    EXPECT_TRUE(Navigation().HasMesh()) << "the second surface built the mesh there is";
    second.Owner().SetActive(false);
    // Checked without a frame in between: deactivating the owning surface removes the mesh at
    // once, and queries then return nothing.
    EXPECT_FALSE(Navigation().HasMesh());
    EXPECT_FALSE(Navigation().PathLength({-8, 0, 0}, {8, 0, 0}).has_value());
}

}  // namespace
