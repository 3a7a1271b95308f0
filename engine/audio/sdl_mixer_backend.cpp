// The only file that sees SDL_mixer.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine::audio {

namespace {

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// How many sounds can play at once, one-shots and source voices together.
constexpr int kChannels = 32;

// Scales [0, 1] to the mixer's whole-number range and rounds to the nearest step: with a maximum
// of 128, 0.3 gives 38.4, plus 0.5 is 38.9, cut to 38.
int MixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// Built only once the device is open, since its destructor closes both the device and the audio
// subsystem. Each source maps to the channel and chunk of its latest voice; one-shots are not
// entered, so nothing can pause or stop them singly.
class SdlMixerBackend final : public AudioBackend {
public:
    explicit SdlMixerBackend(Logger& log) : log_(log) {}
    ~SdlMixerBackend() override {
        // Channels are halted before their chunks are freed, and the chunks are freed while the
        // mixer is still open. Left to the member's own destructor, they would be freed after
        // Mix_CloseAudio().
        Mix_HaltChannel(-1);
        chunks_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string_view Name() const override { return "SDL_mixer"; }

    void PlayOneShot(const AudioClip& clip, float volume) override {
        Mix_Chunk* chunk = Load(clip);
        if (chunk == nullptr) {
            return;
        }
        // -1 asks for a free channel; when there is none, the one-shot is dropped without a log
        // line.
        const int channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel >= 0) {
            // The channel is known only once playback has begun, and it keeps the volume of its
            // previous sound, so each start sets it.
            Mix_Volume(channel, MixVolume(volume));
        }
    }

    void Play(ObjectHandle source, const AudioClip& clip, float volume, bool loop) override {
        // Frees the source's old channel first, so a restart can reuse it when all the others are
        // busy. If the load then fails, the source is left without a voice.
        Stop(source);
        Mix_Chunk* chunk = Load(clip);
        if (chunk == nullptr) {
            return;
        }
        // The last argument counts repeats after the first run: 0 plays once, -1 repeats without
        // end.
        const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            log_.Warning(fmt::format("Audio: no free channel for \"{0}\"", clip.Name()));
            return;
        }
        Mix_Volume(channel, MixVolume(volume));
        voices_[Key(source)] = {channel, chunk};
    }

    void Pause(ObjectHandle source) override {
        if (const int channel = Channel(source); channel >= 0) {
            Mix_Pause(channel);
        }
    }

    void Resume(ObjectHandle source) override {
        if (const int channel = Channel(source); channel >= 0) {
            Mix_Resume(channel);
        }
    }

    void Stop(ObjectHandle source) override {
        // The test matters because -1 addresses every channel: without it, stopping a source that
        // has no voice would halt all sound.
        if (const int channel = Channel(source); channel >= 0) {
            Mix_HaltChannel(channel);
        }
        voices_.erase(Key(source));
    }

    void SetVolume(ObjectHandle source, float volume) override {
        if (const int channel = Channel(source); channel >= 0) {
            Mix_Volume(channel, MixVolume(volume));
        }
    }

private:
    struct Voice {
        int channel;
        Mix_Chunk* chunk;
    };

    // Index 2 with generation 5 becomes 0x0000000200000005, so a reused index with a new
    // generation gets an entry of its own.
    static std::uint64_t Key(ObjectHandle handle) {
        return (static_cast<std::uint64_t>(handle.index) << 32) | handle.generation;
    }

    // The source's channel while it still plays the source's chunk (a finished one-shot voice
    // may have taken the channel since).
    int Channel(ObjectHandle source) const {
        auto it = voices_.find(Key(source));
        if (it == voices_.end() || Mix_GetChunk(it->second.channel) != it->second.chunk) {
            return -1;
        }
        return it->second.channel;
    }

    // Clips with the same path share one chunk. The cache owns it and drops entries only in the
    // destructor, so the pointers kept in voices_ stay valid as the map grows. Null means that the
    // load failed.
    Mix_Chunk* Load(const AudioClip& clip) {
        const std::string path = clip.File().string();
        if (auto it = chunks_.find(path); it != chunks_.end()) {
            return it->second.get();
        }
        ChunkPtr chunk(Mix_LoadWAV(path.c_str()));
        if (chunk == nullptr) {
            log_.Error(fmt::format("Audio: cannot load \"{0}\": {1}", path, Mix_GetError()));
        }
        // A failed load is remembered too, so that the error is logged once.
        return chunks_.emplace(path, std::move(chunk)).first->second.get();
    }

    Logger& log_;
    std::unordered_map<std::string, ChunkPtr> chunks_;
    std::unordered_map<std::uint64_t, Voice> voices_;
};

}  // namespace

// Each failure path undoes what was opened before it and returns the silent backend, so the result
// is never null.
std::unique_ptr<AudioBackend> OpenDeviceBackend(Logger& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning(
            fmt::format("Audio: no audio device ({0}); the game runs silent", SDL_GetError()));
        return std::make_unique<SilentAudioBackend>();
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log.Warning(
            fmt::format("Audio: no audio device ({0}); the game runs silent", Mix_GetError()));
        // Balances the successful init above; once a device is open, the backend's destructor does
        // this instead.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudioBackend>();
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<SdlMixerBackend>(log);
}

}  // namespace engine::audio
