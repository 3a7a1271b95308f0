/*
 * Fetches the StartupState service of the current Runtime and throws when there is no Runtime to
 * ask.
 */
#include "app/core/startup_state.h"

#include <stdexcept>

#include "engine/core/runtime.h"

StartupState& StartupState::Current() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) {
        throw std::logic_error("start-up state is read inside a Runtime");
    }
    return runtime->Service<StartupState>();
}
