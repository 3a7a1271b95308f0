#pragma once

#include <string>

#include "engine/core/color.h"

namespace engine {
class Resources;
}

namespace content {

// Registers under `path`, when missing, a rounded panel of `colour` with a lighter top and a
// darker rim, sliced so that its corners keep their size on any rectangle. Returns `path`.
std::string RegisterPanelSprite(engine::Resources& resources, const std::string& path,
                                engine::Color colour);

}  // namespace content
