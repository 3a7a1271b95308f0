#pragma once

#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"

namespace engine {

// The Runtime's preference store, "prefs.sqlite3" in the persistent data folder, opened on
// first use.
PreferenceStore& Preferences(Runtime& runtime);

}  // namespace engine
