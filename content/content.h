#pragma once

namespace engine {
class Runtime;
}

namespace content {

// Registers everything the game loads by path: the configuration assets, the level templates
// and the grid items' templates.
void RegisterContent(engine::Runtime& runtime);

}  // namespace content
