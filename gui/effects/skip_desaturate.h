#pragma once

#include "engine/core/behaviour.h"

namespace Vessmark::Gui {

// Marks an object whose whole subtree GuiEffect::Desaturate leaves as it is.
class SkipDesaturate final : public engine::Behaviour {};

}  // namespace Vessmark::Gui
