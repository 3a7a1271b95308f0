// The preference store beside the bare SQLite work it stands for, on the same kind of WAL database
// (the file is made by the store, so schema and settings match), to show the store's own cost as a
// ratio of the two: one write committed alone against one autocommit upsert, and one frame's
// commit against one raw transaction with the same rows. A frame with a purchase and a merge is
// measured with each write committed alone (how the store worked before it collected a frame's
// writes) and with the frame's one commit. Reading a saved grid of 100,000 records is measured
// last.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/data/grid_data_json.h"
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

// A bare connection to a database the store made, with the store's settings.
sqlite3* OpenAsTheStoreDoes(const fs::path& file) {
    {
        engine::Logger logger;
        engine::PreferenceStore creator(file, logger);
    }
    sqlite3* database = nullptr;
    sqlite3_open(file.c_str(), &database);
    sqlite3_exec(database, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                 nullptr);
    return database;
}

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
        store.Commit();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreferenceSetInt);

// The same upsert by hand: a kept statement, the key bound without copying, autocommit.
void BM_RawSqliteUpsert(benchmark::State& state) {
    ScratchFolder folder;
    sqlite3* database = OpenAsTheStoreDoes(folder.Path() / "prefs.sqlite3");
    sqlite3_stmt* upsert = nullptr;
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

// The writes of a frame with a purchase and a merge, as the game makes them: the money, then the
// grid three times for the purchase and three for the merge (the text of a grid of six items).
const std::string kGridText =
    R"({"priceId":0,"genPriceId":3,"chemPriceId":2,"cellData":[{"id":2,"lvl":3,"type":0},)"
    R"({"id":5,"lvl":1,"type":1},{"id":7,"lvl":2,"type":0},{"id":9,"lvl":1,"type":1},)"
    R"({"id":11,"lvl":4,"type":0},{"id":14,"lvl":1,"type":0}]})";
constexpr int kGridWritesOfTheFrame = 6;

void WriteFrame(engine::PreferenceStore& store, int frame, bool commitEachWrite) {
    store.SetFloat("Money", static_cast<float>(frame));
    if (commitEachWrite) {
        store.Commit();
    }
    for (int write = 0; write < kGridWritesOfTheFrame; ++write) {
        store.SetString("gridData", kGridText);
        if (commitEachWrite) {
            store.Commit();
        }
    }
    store.Commit();
}

void BM_FramePurchaseAndMerge(benchmark::State& state) {
    const bool commitEachWrite = state.range(0) == 1;
    ScratchFolder folder;
    engine::Logger logger;
    engine::PreferenceStore store(folder.Path() / "prefs.sqlite3", logger);
    int frame = 0;
    for (auto _ : state) {
        WriteFrame(store, ++frame, commitEachWrite);
    }
    state.SetLabel(commitEachWrite ? "before: each write its own commit"
                                   : "after: the frame's one commit");
}
BENCHMARK(BM_FramePurchaseAndMerge)->Arg(1)->Arg(0);

// One frame's commit of the two rows that frame leaves (the money and the grid).
void BM_FrameCommit(benchmark::State& state) {
    ScratchFolder folder;
    engine::Logger logger;
    engine::PreferenceStore store(folder.Path() / "prefs.sqlite3", logger);
    int frame = 0;
    for (auto _ : state) {
        store.SetFloat("Money", static_cast<float>(++frame));
        store.SetString("gridData", kGridText);
        store.Commit();
    }
}
BENCHMARK(BM_FrameCommit);

// The same two rows in one raw transaction: kept statements, the texts bound without copying.
void BM_RawSqliteTransaction(benchmark::State& state) {
    ScratchFolder folder;
    sqlite3* database = OpenAsTheStoreDoes(folder.Path() / "prefs.sqlite3");
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_prepare_v3(database, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin, nullptr);
    sqlite3_prepare_v3(
        database,
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
        -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    sqlite3_prepare_v3(database, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit, nullptr);
    int frame = 0;
    for (auto _ : state) {
        sqlite3_step(begin);
        sqlite3_reset(begin);
        sqlite3_bind_text(upsert, 1, "Money", 5, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, 2);
        sqlite3_bind_double(upsert, 3, static_cast<double>(++frame));
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_bind_text(upsert, 1, "gridData", 8, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, 3);
        sqlite3_bind_text(upsert, 3, kGridText.data(), static_cast<int>(kGridText.size()),
                          SQLITE_STATIC);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
        if (sqlite3_step(commit) != SQLITE_DONE) {
            state.SkipWithError(sqlite3_errmsg(database));
            break;
        }
        sqlite3_reset(commit);
    }
    sqlite3_finalize(begin);
    sqlite3_finalize(upsert);
    sqlite3_finalize(commit);
    sqlite3_close(database);
}
BENCHMARK(BM_RawSqliteTransaction);

// A saved grid of 100,000 records (a third of them unreadable) read into its records.
void BM_ReadHundredThousandRecords(benchmark::State& state) {
    std::string text = R"({"genPriceId":1,"cellData":[)";
    for (int i = 0; i < 100'000; ++i) {
        text += (i == 0 ? "" : ",");
        text += R"({"id":)" + std::to_string(i % 20) + R"(,"lvl":1,"type":)" +
                (i % 3 == 0 ? "9" : "0") + "}";
    }
    text += "]}";
    for (auto _ : state) {
        std::string error;
        std::vector<std::string> dropped;
        benchmark::DoNotOptimize(ReadGridData(text, error, dropped));
    }
}
BENCHMARK(BM_ReadHundredThousandRecords)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
