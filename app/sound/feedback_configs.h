#pragma once

#include <map>

#include "app/sound/feedback_types.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"

// The entry of `key`, or null.
template <class Map, class Key>
const typename Map::mapped_type* FindEntry(const Map& map, Key key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// A clip and its volume: the one-shot volume scale, or the music volume.
struct AudioClipParameters {
    engine::Ref<engine::audio::AudioClip> clip;
    float volume = 1.0f;
};

// How a vibration feels. Without `useCustom` every request is the short default buzz.
struct VibrationParameters {
    int hapticType = 0;
    bool useCustom = false;
    int duration = 0;
    int strength = 0;
};

// The clips of the game's sounds and music, at most one entry per kind.
class SoundsConfig final : public engine::Asset {
public:
    std::map<MusicTypes, AudioClipParameters> music;
    std::map<SoundTypes, AudioClipParameters> sounds;
};

class VibrationsConfig final : public engine::Asset {
public:
    std::map<VibrationsTypes, VibrationParameters> vibrations;
};
