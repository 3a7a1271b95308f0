#pragma once

#include <string>

#include "engine/rx/observable_value.h"

namespace engine {
class Runtime;
}

// What start-up publishes to the whole application, one per Runtime
// (Runtime::Service<StartupState>()), so that two Runtimes in one process share nothing.
struct StartupState {
    // Turns true once, when every manager has registered and the first level is in place.
    engine::rx::ObservableValue<bool> appInitialized{false};
    // The reason start-up gave up, or empty while it has not.
    engine::rx::ObservableValue<std::string> failure{std::string()};
    // The scene's choice; see AppParameters.
    bool loadLevelInMenu = false;

    // The current Runtime's state; throws std::logic_error without one.
    static StartupState& Current();
};
