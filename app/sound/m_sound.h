#pragma once

#include "app/sound/feedback_configs.h"
#include "common/managers/manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/rx/observable_value.h"

// Plays the game's sound effects (one-shots on the effects source) and music (looping, on the
// music source) from the clips of SoundsConfig. Both sources are muted while the player's sound
// setting is off, so a track runs on silently and is heard again when sound comes back; until
// the setting has been read, they stay muted.
class MSound final : public Vessmark::Common::Manager<MSound> {
public:
    engine::rx::ObservableValue<bool> SoundEnabled{false};
    engine::rx::ObservableValue<bool> MusicEnabled{false};

    // Scene values.
    void SetSoundsConfig(SoundsConfig* config) { _soundsConfig = config; }
    void SetMusicSource(engine::audio::AudioSource* source) { _musicSource = source; }
    void SetSoundSource(engine::audio::AudioSource* source) { _soundSource = source; }

    void PlaySound(SoundTypes type);
    void PlaySound(const engine::audio::AudioClip& clip, float volume);
    // Starts from the beginning, also when the same track is playing.
    void PlayMusic(MusicTypes type);
    void PauseMusic();
    void ResumeMusic();

protected:
    engine::Task<> ManagerInitialization() override;

private:
    void SetMuted(bool muted);

    engine::Ref<SoundsConfig> _soundsConfig;
    engine::Ref<engine::audio::AudioSource> _musicSource;
    engine::Ref<engine::audio::AudioSource> _soundSource;
};
