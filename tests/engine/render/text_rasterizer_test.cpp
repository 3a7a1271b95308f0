/*
 * Checks where TextRasterizer finds its regular and bold fonts, given an empty folder, no folder
 * and one holding an unusable file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/runtime.h"
#include "engine/render/text_rasterizer.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::render::TextRasterizer;

class TextRasterizerTest : public testing_support::RuntimeFixture {};

// The game's own font folder comes first; without the fonts in it the system's serve.
TEST_F(TextRasterizerTest, TheFontsComeFromTheGivenFolderBeforeTheSystems) {
    const std::filesystem::path empty = DataDir() / "no-fonts";
    const std::filesystem::path broken = DataDir() / "broken-fonts";
    std::filesystem::create_directories(empty);
    std::filesystem::create_directories(broken);
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // rasterizer looks for it.
    std::ofstream(broken / "DejaVuSans.ttf") << "not a font";

    TextRasterizer::Image image;
    EXPECT_TRUE(TextRasterizer(Rt().Log(), empty).Rasterize("Fight", false, 24, image));
    EXPECT_GT(image.width, 0);
    EXPECT_TRUE(TextRasterizer(Rt().Log()).Rasterize("Fight", true, 24, image));
    // Counted before the broken folder is used, since that logs an error of its own.
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);

    TextRasterizer fromBroken(Rt().Log(), broken);
    // A font file that is present but unusable fails the call; the system's font does not replace
    // it.
    EXPECT_FALSE(fromBroken.Rasterize("Fight", false, 24, image));
    EXPECT_EQ(CountLogged(engine::LogType::Error, (broken / "DejaVuSans.ttf").string()), 1);
    EXPECT_TRUE(fromBroken.Rasterize("Fight", true, 24, image)) << "the bold font is the system's";
}

}  // namespace
