/*
 * Tests that sound and vibration requests reach the audio and haptic backends, or are held back or
 * reported. Calls go through static facades to the managers, which look the request up in a config
 * asset and obey the player's settings. Recording backends take the place of the devices, so the
 * tests compare lists of calls. SetUp prepares backends and configs, and a test that needs working
 * managers calls MakeManagers itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/sound/feedback_facades.h"
#include "app/sound/m_sound.h"
#include "app/sound/m_vibrations.h"
#include "app/sound/player_feedback_settings.h"
#include "common/managers/managers.h"
#include "engine/audio/audio.h"
#include "engine/input/haptics.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::input::RecordingHaptics;
using ::testing::ElementsAre;

// The feedback managers on one object with the player's settings, the recording audio backend
// and the recording haptics.
class FeedbackTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        auto backend = std::make_unique<engine::audio::RecordingAudioBackend>();
        // The raw pointers are taken before ownership moves to the services, so the tests can
        // still read what was recorded. They stay valid as long as the services keep these
        // backends.
        audio = backend.get();
        Rt().Service<engine::audio::Audio>().SetBackend(std::move(backend));
        auto recording = std::make_unique<RecordingHaptics>();
        haptics = recording.get();
        Rt().Service<engine::input::Haptics>().SetAdapter(std::move(recording));

        // The clips must be registered before the config entries below are filled, because Clip
        // loads them by path.
        Rt().Assets().Register("Sounds/Click",
                               std::make_unique<engine::audio::AudioClip>("Click", "c.wav", 0.1f));
        Rt().Assets().Register("Sounds/Music",
                               std::make_unique<engine::audio::AudioClip>("Music", "m.wav", 4.0f));
        Rt().Assets().Register("Config/Sounds", std::make_unique<SoundsConfig>());
        Rt().Assets().Register("Config/Vibrations", std::make_unique<VibrationsConfig>());
        sounds = Rt().Assets().Load<SoundsConfig>("Config/Sounds");
        sounds->sounds[SoundTypes::UIButtonClick] = {Clip("Sounds/Click"), 0.5f};
        // This entry exists but has no clip, which gives a different error from a type with no
        // entry at all.
        sounds->sounds[SoundTypes::Collision] = {nullptr, 1.0f};
        sounds->music[MusicTypes::DefaultMusic] = {Clip("Sounds/Music"), 0.8f};
        vibrations = Rt().Assets().Load<VibrationsConfig>("Config/Vibrations");
        // An empty entry means the default vibration, which the haptics record as 10, 10; the one
        // below brings its own values, recorded as 40, 120.
        vibrations->vibrations[VibrationsTypes::UIButtonClick] = {};
        vibrations->vibrations[VibrationsTypes::RoundWin] = {0, true, 40, 120};
    }

    engine::audio::AudioClip* Clip(const char* path) {
        return Rt().Assets().Load<engine::audio::AudioClip>(path);
    }

    // Settings first, then the managers, as the scene's loader order has it.
    void MakeManagers(bool withSettings = true) {
        engine::SceneObject& object = Rt().CreateObject("Managers");
        // The object is inactive until the configs and sources are set, because the managers check
        // their references when enabled. Activated earlier, they would fail to initialize, as the
        // last test shows.
        object.SetActive(false);
        if (withSettings) {
            settings = &object.AddComponent<PlayerSettings>();
        }
        auto& music = object.CreateChild("Music").AddComponent<engine::audio::AudioSource>();
        auto& effects = object.CreateChild("Effects").AddComponent<engine::audio::AudioSource>();
        sound = &object.AddComponent<MSound>();
        sound->SetSoundsConfig(sounds);
        sound->SetMusicSource(&music);
        sound->SetSoundSource(&effects);
        musicSource = &music;
        vibration = &object.AddComponent<MVibrations>();
        vibration->SetVibrationsConfig(vibrations);
        object.SetActive(true);
    }

    engine::audio::RecordingAudioBackend* audio = nullptr;
    RecordingHaptics* haptics = nullptr;
    SoundsConfig* sounds = nullptr;
    VibrationsConfig* vibrations = nullptr;
    PlayerSettings* settings = nullptr;
    MSound* sound = nullptr;
    MVibrations* vibration = nullptr;
    engine::audio::AudioSource* musicSource = nullptr;
};

TEST_F(FeedbackTest, SoundFollowsThePlayersSetting) {
    MakeManagers();
    Sound::PlaySound(SoundTypes::UIButtonClick);
    EXPECT_THAT(audio->calls, ElementsAre("one-shot Click 0.5"));
    settings->SoundEnabled.SetValue(false);
    // Turning sound off mutes the music source and drops new effects, so the call list still holds
    // the single entry from before.
    EXPECT_TRUE(musicSource->Mute());
    Sound::PlaySound(SoundTypes::UIButtonClick);
    EXPECT_EQ(audio->calls.size(), 1u);
    settings->SoundEnabled.SetValue(true);
    EXPECT_FALSE(musicSource->Mute());
}

TEST_F(FeedbackTest, MusicRunsOnMutedAndRestartsFromTheStart) {
    MakeManagers();
    Sound::PlayMusic(MusicTypes::DefaultMusic);
    Sound::PlayMusic(MusicTypes::DefaultMusic);
    settings->SoundEnabled.SetValue(false);
    Sound::PauseMusic();
    Sound::ResumeMusic();
    // The second PlayMusic for the same track is sent again and not skipped. Turning sound off
    // sets the volume to 0 and does not stop playback, so pause and resume still reach the
    // backend.
    EXPECT_THAT(audio->calls, ElementsAre("play Music 0.8 loop", "play Music 0.8 loop", "volume 0",
                                          "pause", "resume"));
    EXPECT_TRUE(musicSource->IsPlaying());
}

TEST_F(FeedbackTest, WithoutTheSettingsBothStaySilent) {
    MakeManagers(false);
    // With no settings to ask, sound counts as off: the source starts muted, and requests are
    // dropped.
    EXPECT_TRUE(musicSource->Mute());
    Sound::PlaySound(SoundTypes::UIButtonClick);
    Vibrations::PlayVibration(VibrationsTypes::RoundWin);
    EXPECT_TRUE(audio->calls.empty());
    EXPECT_TRUE(haptics->requests.empty());
}

TEST_F(FeedbackTest, MissingEntriesAndClipsAreReported) {
    MakeManagers();
    // LevelFailed has no sound entry, Collision has an entry without a clip, and RoundLose has no
    // vibration entry. The three calls yield one error line apiece and nothing is played.
    Sound::PlaySound(SoundTypes::LevelFailed);
    Sound::PlaySound(SoundTypes::Collision);
    Vibrations::PlayVibration(VibrationsTypes::RoundLose);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "[SoundManager]: LevelFailed sound is missing"),
              1);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "[SoundManager]: sound audio clip is missing"),
              1);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "[Vibrations] RoundLose vibration is missing"),
              1);
    EXPECT_TRUE(audio->calls.empty());
}

TEST_F(FeedbackTest, VibrationFollowsThePlayersSettingAndDropsQuickDefaults) {
    MakeManagers();
    Step(0.1f);
    // The first default request plays. The second, 0.005 s later, is dropped but still restarts
    // the waiting time, so the third is dropped as well. The two RoundWin requests come in the
    // same frame and both play, since the limit does not hold back an entry with its own values;
    // that leaves three requests in total.
    Vibrations::PlayVibration(VibrationsTypes::UIButtonClick);
    Step(0.005f);
    Vibrations::PlayVibration(VibrationsTypes::UIButtonClick);
    Step(0.007f);
    // 0.012 s after the first, but 0.007 s after the dropped second.
    Vibrations::PlayVibration(VibrationsTypes::UIButtonClick);
    Vibrations::PlayVibration(VibrationsTypes::RoundWin);
    Vibrations::PlayVibration(VibrationsTypes::RoundWin);
    EXPECT_THAT(haptics->requests,
                ElementsAre(RecordingHaptics::Request{10, 10}, RecordingHaptics::Request{40, 120},
                            RecordingHaptics::Request{40, 120}));
    settings->VibrationEnabled.SetValue(false);
    Vibrations::PlayVibration(VibrationsTypes::RoundWin);
    EXPECT_EQ(haptics->requests.size(), 3u);
}

TEST_F(FeedbackTest, AManagerWithoutItsReferencesNeverRegistersAndTheFacadesSaySo) {
    engine::SceneObject& object = Rt().CreateObject("Managers");
    object.SetActive(false);
    object.AddComponent<MSound>();
    object.AddComponent<MVibrations>();
    object.SetActive(true);
    EXPECT_EQ(Vessmark::Common::Managers::Resolve<MSound>(), nullptr);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "[SoundManager]: Couldn't initialize"), 1);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "[Vibrations] Couldn't initialize"), 1);
    // With no manager registered, the facades log one line apiece and return normally.
    Sound::PlaySound(SoundTypes::UIButtonClick);
    Vibrations::PlayVibration(VibrationsTypes::UIButtonClick);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Sound Manager is not initialized yet."), 1);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Vibration Manager is not initialized yet."), 1);
}

}  // namespace
