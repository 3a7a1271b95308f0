/*
 * Holds a source's clip, volume, mute and play state and passes changes on to the Runtime's
 * current audio backend, which is looked up at each call and knows the source by its object
 * handle. Play raises the playing flag and Stop lowers it; volume, mute, pause and resume reach
 * the backend only while it is up.
 */
#include "engine/audio/audio_source.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/number_check.h"
#include "engine/core/runtime.h"

namespace engine::audio {

namespace {

AudioBackend& BackendOf(const Object& object) {
    return object.OwningRuntime().Service<Audio>().Backend();
}

}  // namespace

AudioClip* AudioSource::Clip() const {
    return clip_.Get();
}

void AudioSource::SetClip(AudioClip* clip) {
    if (clip_.Get() == clip) {
        return;
    }
    Stop();
    clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
    if (!AcceptNumber(*this, "volume", volume)) {
        return;
    }
    // Kept even while nothing plays, since Play hands the audible volume to the backend when it
    // starts.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (playing_) {
        BackendOf(*this).SetVolume(Handle(), AudibleVolume());
    }
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) {
        return;
    }
    // Set before the backend call because AudibleVolume reads it: 0 when muted, the kept volume_
    // when not.
    mute_ = mute;
    if (playing_) {
        BackendOf(*this).SetVolume(Handle(), AudibleVolume());
    }
}

void AudioSource::Play() {
    AudioClip* clip = clip_.Get();
    if (clip == nullptr) {
        OwningRuntime().Log().Warning(
            fmt::format("AudioSource on \"{0}\" has no clip to play", Name()));
        return;
    }
    BackendOf(*this).Play(Handle(), *clip, AudibleVolume(), loop_);
    playing_ = true;
    paused_ = false;
}

void AudioSource::Pause() {
    if (playing_ && !paused_) {
        BackendOf(*this).Pause(Handle());
        paused_ = true;
    }
}

void AudioSource::Resume() {
    if (playing_ && paused_) {
        BackendOf(*this).Resume(Handle());
        paused_ = false;
    }
}

void AudioSource::Stop() {
    if (playing_) {
        BackendOf(*this).Stop(Handle());
    }
    playing_ = false;
    paused_ = false;
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (!AcceptNumber(*this, "volume", volumeScale) || mute_) {
        return;
    }
    // With volume_ at 0.5, a scale of 3 gives 1.5, which is clamped to 1.
    BackendOf(*this).PlayOneShot(clip, std::clamp(volume_ * volumeScale, 0.0f, 1.0f));
}

void AudioSource::OnObjectDisabled() {
    Stop();
}

}  // namespace engine::audio
