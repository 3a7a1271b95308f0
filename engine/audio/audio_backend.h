#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object_table.h"

namespace engine {
class Logger;
}

namespace engine::audio {

class AudioClip;

// Where sound goes. A source has at most one voice of its own (its clip, looping or not), named
// by the source's object handle; one-shots are fire-and-forget. Volumes are in [0, 1].
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view Name() const = 0;
    virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
    virtual void Play(ObjectHandle source, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Pause(ObjectHandle source) = 0;
    virtual void Resume(ObjectHandle source) = 0;
    virtual void Stop(ObjectHandle source) = 0;
    virtual void SetVolume(ObjectHandle source, float volume) = 0;
};

// Plays nothing: chosen when no audio device opens, and for headless runs.
class SilentAudioBackend final : public AudioBackend {
public:
    std::string_view Name() const override { return "silent"; }
    void PlayOneShot(const AudioClip&, float) override {}
    void Play(ObjectHandle, const AudioClip&, float, bool) override {}
    void Pause(ObjectHandle) override {}
    void Resume(ObjectHandle) override {}
    void Stop(ObjectHandle) override {}
    void SetVolume(ObjectHandle, float) override {}
};

// Writes down every call as a line such as "one-shot Click 0.5" or "play Music 0.8 loop", for
// tests.
class RecordingAudioBackend final : public AudioBackend {
public:
    std::string_view Name() const override { return "recording"; }
    void PlayOneShot(const AudioClip& clip, float volume) override;
    void Play(ObjectHandle source, const AudioClip& clip, float volume, bool loop) override;
    void Pause(ObjectHandle source) override;
    void Resume(ObjectHandle source) override;
    void Stop(ObjectHandle source) override;
    void SetVolume(ObjectHandle source, float volume) override;

    std::vector<std::string> calls;
};

// The SDL_mixer backend on the default audio device, or the silent one, after one log line,
// when no device opens.
std::unique_ptr<AudioBackend> OpenDeviceBackend(Logger& log);

}  // namespace engine::audio
