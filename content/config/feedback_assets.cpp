/*
 * Turns two JSON files into the sound and vibration assets that are loaded by path. Each factory
 * reads its file into a plain object of entry lists, then converts the lists into maps keyed by
 * kind. For sounds the conversion also loads the audio clips and registers them, so that work
 * falls on the first load of the sounds asset and not on registration.
 */
#include "content/config/feedback_assets.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/sound/feedback_configs.h"
#include "content/config/feedback_files.h"
#include "engine/audio/clip_file.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace content {

namespace {

// The clip of `kind`, registered once from its file; a later entry of the same kind wins.
template <class Kind>
void AddClips(engine::Resources& resources, engine::Logger& log,
              const std::filesystem::path& soundsDirectory,
              const std::vector<ClipEntry<Kind>>& entries,
              std::map<Kind, AudioClipParameters>& clips) {
    for (const ClipEntry<Kind>& entry : entries) {
        // Leaves a kind without a file out of the map, instead of giving it an entry with no clip.
        // ReadClip has already reported it.
        if (entry.file.empty()) {
            continue;
        }
        // The path comes from the kind and not from the file name, so two kinds that use the same
        // WAV file get a clip each.
        const std::string name(NameOf(entry.type));
        const std::string path = "Sounds/" + name;
        if (!resources.Has(path)) {
            resources.Register(path,
                               engine::audio::LoadClip(name, soundsDirectory / entry.file, log));
        }
        clips[entry.type] = {resources.Load<engine::audio::AudioClip>(path), entry.volume};
    }
}

}  // namespace

void RegisterFeedbackAssets(engine::Resources& resources, engine::Logger& log,
                            const std::filesystem::path& dataDirectory,
                            const std::filesystem::path& soundsDirectory) {
    // The directories are copied because the factory outlives this call. The registry and the
    // logger are held by reference and must still exist when it runs.
    resources.RegisterFactory(
        "Config/SoundsConfig", [&resources, &log, dataDirectory, soundsDirectory] {
            SoundsFile file;
            ReadConfigFile(file, dataDirectory / "SoundsConfig.json", log);
            auto config = std::make_unique<SoundsConfig>();
            config->SetName("SoundsConfig");
            // Music and sounds share the "Sounds/" prefix, so a music kind and a sound kind must
            // not have the same name.
            AddClips(resources, log, soundsDirectory, file.music, config->music);
            AddClips(resources, log, soundsDirectory, file.sounds, config->sounds);
            return config;
        });
    resources.RegisterFactory("Config/VibrationsConfig", [&log, dataDirectory] {
        VibrationsFile file;
        ReadConfigFile(file, dataDirectory / "VibrationsConfig.json", log);
        auto config = std::make_unique<VibrationsConfig>();
        config->SetName("VibrationsConfig");
        for (const VibrationsFile::Entry& entry : file.vibrations) {
            // Assignment replaces, so a kind listed twice keeps its last parameters; one that is
            // not listed is absent from the map.
            config->vibrations[entry.type] = entry.parameters;
        }
        return config;
    });
}

}  // namespace content
