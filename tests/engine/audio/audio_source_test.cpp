/*
 * Drives audio sources against a backend that records calls as text, so volumes, pauses and mutes
 * can be compared as exact strings. SetUp hands that backend to the Audio service and keeps a
 * plain pointer for reading the record. The last two tests replace it through UseDevice, choosing
 * the SDL driver by an environment variable that has to be set before that call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::audio::AudioClip;
using engine::audio::AudioSource;
using ::testing::ElementsAre;

class AudioSourceTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        auto backend = std::make_unique<engine::audio::RecordingAudioBackend>();
        // Taken before the move below, which leaves the local pointer null.
        recording = backend.get();
        Rt().Service<engine::audio::Audio>().SetBackend(std::move(backend));
        clickClip = std::make_unique<AudioClip>("Click", "click.wav", 0.1f);
        musicClip = std::make_unique<AudioClip>("Music", "music.wav", 4.0f);
    }
    // Clips are objects of the Runtime: they go before it.
    void TearDown() override {
        clickClip.reset();
        musicClip.reset();
        RuntimeFixture::TearDown();
    }
    AudioSource& Source() { return Rt().CreateObject("Source").AddComponent<AudioSource>(); }

    std::unique_ptr<AudioClip> clickClip;
    std::unique_ptr<AudioClip> musicClip;
    AudioClip& click() { return *clickClip; }
    AudioClip& music() { return *musicClip; }
    // Not owned: the Audio service holds the backend, so the tests that call UseDevice do not read
    // this afterwards.
    engine::audio::RecordingAudioBackend* recording = nullptr;
};

TEST_F(AudioSourceTest, OneShotsScaleTheSourceVolumeAndOverlap) {
    AudioSource& effects = Source();
    effects.SetVolume(0.5f);
    effects.PlayOneShot(click(), 0.5f);
    // The product is clamped, not the scale: 0.5 x 4 is 2 and becomes 1, whereas clamping the
    // scale first would give 0.5. The call above gives 0.5 x 0.5 = 0.25.
    effects.PlayOneShot(click(), 4.0f);  // clamped
    EXPECT_THAT(recording->calls, ElementsAre("one-shot Click 0.25", "one-shot Click 1"));
}

TEST_F(AudioSourceTest, MusicPlaysPausesResumesAndRestarts) {
    AudioSource& source = Source();
    source.SetClip(&music());
    source.SetVolume(0.8f);
    source.SetLoop(true);
    source.Play();
    source.Pause();
    // Pausing twice must reach the backend once.
    source.Pause();
    EXPECT_TRUE(source.IsPaused());
    source.Resume();
    // Play on a running track starts it again, hence the second "play" entry.
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_THAT(recording->calls,
                ElementsAre("play Music 0.8 loop", "pause", "resume", "play Music 0.8 loop"));
}

TEST_F(AudioSourceTest, MuteSilencesARunningTrackAndStopsNewOneShots) {
    AudioSource& source = Source();
    source.SetClip(&music());
    source.SetMute(true);
    // A muted track still starts, at volume 0, so that unmuting can bring it up with a volume
    // change alone. The one-shot is dropped and does not sound later.
    source.Play();
    source.PlayOneShot(click());
    source.SetMute(false);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_THAT(recording->calls, ElementsAre("play Music 0", "volume 1"));
}

TEST_F(AudioSourceTest, BadCallsChangeNothing) {
    AudioSource& source = Source();
    source.Play();  // no clip
    source.SetVolume(std::numeric_limits<float>::quiet_NaN());
    source.PlayOneShot(click(), std::numeric_limits<float>::quiet_NaN());
    source.Resume();
    EXPECT_TRUE(recording->calls.empty());
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "no clip"), 1);
    // One refusal comes from SetVolume and one from the scale given to PlayOneShot. NaN fails
    // every ordered comparison, so a plain clamp cannot be relied on to catch it.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "refused volume"), 2);
}

TEST_F(AudioSourceTest, DisablingAPlayingSourceStopsIt) {
    AudioSource& source = Source();
    source.SetClip(&music());
    source.Play();
    source.Owner().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_THAT(recording->calls, ElementsAre("play Music 1", "stop"));
}

TEST_F(AudioSourceTest, NoAudioDeviceMeansSilenceAndOneLogLine) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer getenv returned; after that, previous is
    // only compared with null.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto& audio = Rt().Service<engine::audio::Audio>();
    audio.UseDevice();
    // Puts the process-wide variable back for later tests, keeping unset apart from set but empty.
    if (previous != nullptr) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_EQ(audio.Backend().Name(), "silent");
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "the game runs silent"), 1);
    AudioSource& source = Source();
    source.SetClip(&music());
    source.Play();
    source.PlayOneShot(click());
    // Playback state behaves as usual without a device, so callers need no special case for
    // silence.
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, TheDeviceBackendPlaysAuthoredSoundsOnTheDummyDriver) {
    // The final 0 keeps a driver the environment has already chosen.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto& audio = Rt().Service<engine::audio::Audio>();
    audio.UseDevice();
    ASSERT_EQ(audio.Backend().Name(), "SDL_mixer");
    // These clips are locals, so they go at the end of the body, before TearDown ends the Runtime.
    AudioClip authored{"Click", MB_SOUNDS_DIR "/ui_button_click.wav", 0.1f};
    AudioClip missing{"Missing", MB_SOUNDS_DIR "/missing.wav", 0.1f};
    AudioSource& source = Source();
    source.PlayOneShot(authored);
    source.PlayOneShot(missing);
    source.PlayOneShot(missing);
    source.SetClip(&authored);
    source.SetLoop(true);
    source.Play();
    source.Pause();
    source.Resume();
    source.Stop();
    EXPECT_EQ(CountLogged(engine::LogType::Error, "cannot load"), 1) << "a failed load logs once";
    EXPECT_EQ(CountLogged(engine::LogType::Error, "ui_button_click"), 0);
}

}  // namespace
