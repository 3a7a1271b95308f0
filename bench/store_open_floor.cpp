// The floor of the launch benchmark: a process that opens the preference store the way the game
// does at start-up (the same library, file name and folder, fresh each run), reads every key the
// first round reads and writes the values a fresh player's first round stores, then exits. What
// the game's launch costs beyond this is the engine, the content and the first frames.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: store_open_floor DATA_DIR\n";
        return 2;
    }
    engine::Logger logger;
    engine::PreferenceStore store(std::filesystem::path(argv[1]) / "prefs.sqlite3", logger);
    int sum = 0;
    for (const char* key :
         {"Level", "LosesInARow", "WinsInARow", "RoundsPlayed", "RateUsClicked", "SoundEnabled",
          "VibrationEnabled", "Titorial", "TowerLevel", "IsConditionCompleted"}) {
        sum += store.GetInt(key);
        store.SetInt(key, store.GetInt(key));
    }
    store.SetFloat("Money", store.GetFloat("Money", 10.0f));
    store.SetString("gridData", store.GetString("gridData", "{}"));
    return store.IsPersistent() && sum >= 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
