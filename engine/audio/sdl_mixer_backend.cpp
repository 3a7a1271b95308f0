// The only file that sees SDL_mixer. The library is loaded when a device is first opened, not
// linked: it brings some fifty decoder and sound-server libraries with it, which a headless run
// (the tests, scripted runs) would otherwise map and bind at every start.
#include <SDL.h>
#include <SDL_loadso.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine::audio {

namespace {

// The functions of SDL_mixer this backend calls, found in the loaded library.
struct Mixer {
    // The types come from the SDL_mixer header by decltype, which is not evaluated, so naming the
    // functions here does not make the program link against the library.
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_GetChunk) GetChunk = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;

    int PlayChannel(int channel, Mix_Chunk* chunk, int loops) const {
        // The last argument, -1, sets no time limit, so the chunk ends by its own length and loop
        // count.
        return PlayChannelTimed(channel, chunk, loops, -1);
    }
};

constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

// The library's functions, loaded once per process and kept (SDL_mixer cannot be unloaded while
// SDL's audio thread may call into it); null, with the reason in `error`, when it cannot load.
const Mixer* LoadMixer(std::string& error) {
    static Mixer mixer;
    static bool loaded = false;
    static std::string failure;
    // A failure is kept like a success: once `failure` has text, later calls return the same
    // reason without trying the library again.
    if (!loaded && failure.empty()) {
        void* library = SDL_LoadObject(kMixerLibrary);
        if (library == nullptr) {
            failure = SDL_GetError();
        } else {
            bool found = true;
            const auto find = [&](auto& function, const char* name) {
                function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                    SDL_LoadFunction(library, name));
                // One missing function makes the whole load fail, so a Mixer that is handed out
                // has no null pointers.
                found = found && function != nullptr;
            };
            find(mixer.OpenAudio, "Mix_OpenAudio");
            find(mixer.CloseAudio, "Mix_CloseAudio");
            find(mixer.AllocateChannels, "Mix_AllocateChannels");
            find(mixer.LoadWAV_RW, "Mix_LoadWAV_RW");
            find(mixer.FreeChunk, "Mix_FreeChunk");
            find(mixer.PlayChannelTimed, "Mix_PlayChannelTimed");
            find(mixer.GetChunk, "Mix_GetChunk");
            find(mixer.HaltChannel, "Mix_HaltChannel");
            find(mixer.Pause, "Mix_Pause");
            find(mixer.Resume, "Mix_Resume");
            find(mixer.Volume, "Mix_Volume");
            if (found) {
                loaded = true;
            } else {
                failure = fmt::format("{0} lacks a function this game calls", kMixerLibrary);
            }
        }
    }
    error = failure;
    return loaded ? &mixer : nullptr;
}

