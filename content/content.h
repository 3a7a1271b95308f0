#pragma once

#include <filesystem>

namespace engine {
class Runtime;
}

namespace content {

// Registers everything the game loads by path: the configuration assets, the sprites, the level
// templates, the units' templates and the grid items' templates; names the battle's physics
// layers. The configuration files are read from `dataDirectory`, content/data of the source tree
// unless another folder is given, and the sprites from the "sprites" folder beside it.
void RegisterContent(engine::Runtime& runtime);
void RegisterContent(engine::Runtime& runtime, const std::filesystem::path& dataDirectory);

}  // namespace content
