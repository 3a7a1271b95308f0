#pragma once

#include <memory>
#include <string>

#include "engine/graphics/sprite.h"

namespace engine {

// A white rounded rectangle for buttons and cells, meant to be drawn as a sliced image tinted by
// its colour: 2 x radius + 2 pixels square (a two-pixel middle that stretches), a border of
// `radius` on every side, and quarter-circle corners whose rim is smoothed over one pixel.
// Null after an error line when the radius is not between 1 and kMaxRoundedRadius.
inline constexpr int kMaxRoundedRadius = 512;
std::unique_ptr<Sprite> MakeRoundedRectangleSprite(std::string name, int radius);

}  // namespace engine