// Carries the Mixer because the free function is known only at run time, through its pointer.
struct ChunkDeleter {
    const Mixer* mixer;
    void operator()(Mix_Chunk* chunk) const { mixer->FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// Shared by one-shots and the sources' own voices; when all 32 are busy, a new sound is not
// started.
constexpr int kChannels = 32;

int MixVolume(float volume) {
    // Adding 0.5 rounds to the nearest step instead of cutting off: with a maximum of 128, a
    // volume of 0.7 gives 89.6 + 0.5 = 90.1, so 90 and not 89.
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

class SdlMixerBackend final : public AudioBackend {
public:
    SdlMixerBackend(const Mixer& mixer, Logger& log) : mix_(mixer), log_(log) {}
    ~SdlMixerBackend() override {
        // The order matters: channels stop before the chunks they read are freed, and the chunks
        // are freed here because the member itself would be destroyed only after this body, when
        // the mixer is already closed. The last call gives back the audio subsystem that
        // OpenDeviceBackend started.
        mix_.HaltChannel(-1);
        chunks_.clear();
        mix_.CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string_view Name() const override { return "SDL_mixer"; }

    void PlayOneShot(const AudioClip& clip, float volume) override {
        Mix_Chunk* chunk = Load(clip);
        if (chunk == nullptr) {
            return;
        }
        // Channel -1 asks for any free one. The volume can be set only afterwards, when the
        // channel is known, and it must be set each time because a channel keeps the volume of its
        // previous sound.
        const int channel = mix_.PlayChannel(-1, chunk, 0);
        if (channel >= 0) {
            mix_.Volume(channel, MixVolume(volume));
        }
    }

    void Play(ObjectHandle source, const AudioClip& clip, float volume, bool loop) override {
        // Ends the source's earlier voice first, so it has at most one and a repeated Play starts
        // over. This happens before the load, so the old sound stops even when the new clip cannot
        // be loaded.
        Stop(source);
        Mix_Chunk* chunk = Load(clip);
        if (chunk == nullptr) {
            return;
        }
        // The loop count is the number of extra repeats: 0 plays once, -1 repeats without end.
        const int channel = mix_.PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            log_.Warning(fmt::format("Audio: no free channel for \"{0}\"", clip.Name()));
            return;
        }
        mix_.Volume(channel, MixVolume(volume));
        // The chunk is stored with the channel so that Channel() can later tell whether the
        // channel still belongs to this voice.
        voices_[Key(source)] = {channel, chunk};
    }

    void Pause(ObjectHandle source) override {
        if (const int channel = Channel(source); channel >= 0) {
            mix_.Pause(channel);
        }
    }

    void Resume(ObjectHandle source) override {
        if (const int channel = Channel(source); channel >= 0) {
            mix_.Resume(channel);
        }
    }

    void Stop(ObjectHandle source) override {
        if (const int channel = Channel(source); channel >= 0) {
            mix_.HaltChannel(channel);
        }
        // Erased even when Channel() found nothing to halt, so that the entry of a voice that lost
        // its channel goes too.
        voices_.erase(Key(source));
    }

    void SetVolume(ObjectHandle source, float volume) override {
        if (const int channel = Channel(source); channel >= 0) {
            mix_.Volume(channel, MixVolume(volume));
        }
    }

private:
    struct Voice {
        int channel;
        Mix_Chunk* chunk;
    };

    static std::uint64_t Key(ObjectHandle handle) {
        // The index goes into the upper 32 bits and the generation below: index 3, generation 2
        // gives 0x300000002. Handles that share an index but differ in generation thus get
        // different keys.
        return (static_cast<std::uint64_t>(handle.index) << 32) | handle.generation;
    }

    // The source's channel while it still plays the source's chunk (a finished one-shot voice
    // may have taken the channel since).
    int Channel(ObjectHandle source) const {
        auto it = voices_.find(Key(source));
        // No entry and a channel taken over by another chunk both give -1, which the callers treat
        // as nothing to do.
        if (it == voices_.end() || mix_.GetChunk(it->second.channel) != it->second.chunk) {
            return -1;
        }
        return it->second.channel;
    }

    Mix_Chunk* Load(const AudioClip& clip) {
        const std::string path = clip.File().string();
        // Chunks are shared by path, so two clips of the same file are loaded once. An entry may
        // hold null, from a load that failed before, and that null is returned as it is.
        if (auto it = chunks_.find(path); it != chunks_.end()) {
            return it->second.get();
        }
        // The 1 makes SDL_mixer close the file stream itself, so it must not be closed again here.
        ChunkPtr chunk(mix_.LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1), ChunkDeleter{&mix_});
        if (chunk == nullptr) {
            log_.Error(fmt::format("Audio: cannot load \"{0}\": {1}", path, Mix_GetError()));
        }
        // A failed load is remembered too, so that the error is logged once.
        return chunks_.emplace(path, std::move(chunk)).first->second.get();
    }

    const Mixer& mix_;
    Logger& log_;
    // Owns the loaded chunks until the backend is destroyed; entries are not removed earlier, so
    // the plain pointers in voices_ and on the channels stay valid.
    std::unordered_map<std::string, ChunkPtr> chunks_;
    std::unordered_map<std::uint64_t, Voice> voices_;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenDeviceBackend(Logger& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning(
            fmt::format("Audio: no audio device ({0}); the game runs silent", SDL_GetError()));
        return std::make_unique<SilentAudioBackend>();
    }
    std::string error;
    const Mixer* mixer = LoadMixer(error);
    if (mixer == nullptr) {
        log.Warning(fmt::format("Audio: cannot load {0} ({1}); the game runs silent", kMixerLibrary,
                                error));
        // Balances the SDL_InitSubSystem call above, as each exit after it must; on success the
        // backend's destructor does this instead.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudioBackend>();
    }
    if (mixer->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log.Warning(
            fmt::format("Audio: no audio device ({0}); the game runs silent", Mix_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudioBackend>();
    }
    // Must follow OpenAudio, and replaces the mixer's default number of channels.
    mixer->AllocateChannels(kChannels);
    return std::make_unique<SdlMixerBackend>(*mixer, log);
}

}  // namespace engine::audio
