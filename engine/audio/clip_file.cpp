/*
 * Makes a clip after loading the WAV file once just to measure its length; the samples are freed
 * again, and the clip keeps the path and the seconds.
 */
#include "engine/audio/clip_file.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine::audio {

std::unique_ptr<AudioClip> LoadClip(std::string name, const std::filesystem::path& file,
                                    Logger& log) {
    float seconds = 0.0f;
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV_RW(SDL_RWFromFile(file.string().c_str(), "rb"), 1, &spec, &samples, &bytes) ==
        nullptr) {
        log.Error(fmt::format("AudioClip \"{}\": cannot read \"{}\" as WAV: {}", name,
                              file.string(), SDL_GetError()));
    } else {
        const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
        if (spec.freq > 0 && frameBytes > 0) {
            // For 16-bit stereo a frame is 16 / 8 * 2 = 4 bytes, so 176400 bytes at 44100 Hz are
            // 44100 frames, or 1 second.
            seconds = static_cast<float>(bytes / static_cast<Uint32>(frameBytes)) /
                      static_cast<float>(spec.freq);
        }
        SDL_FreeWAV(samples);
    }
    return std::make_unique<AudioClip>(std::move(name), file, seconds);
}

}  // namespace engine::audio
