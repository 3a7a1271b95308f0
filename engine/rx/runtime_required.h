#pragma once

#include "engine/rx/observer.h"
#include "engine/rx/unit.h"

namespace engine {
class Runtime;
}

namespace engine::rx {

// The current Runtime for a source that lives on it (timers, frame streams); without one the
// observer gets an error naming `source` and the result is null.
Runtime* RequireRuntime(const Observer<Unit>& observer, const char* source);

}  // namespace engine::rx
