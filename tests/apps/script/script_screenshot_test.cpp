/*
 * Plays a screenshot line with rendering available and checks that a PNG file is on disk once the
 * run is over. The runner is handed the fixture's System, and the loop calls BeforeFrame ahead of
 * each step and once more after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "apps/script/script.h"
#include "apps/script/script_runner.h"
#include "tests/engine/render/render_test_support.h"

namespace {

class ScriptScreenshotTest : public testing_support::RenderFixture {};

TEST_F(ScriptScreenshotTest, AScreenshotLineSavesTheNextFrameAsAPng) {
    SKIP_WITHOUT_GL();
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    MakeImage(canvas, "Panel", {100, 100}, {200, 200});
    const std::filesystem::path file = DataDir() / "shots" / "first.png";
    std::filesystem::create_directories(file.parent_path());

    script::ParsedScript parsed =
        script::ParseScriptText("screenshot \"" + file.string() + "\"\nquit");
    ASSERT_TRUE(parsed.script.has_value()) << parsed.error;
    script::ScriptRunner runner(Rt(), std::move(*parsed.script), &System());
    int frames = 0;
    // The limit of ten frames makes a runner that never finishes fail the frame count below
    // instead of hanging.
    for (runner.BeforeFrame(); !runner.Finished() && frames < 10; runner.BeforeFrame()) {
        Step();
        ++frames;
    }
    EXPECT_EQ(runner.ExitCode(), 0) << runner.Message();
    EXPECT_EQ(frames, 1);
    std::ifstream png(file, std::ios::binary);
    const std::string head((std::istreambuf_iterator<char>(png)), {});
    ASSERT_GE(head.size(), 8u);
    // A PNG file starts with an 8-byte signature whose second to fourth bytes are these letters.
    EXPECT_EQ(head.substr(1, 3), "PNG");
}

}  // namespace
