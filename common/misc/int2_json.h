#pragma once

// The JSON mapping of Int2, for the code that reads or writes configuration; kept apart so that
// Int2 itself does not bring in the JSON library.

#include <nlohmann/json.hpp>

#include "common/misc/int2.h"

namespace Tarnwick::Common {

// As configuration assets store it: {"x": .., "y": ..}; a missing field keeps its default.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Int2, x, y)

}  // namespace Tarnwick::Common
