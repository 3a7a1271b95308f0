#include <gtest/gtest.h>

#include <fstream>

#include "content/config/config_assets.h"
#include "content/screens/sprite_files.h"
#include "engine/core/resources.h"
#include "engine/graphics/sprite.h"
#include "tests/support/runtime_fixture.h"

namespace content_test {
namespace {

using SpriteFilesTest = testing_support::RuntimeFixture;

// Every generated sprite the game names is there and reads as an image; the item faces exist for
// every level of both types.
TEST_F(SpriteFilesTest, TheGeneratedSpritesAreRegisteredAndRead) {
    content::RegisterSpriteFiles(Rt().Assets(), Rt().Log(),
                                 content::DataDirectory().parent_path() / "sprites");
    for (const char* name :
         {"Sprites/BtnMeleeColored", "Sprites/BtnRangeGrayscale", "Sprites/IconMeleeColored",
          "Sprites/CoinRangeGrayscale", "Sprites/BtnFightFace", "Sprites/ItemMelee1",
          "Sprites/ItemMelee8", "Sprites/ItemRange1", "Sprites/ItemRange8"}) {
        const auto* sprite = Rt().Assets().Load<engine::Sprite>(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_FALSE(sprite->Empty()) << name;
        EXPECT_GT(sprite->Width(), 0) << name;
    }
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
}

// A folder that is not there and a file that is not an image are each reported by one line; the
// rest goes on (the renderer draws a missing sprite as a plain rectangle).
TEST_F(SpriteFilesTest, AMissingFolderOrABrokenFileIsReported) {
    content::RegisterSpriteFiles(Rt().Assets(), Rt().Log(), DataDir() / "no-such-folder");
    EXPECT_EQ(CountLogged(engine::LogType::Error, "no-such-folder\" cannot be read"), 1);

    std::filesystem::create_directories(DataDir() / "sprites");
    std::ofstream(DataDir() / "sprites" / "Broken.png") << "not a picture";
    std::ofstream(DataDir() / "sprites" / "notes.txt") << "not a sprite";
    content::RegisterSpriteFiles(Rt().Assets(), Rt().Log(), DataDir() / "sprites");
    EXPECT_FALSE(Rt().Assets().Has("Sprites/notes"));
    ASSERT_TRUE(Rt().Assets().Has("Sprites/Broken"));
    EXPECT_EQ(Rt().Assets().Load<engine::Sprite>("Sprites/Broken"), nullptr);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Broken.png\" cannot be read"), 1);
}

}  // namespace
}  // namespace content_test
