#pragma once

#include <filesystem>

#include "content/config/config_assets.h"

namespace engine {
class Runtime;
}

namespace content {

// Starts the game in `runtime`: checks the content folder, registers the content and the two
// scenes ("Loading" and "GameProd"), installs the start-up hooks and loads the loader scene,
// whose loader loads "GameProd" in the frames that follow. False when start-up failed at once;
// the reason, then and later, is AppCore::StartupFailure().
// `contentDirectory` holds data/ and sounds/.
bool StartGame(engine::Runtime& runtime,
               const std::filesystem::path& contentDirectory = SourceContentDirectory());

}  // namespace content
