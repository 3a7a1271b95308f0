/*
 * Holds the store in a service built from the Runtime, which supplies its folder and logger;
 * callers borrow the reference.
 */
#include "engine/prefs/preferences.h"

#include "engine/core/runtime.h"

namespace engine {

namespace {

struct PreferencesService {
    explicit PreferencesService(Runtime& runtime)
        : store(runtime.App().PersistentDataPath() / "prefs.sqlite3", runtime.Log()) {}
    PreferenceStore store;
};

}  // namespace

PreferenceStore& Preferences(Runtime& runtime) {
    return runtime.Service<PreferencesService>().store;
}

}  // namespace engine
