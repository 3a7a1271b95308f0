/*
 * Plays clips looked up by kind, with one source for effects and another for looping music.
 * Initialization needs the config and both sources, then follows the player's sound setting, which
 * drives SoundEnabled and MusicEnabled together. SoundEnabled in turn mutes or unmutes both
 * sources. A lookup that finds no entry or no clip logs an error and plays nothing.
 */
#include "app/sound/m_sound.h"

#include "app/sound/player_feedback_settings.h"
#include "common/managers/managers.h"

engine::Task<> MSound::ManagerInitialization() {
    engine::Logger& log = OwningRuntime().Log();
    // Collected rather than returned at once, so one start reports each missing reference.
    bool failed = false;
    if (!_soundsConfig) {
        log.Error("[SoundManager]: SoundConfig is not stated");
        failed = true;
    }
    if (!_musicSource) {
        log.Error("[SoundManager]: MusicSource is not stated");
        failed = true;
    }
    if (!_soundSource) {
        log.Error("[SoundManager]: SoundSource is not stated");
        failed = true;
    }
    if (failed) {
        log.Error("[SoundManager]: Couldn't initialize due to errors");
        AbortRegistration();
        co_return;
    }
    // Subscribed before the wait below, so the sources are already muted while the settings are
    // still being resolved.
    LifetimeDisposables.Add(SoundEnabled.Subscribe([this](bool enabled) { SetMuted(!enabled); }));
    engine::Ref<PlayerSettings> settings =
        co_await Vessmark::Common::Managers::ResolveAsync<PlayerSettings>();
    if (!settings) {
        co_return;
    }
    LifetimeDisposables.Add(settings->SoundEnabled.Subscribe([this](bool enabled) {
        // One saved switch feeds both values; the muting follows through the SoundEnabled
        // subscription above.
        SoundEnabled.SetValue(enabled);
        MusicEnabled.SetValue(enabled);
    }));
}

void MSound::SetMuted(bool muted) {
    for (engine::audio::AudioSource* source : {_musicSource.Get(), _soundSource.Get()}) {
        if (source != nullptr) {
            source->SetMute(muted);
        }
    }
}

void MSound::PlaySound(SoundTypes type) {
    engine::Logger& log = OwningRuntime().Log();
    const AudioClipParameters* entry =
        _soundsConfig ? FindEntry(_soundsConfig->sounds, type) : nullptr;
    if (entry == nullptr) {
        log.Format(engine::LogType::Error, "[SoundManager]: {0} sound is missing", NameOf(type));
        return;
    }
    engine::audio::AudioClip* clip = entry->clip.Get();
    if (clip == nullptr) {
        log.Error("[SoundManager]: sound audio clip is missing");
        return;
    }
    PlaySound(*clip, entry->volume);
}

void MSound::PlaySound(const engine::audio::AudioClip& clip, float volume) {
    // An effect requested while sound is off is skipped, not played muted, so its tail cannot
    // surface when sound returns.
    if (SoundEnabled.Value() && _soundSource) {
        _soundSource->PlayOneShot(clip, volume);
    }
}

void MSound::PlayMusic(MusicTypes type) {
    engine::Logger& log = OwningRuntime().Log();
    const AudioClipParameters* entry =
        _soundsConfig ? FindEntry(_soundsConfig->music, type) : nullptr;
    if (entry == nullptr) {
        log.Format(engine::LogType::Error, "[SoundManager]: {0} music is missing", NameOf(type));
        return;
    }
    engine::audio::AudioClip* clip = entry->clip.Get();
    if (clip == nullptr) {
        log.Error("[SoundManager]: music audio clip is missing");
        return;
    }
    if (!_musicSource) {
        return;
    }
    // The source is configured only when the clip changes; a repeat of the same track keeps its
    // volume and loop settings.
    if (_musicSource->Clip() != clip) {
        _musicSource->SetClip(clip);
        _musicSource->SetVolume(entry->volume);
        _musicSource->SetLoop(true);
    }
    if (MusicEnabled.Value()) {
        _musicSource->Play();
    }
}

void MSound::PauseMusic() {
    if (_musicSource) {
        _musicSource->Pause();
    }
}

void MSound::ResumeMusic() {
    if (_musicSource) {
        _musicSource->Resume();
    }
}
