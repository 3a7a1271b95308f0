/*
 * Copies the scene's choice into StartupState when the object is created and reads it back from
 * there, answering false when there is no Runtime or no state yet.
 */
#include "app/core/app_parameters.h"

#include "app/core/startup_state.h"
#include "engine/core/runtime.h"

bool AppParameters::LoadLevelInMenu() {
    const engine::Runtime* runtime = engine::Runtime::Current();
    const StartupState* state = runtime ? runtime->FindService<StartupState>() : nullptr;
    return state != nullptr && state->loadLevelInMenu;
}

void AppParameters::OnObjectCreated() {
    OwningRuntime().Service<StartupState>().loadLevelInMenu = _loadLevelInMenu;
}
