// The preference store beside the bare SQLite work it stands for, on the same kind of WAL database
// (the file is made by the store, so schema and settings match), to show the store's own cost as a
// ratio of the two: one write committed alone against one autocommit upsert, and one frame's
// commit against one raw transaction with the same rows. A frame with a purchase and a merge is
// measured with each write committed alone (how the store worked before it collected a frame's
// writes) and with the frame's one commit. Reading a saved grid of 100,000 records is measured
// last.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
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

// Seconds of wall time that `work` takes.
template <class Work>
double Timed(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both forms in each iteration, on two files of their own, so that both see the same machine; the
// ratio is before / after.
void BM_FramePurchaseAndMergeBeforeAndAfter(benchmark::State& state) {
    ScratchFolder folder;
    engine::Logger logger;
    engine::PreferenceStore before(folder.Path() / "before.sqlite3", logger);
    engine::PreferenceStore after(folder.Path() / "after.sqlite3", logger);
    double beforeSeconds = 0;
    double afterSeconds = 0;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        beforeSeconds += Timed([&] { WriteFrame(before, frame, true); });
        afterSeconds += Timed([&] { WriteFrame(after, frame, false); });
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["before_us"] = beforeSeconds / frames * 1e6;
    state.counters["after_us"] = afterSeconds / frames * 1e6;
    state.counters["before/after"] = beforeSeconds / afterSeconds;
    state.SetLabel("before: each write its own commit; after: the frame's one commit");
}
BENCHMARK(BM_FramePurchaseAndMergeBeforeAndAfter);

// The same two rows (the money and the grid) in one raw transaction: kept statements, the texts
// bound without copying. The floor of a frame's commit.
class RawTransaction {
public:
    explicit RawTransaction(const fs::path& file) : database_(OpenAsTheStoreDoes(file)) {
        sqlite3_prepare_v3(database_, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin_,
                           nullptr);
        sqlite3_prepare_v3(
            database_,
            "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
            -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
        sqlite3_prepare_v3(database_, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit_, nullptr);
    }
    ~RawTransaction() {
        sqlite3_finalize(begin_);
        sqlite3_finalize(upsert_);
        sqlite3_finalize(commit_);
        sqlite3_close(database_);
    }
    RawTransaction(const RawTransaction&) = delete;
    RawTransaction& operator=(const RawTransaction&) = delete;

    bool Run(int frame) {
        sqlite3_step(begin_);
        sqlite3_reset(begin_);
        sqlite3_bind_text(upsert_, 1, "Money", 5, SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, 2);
        sqlite3_bind_double(upsert_, 3, static_cast<double>(frame));
        sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        sqlite3_bind_text(upsert_, 1, "gridData", 8, SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, 3);
        sqlite3_bind_text(upsert_, 3, kGridText.data(), static_cast<int>(kGridText.size()),
                          SQLITE_STATIC);
        sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        const bool done = sqlite3_step(commit_) == SQLITE_DONE;
        sqlite3_reset(commit_);
        return done;
    }
    const char* Error() const { return sqlite3_errmsg(database_); }

private:
    sqlite3* database_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
};

// One frame's commit of the two rows a purchase and a merge leave, beside the raw transaction with
// the same rows, in the same run; the ratio is store / raw.
void BM_FrameCommitBesideRawTransaction(benchmark::State& state) {
    ScratchFolder folder;
    engine::Logger logger;
    engine::PreferenceStore store(folder.Path() / "store.sqlite3", logger);
    RawTransaction raw(folder.Path() / "raw.sqlite3");
    double storeSeconds = 0;
    double rawSeconds = 0;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        storeSeconds += Timed([&] {
            store.SetFloat("Money", static_cast<float>(frame));
            store.SetString("gridData", kGridText);
            store.Commit();
        });
        bool done = true;
        rawSeconds += Timed([&] { done = raw.Run(frame); });
        if (!done) {
            state.SkipWithError(raw.Error());
            break;
        }
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["store_us"] = storeSeconds / frames * 1e6;
    state.counters["raw_us"] = rawSeconds / frames * 1e6;
    state.counters["store/raw"] = storeSeconds / rawSeconds;
}
BENCHMARK(BM_FrameCommitBesideRawTransaction);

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
