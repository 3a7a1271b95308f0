#pragma once

#include <filesystem>

namespace engine {
class Logger;
class Resources;
}  // namespace engine

namespace content {

// Registers every PNG file of `folder` (the sprites scripts/make-sprites writes) under
// "Sprites/<file name without .png>", read on first use; names already registered are left as
// they are. A missing folder and a file that cannot be read are reported by an error line.
void RegisterSpriteFiles(engine::Resources& resources, engine::Logger& log,
                         const std::filesystem::path& folder);

}  // namespace content
