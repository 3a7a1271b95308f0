#pragma once

#include "engine/core/fwd.h"

namespace common {

// The Runtime that the static facades and helpers of the common library work on. Throws
// std::logic_error when no Runtime exists, which is a start-up mistake rather than bad input.
engine::Runtime& CurrentRuntime();

}  // namespace common
