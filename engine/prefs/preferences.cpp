/*
 * Keeps one store per Runtime as a service and commits it from a frame phase callback.
 */
#include "engine/prefs/preferences.h"

#include "engine/core/runtime.h"

namespace engine {

namespace {

struct PreferencesService {
    explicit PreferencesService(Runtime& runtime)
        : store(runtime.App().PersistentDataPath() / "prefs.sqlite3", runtime.Log()),
          frameCommit(runtime.Phases().Add(FramePhase::Commit, [this] { store.Commit(); })) {}
    // Declared before frameCommit, so the store exists before the callback is registered and is
    // destroyed after the connection.
    PreferenceStore store;
    ScopedConnection frameCommit;
};

}  // namespace

PreferenceStore& Preferences(Runtime& runtime) {
    return runtime.Service<PreferencesService>().store;
}

}  // namespace engine
