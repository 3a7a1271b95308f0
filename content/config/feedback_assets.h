#pragma once

#include <filesystem>

namespace engine {
class Logger;
class Resources;
}  // namespace engine

namespace content {

// Registers "Config/SoundsConfig" and "Config/VibrationsConfig", each read on first load from
// its JSON file in `dataDirectory`. Each clip the sounds name is registered as "Sounds/<kind>"
// from its WAV file in `soundsDirectory`. A missing or faulty file is reported; what it set
// correctly is kept, the rest stays empty (no sound, the default buzz).
void RegisterFeedbackAssets(engine::Resources& resources, engine::Logger& log,
                            const std::filesystem::path& dataDirectory,
                            const std::filesystem::path& soundsDirectory);

}  // namespace content
