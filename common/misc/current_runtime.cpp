/*
 * Asks for the current Runtime on every call and caches nothing, so a replaced Runtime is picked
 * up.
 */
#include "common/misc/current_runtime.h"

#include <stdexcept>

#include "engine/core/runtime.h"

namespace common {

engine::Runtime& CurrentRuntime() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) {
        throw std::logic_error("the common library was used while no Runtime exists");
    }
    return *runtime;
}

}  // namespace common
