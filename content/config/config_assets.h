#pragma once

#include <filesystem>

class MConfig;

namespace engine {
class Logger;
class Resources;
}  // namespace engine

namespace content {

// The content folder of the source tree, the developers' default: its data/ holds the
// configuration files, its sounds/ the clips.
std::filesystem::path SourceContentDirectory();
// The configuration files of the source tree (its content/data).
std::filesystem::path DataDirectory();

// Registers every configuration asset under "Config/<class>", each read on first load from
// "<class>.json" in `dataDirectory`; a missing or faulty file is reported and its defaults kept.
void RegisterConfigAssets(engine::Resources& resources, engine::Logger& log,
                          const std::filesystem::path& dataDirectory);

// Sets MConfig's eight references to the registered assets, as the main scene places it.
void AssignConfigAssets(MConfig& config, engine::Resources& resources);

}  // namespace content
