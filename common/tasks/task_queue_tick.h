#pragma once

#include <cstdint>

namespace Vessmark::Common {

// The current Runtime's millisecond tick (the steady clock's when no Runtime exists), masked to
// its low 31 bits so that it is never negative.
std::int32_t TaskQueueTick();

}  // namespace Vessmark::Common
