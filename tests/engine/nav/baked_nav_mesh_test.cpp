// Baked navigation meshes: found by the key of their geometry and settings, read instead of
// built, and never trusted when they do not match or are damaged.
#include <gmock/gmock.h>

#include <fstream>
#include <string>

#include "engine/nav/baked_nav_mesh.h"
#include "tests/engine/nav/nav_test_support.h"

namespace {

using engine::nav::BakedNavMeshFile;
using engine::nav::BakedNavMeshKey;
using engine::nav::BakeNavMesh;
using engine::nav::NavMeshBuildSettings;
using engine::nav::NavMeshGeometry;

// Bakes into a folder below the test's data directory. A test bakes a surface, points the
// navigation at that folder with UseBakedMeshes and builds again, which is when the baked file is
// looked up.
class BakedNavMeshTest : public nav_testing::NavFixture {
protected:
    std::filesystem::path Baked() const { return DataDir() / "navmesh"; }

    // The surface's mesh baked under Baked(); the file.
    std::filesystem::path Bake(const engine::nav::NavMeshSurface& surface) {
        std::string error;
        const auto file = BakeNavMesh(surface.WorldGeometry(), surface.settings, Baked(), error);
        // An empty path means the bake failed, with the reason in `error`. EXPECT is used because
        // gtest's ASSERT macros need a function that returns void.
        EXPECT_FALSE(file.empty()) << error;
        return file;
    }
};

TEST(BakedNavMeshKeyTest, EveryInputOfTheBuildChangesTheKey) {
    NavMeshGeometry ground;
    ground.AddGround({0, 0, 0}, 20.0f, 20.0f);
    const NavMeshBuildSettings settings;
    const std::string key = BakedNavMeshKey(ground, settings);
    EXPECT_EQ(key.size(), 16u);
    // The same input must give the same key again, or a baked file could not be found in a later
    // run.
    EXPECT_EQ(key, BakedNavMeshKey(ground, settings));

    NavMeshGeometry moved = ground;
    // Even a shift of 0.001 in one vertex has to count as other geometry.
    moved.vertices[0].x += 0.001f;
    NavMeshGeometry withBox = ground;
    withBox.AddBox({0, 1, 0}, {4, 2, 4});
    NavMeshBuildSettings finer = settings;
    finer.cellSize = 0.1f;
    NavMeshBuildSettings wider = settings;
    wider.agentRadius = 0.6f;
    NavMeshBuildSettings steeper = settings;
    steeper.agentMaxSlopeDegrees = 50.0f;
    for (const std::string& other :
         {BakedNavMeshKey(moved, settings), BakedNavMeshKey(withBox, settings),
          BakedNavMeshKey(ground, finer), BakedNavMeshKey(ground, wider),
          BakedNavMeshKey(ground, steeper)}) {
        EXPECT_NE(other, key);
    }
}

TEST_F(BakedNavMeshTest, ABakedMeshIsReadInsteadOfBuiltAndFindsTheSamePaths) {
    auto& surface = MakeGround(true);
    ASSERT_TRUE(surface.BuildNavMesh());
    const int polygons = Navigation().PolygonCount();
    const auto built = Navigation().PathLength({-8, 0, 0}, {8, 0, 0});
    ASSERT_TRUE(built.has_value());

    Bake(surface);
    Navigation().UseBakedMeshes(Baked());
    // Drops the mesh built above, so that the next build has to supply a new one and cannot pass
    // on what was already there.
    Navigation().Clear(nullptr);
    ASSERT_TRUE(surface.BuildNavMesh());
    EXPECT_EQ(Navigation().PolygonCount(), polygons);
    const auto read = Navigation().PathLength({-8, 0, 0}, {8, 0, 0});
    ASSERT_TRUE(read.has_value());
    EXPECT_FLOAT_EQ(*read, *built);
    // A rejected file would be replaced by a freshly built mesh with the same polygons and path.
    // The missing warning tells the two apart.
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "baked"), 0);
}

TEST_F(BakedNavMeshTest, AMeshBakedForOtherContentIsNotUsed) {
    auto& surface = MakeGround(true);
    Bake(surface);
    Navigation().UseBakedMeshes(Baked());
    // The box went since the bake: its key differs, so the mesh is built without it.
    surface.geometry = NavMeshGeometry();
    surface.geometry.AddGround({0, 0, 0}, 20.0f, 20.0f);
    ASSERT_TRUE(surface.BuildNavMesh());
    const auto straight = Navigation().PathLength({-8, 0, 0}, {8, 0, 0});
    ASSERT_TRUE(straight.has_value());
    // 16 is the straight way from x = -8 to x = 8, open only when nothing stands between the two
    // points.
    EXPECT_NEAR(*straight, 16.0f, 0.05f);
}

TEST_F(BakedNavMeshTest, ADamagedOrForeignFileIsReportedAndTheMeshIsBuilt) {
    auto& surface = MakeGround(false);
    const auto file = Bake(surface);
    const std::string key = BakedNavMeshKey(surface.WorldGeometry(), surface.settings);
    // Confirms that the file overwritten below is the one the build will look up by its key.
    ASSERT_EQ(file, BakedNavMeshFile(Baked(), key));
    std::string bytes;
    {
        // The inner scope closes the file before the loop truncates and rewrites it.
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    Navigation().UseBakedMeshes(Baked());
    // Cut in half, no mesh at all, and the right length with a changed last byte. A check of the
    // length alone would let the third one through.
    for (const std::string& damaged :
         {bytes.substr(0, bytes.size() / 2), std::string("not a mesh at all, just text"),
          bytes.substr(0, bytes.size() - 1) + static_cast<char>(bytes.back() ^ 0x5a)}) {
        // The temporary stream closes at the end of this statement, so the damaged bytes are on
        // disk before the build reads them.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
        // Without this the warnings of earlier rounds would add up and the count of 1 would hold
        // for the first round alone.
        ClearLogged();
        Navigation().Clear(nullptr);
        ASSERT_TRUE(surface.BuildNavMesh());
        EXPECT_EQ(CountLogged(engine::LogType::Warning, "a baked mesh was not used"), 1);
        EXPECT_TRUE(Navigation().PathLength({-8, 0, 0}, {8, 0, 0}).has_value());
    }
}

}  // namespace
