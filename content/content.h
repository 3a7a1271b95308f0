#pragma once

#include <filesystem>

namespace engine {
class Runtime;
}

namespace content {

// Registers everything the game loads by path: the configuration assets, the level templates,
// the units' templates and the grid items' templates; names the battle's physics layers.
// The configuration files are read from data/ of `contentDirectory`, the clips from its sounds/;
// the source tree's content folder unless another is given.
void RegisterContent(engine::Runtime& runtime);
void RegisterContent(engine::Runtime& runtime, const std::filesystem::path& contentDirectory);

}  // namespace content
