/*
 * Formats each call as one line of text and appends it to a public list in call order. Source
 * handles are left out, so the same call from two sources gives the same line.
 */
#include <fmt/format.h>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"

namespace engine::audio {

void RecordingAudioBackend::PlayOneShot(const AudioClip& clip, float volume) {
    calls.push_back(fmt::format("one-shot {0} {1}", clip.Name(), volume));
}

void RecordingAudioBackend::Play(ObjectHandle, const AudioClip& clip, float volume, bool loop) {
    // The suffix carries its own space, so a clip that does not loop ends at the volume, as in
    // "play Music 0.8".
    calls.push_back(fmt::format("play {0} {1}{2}", clip.Name(), volume, loop ? " loop" : ""));
}

void RecordingAudioBackend::Pause(ObjectHandle) {
    calls.push_back("pause");
}
void RecordingAudioBackend::Resume(ObjectHandle) {
    calls.push_back("resume");
}
void RecordingAudioBackend::Stop(ObjectHandle) {
    calls.push_back("stop");
}

void RecordingAudioBackend::SetVolume(ObjectHandle, float volume) {
    calls.push_back(fmt::format("volume {0}", volume));
}

}  // namespace engine::audio
