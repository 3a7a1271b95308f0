// One preference write beside the bare SQLite upsert it stands for, on the same kind of WAL
// database (the file is made by the store, so schema and settings match), to show the store's own
// cost as a ratio of the two.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"

namespace {

namespace fs = std::filesystem;

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }

    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

void BM_PreferenceSetInt(benchmark::State& state) {
    ScratchFolder folder;
    engine::Logger logger;
    engine::PreferenceStore store(folder.Path() / "prefs.sqlite3", logger);
    if (!store.IsPersistent()) {
        state.SkipWithError("no preference file");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        store.SetInt("Money", ++value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreferenceSetInt);

// The same upsert by hand: a kept statement, the key bound without copying, autocommit.
void BM_RawSqliteUpsert(benchmark::State& state) {
    ScratchFolder folder;
    const fs::path file = folder.Path() / "prefs.sqlite3";
    {
        engine::Logger logger;
        engine::PreferenceStore creator(file, logger);
    }
    sqlite3* database = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_open(file.c_str(), &database);
    sqlite3_exec(database, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                 nullptr);
    sqlite3_prepare_v3(
        database,
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
        -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    int value = 0;
    for (auto _ : state) {
        sqlite3_bind_text(upsert, 1, "Money", 5, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, 1);
        sqlite3_bind_int(upsert, 3, ++value);
        if (sqlite3_step(upsert) != SQLITE_DONE) {
            state.SkipWithError(sqlite3_errmsg(database));
            break;
        }
        sqlite3_reset(upsert);
    }
    state.SetItemsProcessed(state.iterations());
    sqlite3_finalize(upsert);
    sqlite3_close(database);
}
BENCHMARK(BM_RawSqliteUpsert);

}  // namespace

BENCHMARK_MAIN();
