#pragma once

#include "engine/core/fwd.h"
#include "engine/prefs/preference_store.h"

namespace engine {

// The Runtime's preference store, "prefs.sqlite3" in the persistent data folder, opened on
// first use. It commits the writes of each frame in the frame's Commit phase.
PreferenceStore& Preferences(Runtime& runtime);

}  // namespace engine
