#pragma once

#include <filesystem>

#include "engine/core/resources.h"

namespace engine::audio {

// A sound file (WAV) loaded by the backend when it is first played.
class AudioClip : public Asset {
public:
    AudioClip(std::string name, std::filesystem::path file, float length)
        : file_(std::move(file)), length_(length) {
        SetName(std::move(name));
    }
    const std::filesystem::path& File() const { return file_; }
    // Seconds.
    float Length() const { return length_; }

private:
    std::filesystem::path file_;
    float length_;
};

}  // namespace engine::audio
