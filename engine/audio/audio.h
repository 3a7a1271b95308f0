#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {
class Runtime;
}

namespace engine::audio {

// The Runtime's sound output. It starts silent; the game opens the device with UseDevice() and
// tests install a recording backend with SetBackend().
class Audio {
public:
    explicit Audio(Runtime& runtime);
    AudioBackend& Backend() { return *backend_; }
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The SDL_mixer backend, or the silent one after a log line when no device opens.
    void UseDevice();

private:
    Runtime& runtime_;
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine::audio
