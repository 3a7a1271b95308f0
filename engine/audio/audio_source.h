#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine::audio {

class AudioClip;

// Plays its clip (music: Play, Pause, Resume, looping) and one-shots (effects, which overlap).
// Mute silences the clip without stopping it, so a muted track runs on and is heard again when
// unmuted; one-shots are not started while muted. Volumes outside [0, 1] are clamped; NaN is
// refused with an error line.
class AudioSource : public Behaviour {
public:
    AudioClip* Clip() const;
    // Stops the current clip when it changes.
    void SetClip(AudioClip* clip);
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Mute() const { return mute_; }
    void SetMute(bool mute);

    // From the start, also when already playing.
    void Play();
    void Pause();
    void Resume();
    void Stop();
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }

    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

protected:
    void OnObjectDisabled() override;

private:
    float AudibleVolume() const { return mute_ ? 0.0f : volume_; }

    Ref<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace engine::audio
