/*
 * Keeps the backend pointer non-null from construction on: a null replacement becomes the silent
 * backend, so Backend() can be dereferenced without a check.
 */
#include "engine/audio/audio.h"

#include "engine/core/runtime.h"

namespace engine::audio {

Audio::Audio(Runtime& runtime)
    : runtime_(runtime), backend_(std::make_unique<SilentAudioBackend>()) {}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend != nullptr ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

void Audio::UseDevice() {
    SetBackend(OpenDeviceBackend(runtime_.Log()));
}

}  // namespace engine::audio
