#pragma once

#include <string>
#include <vector>

#include "app/config/config_asset.h"
#include "app/sound/feedback_configs.h"
#include "app/sound/feedback_types.h"

namespace content {

// A clip as SoundsConfig.json names it: its kind, its WAV file and its volume.
template <class Kind>
struct ClipEntry {
    Kind type{};
    std::string file;
    float volume = 1.0f;
};

// SoundsConfig.json as written, before its clips are made.
class SoundsFile final : public ConfigAsset {
public:
    std::vector<ClipEntry<MusicTypes>> music;
    std::vector<ClipEntry<SoundTypes>> sounds;

    void ReadFields(AssetFields& fields) override;
};

// VibrationsConfig.json as written: each kind with how it feels.
class VibrationsFile final : public ConfigAsset {
public:
    struct Entry {
        VibrationsTypes type{};
        VibrationParameters parameters;
    };
    std::vector<Entry> vibrations;

    void ReadFields(AssetFields& fields) override;
};

}  // namespace content
