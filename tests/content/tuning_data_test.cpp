/*
 * Reads level, sound and vibration settings and checks both the parsed values and the errors
 * logged on the way. The level tests pass JSON text straight to ReadConfigText, while the sound
 * and vibration tests register assets first and then load them by path. Faulty input is expected
 * to leave a usable config behind, so these tests look at the log and at the loaded result
 * together.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "app/sound/feedback_configs.h"
#include "content/config/config_assets.h"
#include "content/config/feedback_assets.h"
#include "content/content.h"
#include "content/levels/level_layouts.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/runtime.h"
#include "tests/support/runtime_fixture.h"

namespace {

using ::testing::ElementsAre;

class TuningDataTest : public testing_support::RuntimeFixture {};

// Enemies stand where their list puts them: melee in a centred front row, range behind.
TEST_F(TuningDataTest, ALevelsEnemyListPlacesItsRowsAndKeepsEachKillReward) {
    content::LevelLayoutsConfig layouts;
    ASSERT_TRUE(ReadConfigText(layouts, R"({"levels": [{"name": "Level X", "enemies": [
        {"type": 0, "lvl": 2, "moneyForKill": 7}, {"type": 1, "lvl": 1, "moneyForKill": 3},
        {"type": 0, "lvl": 1, "moneyForKill": 4}]}],
        "playerSpots": [{"position": {"x": 1, "y": 0, "z": -4}}]})",
                               "LevelLayoutsConfig.json", Rt().Log()));
    ASSERT_EQ(layouts.levels.size(), 1u);
    const auto& enemies = layouts.levels[0].enemies;
    ASSERT_EQ(enemies.size(), 3u);
    // The entries keep their list order although the rows differ: the range enemy stays at index
    // 1. The two melee enemies share z = 6 and stand 1.8 apart around x = 0, so at -0.9 and 0.9.
    // The single range enemy is centred in its own row at z = 8.5.
    EXPECT_EQ(enemies[0].position, glm::vec3(-0.9f, 0.0f, 6.0f));
    EXPECT_EQ(enemies[1].position, glm::vec3(0.0f, 0.0f, 8.5f));
    EXPECT_EQ(enemies[2].position, glm::vec3(0.9f, 0.0f, 6.0f));
    EXPECT_EQ(enemies[0].moneyForKill, 7);
    EXPECT_EQ(enemies[1].type, EWeaponType::range);
    EXPECT_EQ(enemies[2].lvl, 1);
    // Player spots, unlike enemies, carry their position in the text and are taken over as
    // written.
    EXPECT_THAT(layouts.playerSpots, ElementsAre(glm::vec3(1.0f, 0.0f, -4.0f)));
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
}

TEST_F(TuningDataTest, FaultyEnemyEntriesAreReportedByFileAndField) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Each entry breaks one field and leaves others out. Since the log is shared by the whole
    // loop, the field paths must differ from one another for a count of 1 to hold in each pass.
    const Case cases[] = {
        {R"({"levels": [{"name": "L", "enemies": [{"type": 5}]}]})", "levels[0].enemies[0].type"},
        {R"({"levels": [{"name": "L", "enemies": [{"lvl": 0}]}]})", "levels[0].enemies[0].lvl"},
        {R"({"levels": [{"name": "L", "enemies": [{"moneyForKill": -1}]}]})",
         "levels[0].enemies[0].moneyForKill"},
        {R"({"levels": [{"enemies": []}]})", "levels[0].name"},
    };
    for (const Case& c : cases) {
        content::LevelLayoutsConfig layouts;
        ReadConfigText(layouts, c.text, "LevelLayoutsConfig.json", Rt().Log());
        EXPECT_EQ(CountLogged(engine::LogType::Error, c.field), 1) << c.text;
    }
    // A total over the four passes: a second error naming the file in some pass, say for an
    // omitted field, would raise it above 4.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "LevelLayoutsConfig.json"), 4);
}

TEST_F(TuningDataTest, TheShippedSoundsAndVibrationsNameEveryKindAndTheirClipsHaveLengths) {
    // Registration has to come before the loads below, which find the configs by their asset
    // paths.
    content::RegisterContent(Rt());
    const auto* sounds = Rt().Assets().Load<SoundsConfig>("Config/SoundsConfig");
    ASSERT_NE(sounds, nullptr);
    ASSERT_EQ(sounds->sounds.size(), 4u);
    ASSERT_EQ(sounds->music.size(), 1u);
    EXPECT_EQ(sounds->music.at(MusicTypes::DefaultMusic).volume, 0.5f);
    for (const auto& [type, entry] : sounds->sounds) {
        // An assertion rather than an expectation, because the next lines go through the clip.
        // NameOf(type) tells which kind failed.
        ASSERT_NE(entry.clip.Get(), nullptr) << NameOf(type);
        EXPECT_GT(entry.clip->Length(), 0.0f) << NameOf(type);
        EXPECT_EQ(entry.clip->Name(), NameOf(type));
    }
    const auto* vibrations = Rt().Assets().Load<VibrationsConfig>("Config/VibrationsConfig");
    ASSERT_NE(vibrations, nullptr);
    EXPECT_EQ(vibrations->vibrations.size(), 3u);
    EXPECT_TRUE(vibrations->vibrations.at(VibrationsTypes::RoundLose).useCustom);
    EXPECT_EQ(vibrations->vibrations.at(VibrationsTypes::RoundLose).duration, 120);
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
}

// A sound file naming a clip that is not there still loads the others; the missing one is
// reported and plays as nothing.
TEST_F(TuningDataTest, AMissingClipFileIsReportedAndTheOtherClipsStillLoad) {
    const std::filesystem::path data = DataDir() / "data";
    std::filesystem::create_directories(data);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // registration below reads it. VibrationsConfig.json is deliberately not written, which the
    // end of the test relies on.
    std::ofstream(data / "SoundsConfig.json") << R"({"sounds": [
        {"type": 0, "file": "no-such.wav"}, {"type": 3, "file": "collision.wav", "volume": 0.25}]})";
    content::RegisterFeedbackAssets(Rt().Assets(), Rt().Log(), data,
                                    content::SourceContentDirectory() / "sounds");
    const auto* sounds = Rt().Assets().Load<SoundsConfig>("Config/SoundsConfig");
    ASSERT_NE(sounds, nullptr);
    // Type 0 is the button click whose file is absent. Its entry still holds a clip that can be
    // asked for its length, and that length is 0.
    EXPECT_EQ(sounds->sounds.at(SoundTypes::UIButtonClick).clip->Length(), 0.0f);
    EXPECT_GT(sounds->sounds.at(SoundTypes::Collision).clip->Length(), 0.0f);
    // 0.25 has an exact binary form, so comparing floats for equality works here.
    EXPECT_EQ(sounds->sounds.at(SoundTypes::Collision).volume, 0.25f);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "no-such.wav"), 1);
    const auto* vibrations = Rt().Assets().Load<VibrationsConfig>("Config/VibrationsConfig");
    ASSERT_NE(vibrations, nullptr) << "a missing file keeps the defaults";
    EXPECT_TRUE(vibrations->vibrations.empty());
    EXPECT_EQ(CountLogged(engine::LogType::Error, "VibrationsConfig.json"), 1);
}

}  // namespace
