#include "engine/prefs/preference_connection.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <system_error>
#include <variant>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kInMemoryNote =
    "using an in-memory store: preferences will not be kept after exit";

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

// What to do with a file that could not be used as it is.
enum class Verdict {
    // It may be sound (someone else holds it, the system ran short of something, a file beside
    // it could not be opened): it is left untouched and the store runs in memory.
    Unavailable,
    // It cannot be read or is not a preference database: it is moved aside and replaced.
    Damaged,
    // It can be read but not written here: its values are served from a copy in memory.
    ReadOnly,
};

struct OpenFailure {
    std::string reason;
    Verdict verdict = Verdict::Unavailable;
};

struct Opened {
    PreferenceConnection connection;
    // Why the file's values are served from memory; empty when the file itself is used.
    std::string readOnlyReason;
};

using OpenResult = std::variant<Opened, OpenFailure>;

// Whether the file itself is beyond use: a folder in its place, or a file one may not read.
bool FileItselfUnusable(const fs::path& file) {
    std::error_code ignored;
    if (fs::is_directory(file, ignored)) {
        return true;
    }
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::close(descriptor);
        return false;
    }
    return errno == EACCES || errno == EPERM;
}

// Classifies a failed call on `file`. While its contents are read (`reading`), any failure that
// is not about access or resources ("unsupported file format", out of memory on absurd sizes)
// comes from the contents, so the file counts as damaged.
OpenFailure FailureOf(sqlite3* database, int result, const fs::path& file, bool reading) {
    const int primary = result & 0xff;
    OpenFailure failure{database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(result)};
    if (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) {
        const int systemError = database != nullptr ? sqlite3_system_errno(database) : 0;
        if (systemError != 0) {
            failure.reason += ": " + std::generic_category().message(systemError);
        }
    }
    switch (primary) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
            failure.verdict = Verdict::Unavailable;
            break;
        case SQLITE_READONLY:
            failure.verdict = Verdict::ReadOnly;
            break;
        case SQLITE_CANTOPEN:
            // Out of descriptors, or a -wal or -shm file one may not open, says nothing about
            // the file.
            failure.verdict = FileItselfUnusable(file) ? Verdict::Damaged : Verdict::Unavailable;
            break;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            failure.verdict = Verdict::Damaged;
            break;
        default:
            failure.verdict = reading ? Verdict::Damaged : Verdict::Unavailable;
            break;
    }
    return failure;
}

// Runs `sql` and gives the first column of its first row (empty when there is none).
int QueryText(sqlite3* database, const char* sql, std::string& text) {
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(database, sql, -1, &raw, nullptr);
    const sqlite::Statement statement(raw);
    if (result != SQLITE_OK) {
        return result;
    }
    result = sqlite3_step(raw);
    if (result == SQLITE_ROW) {
        const auto* column = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        text = column != nullptr ? column : "";
        return SQLITE_OK;
    }
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

int Prepare(sqlite3* database, const char* sql, sqlite::Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int result =
        sqlite3_prepare_v3(database, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return result;
}

// Creates the table when `create` says so and prepares the kept statements.
int PrepareSchema(PreferenceConnection& connection, bool create) {
    sqlite3* database = connection.database.get();
    int result =
        create ? sqlite3_exec(database, kCreateTable, nullptr, nullptr, nullptr) : SQLITE_OK;
    const std::pair<const char*, sqlite::Statement*> statements[] = {
        {"SELECT value FROM prefs WHERE key = ?1", &connection.read},
        {"SELECT 1 FROM prefs WHERE key = ?1", &connection.has},
        {"INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
         &connection.write},
        {"DELETE FROM prefs WHERE key = ?1", &connection.remove},
        {"DELETE FROM prefs", &connection.removeAll},
        {"BEGIN IMMEDIATE", &connection.begin},
        {"COMMIT", &connection.commit},
        {"ROLLBACK", &connection.rollback},
    };
    for (const auto& [sql, statement] : statements) {
        if (result != SQLITE_OK) {
            break;
        }
        result = Prepare(database, sql, *statement);
    }
    return result;
}

// The columns of our table as "name type notnull pk", in order.
constexpr std::string_view kOurColumns = "key TEXT 1 1, type INTEGER 1 0, value  0 0";

// Checks that the database is a sound preference database: intact, and holding exactly our
// table (in a rowid-less table of these columns) or nothing at all (`empty`, a new file).
// Gives SQLITE_OK with `mismatch` empty when it is, SQLITE_OK with `mismatch` set when it is not.
int CheckContents(sqlite3* database, bool& empty, std::string& mismatch) {
    std::string text;
    int result = QueryText(database, "PRAGMA integrity_check", text);
    if (result != SQLITE_OK) {
        return result;
    }
    if (text != "ok") {
        std::replace(text.begin(), text.end(), '\n', ' ');
        mismatch = "integrity check failed: " + text;
        return SQLITE_OK;
    }
    result = QueryText(database, "SELECT count(*) FROM sqlite_schema", text);
    if (result != SQLITE_OK) {
        return result;
    }
    empty = text == "0";
    if (empty) {
        return SQLITE_OK;
    }
    text.clear();
    result = QueryText(database,
                       "SELECT wr FROM pragma_table_list "
                       "WHERE schema = 'main' AND name = 'prefs' AND type = 'table'",
                       text);
    if (result != SQLITE_OK) {
        return result;
    }
    if (text.empty()) {
        mismatch = "unusable schema: the database has no table \"prefs\"";
        return SQLITE_OK;
    }
    const bool withoutRowid = text == "1";
    result =
        QueryText(database,
                  "SELECT group_concat(name || ' ' || type || ' ' || \"notnull\" || ' ' || pk, "
                  "', ') FROM (SELECT * FROM pragma_table_xinfo('prefs') ORDER BY cid)",
                  text);
    if (result != SQLITE_OK) {
        return result;
    }
    if (!withoutRowid || text != kOurColumns) {
        mismatch = "unusable schema: the table \"prefs\" has the columns (" + text + ")" +
                   (withoutRowid ? "" : " with row ids") + ", not (" + std::string(kOurColumns) +
                   ")";
    }
    return SQLITE_OK;
}

// An in-memory database only fails to open or set up when memory is exhausted.
sqlite::Database OpenMemoryDatabase() {
    sqlite3* raw = nullptr;
    const int result = sqlite3_open(":memory:", &raw);
    sqlite::Database database(raw);
    if (result != SQLITE_OK) {
        throw std::bad_alloc();
    }
    return database;
}

PreferenceConnection OpenInMemory() {
    PreferenceConnection connection;
    connection.database = OpenMemoryDatabase();
    if (PrepareSchema(connection, true) != SQLITE_OK) {
        throw std::bad_alloc();
    }
    return connection;
}

// The bytes of the database `source` reads, its log included, taken through a copy in memory.
int SerializeThroughCopy(sqlite3* source, std::string& bytes) {
    const sqlite::Database scratch = OpenMemoryDatabase();
    sqlite3_backup* backup = sqlite3_backup_init(scratch.get(), "main", source, "main");
    if (backup == nullptr) {
        return sqlite3_errcode(scratch.get());
    }
    sqlite3_backup_step(backup, -1);
    const int result = sqlite3_backup_finish(backup);
    if (result != SQLITE_OK) {
        return result;
    }
    sqlite3_int64 size = 0;
    unsigned char* data = sqlite3_serialize(scratch.get(), "main", &size, 0);
    if (data == nullptr) {
        return size == 0 ? SQLITE_OK : SQLITE_NOMEM;
    }
    bytes.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
    sqlite3_free(data);
    return SQLITE_OK;
}

// The file's own bytes, without its log: a database in WAL mode in a folder one may not write
// cannot be read through a connection at all.
int ReadFileBytes(const fs::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        return SQLITE_CANTOPEN;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.bad() ? SQLITE_IOERR : SQLITE_OK;
}

// Makes `bytes` the contents of the memory database `copy`, as a database that may be written: a
// memory database keeps no log (the header's WAL versions 2), and the copy is this session's own
// (a write version above 2 forbids writing).
int LoadBytes(sqlite3* copy, std::string bytes) {
    constexpr std::size_t kWriteVersion = 18;
    constexpr std::size_t kReadVersion = 19;
    if (bytes.size() > kReadVersion) {
        bytes[kWriteVersion] = 1;
        if (bytes[kReadVersion] == 2) {
            bytes[kReadVersion] = 1;
        }
    }
    if (bytes.empty()) {
        return SQLITE_OK;
    }
    auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (buffer == nullptr) {
        return SQLITE_NOMEM;
    }
    std::copy(bytes.begin(), bytes.end(), buffer);
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    return sqlite3_deserialize(copy, "main", buffer, size, size,
                               SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
}

// A store in memory that starts with the values of the read-only `file`, read through `source`
// when it can read them and from the file's bytes otherwise.
OpenResult OpenReadOnlyCopy(const fs::path& file, sqlite3* source, std::string reason) {
    Opened opened{{}, std::move(reason)};
    opened.connection.database = OpenMemoryDatabase();
    sqlite3* copy = opened.connection.database.get();
    std::string bytes;
    int result = source != nullptr ? SerializeThroughCopy(source, bytes) : SQLITE_ERROR;
    if (result != SQLITE_OK) {
        result = ReadFileBytes(file, bytes);
    }
    if (result == SQLITE_OK) {
        result = LoadBytes(copy, std::move(bytes));
    }
    if (result != SQLITE_OK) {
        return FailureOf(copy, result, file, true);
    }
    bool empty = false;
    std::string mismatch;
    result = CheckContents(copy, empty, mismatch);
    if (result != SQLITE_OK) {
        return FailureOf(copy, result, file, true);
    }
    if (!mismatch.empty()) {
        return OpenFailure{std::move(mismatch), Verdict::Damaged};
    }
    result = PrepareSchema(opened.connection, empty);
    if (result != SQLITE_OK) {
        return FailureOf(copy, result, file, false);
    }
    return opened;
}

// Runs `step` again while another connection is in the way, for up to `lockWait`. Switching the
// journal mode reads the file before it locks it for itself, and a connection that already reads
// never waits in SQLite's own busy handler (two of them could wait on each other for ever).
template <class Step>
int RetryWhileBusy(std::chrono::milliseconds lockWait, Step step) {
    constexpr int kPauseMs = 5;
    const auto deadline = std::chrono::steady_clock::now() + lockWait;
    int result = step();
    while ((result & 0xff) == SQLITE_BUSY && std::chrono::steady_clock::now() < deadline) {
        sqlite3_sleep(kPauseMs);
        result = step();
    }
    return result;
}

// Opens one file and checks that it is a sound preference database.
OpenResult OpenFile(const fs::path& file, std::chrono::milliseconds lockWait) {
    PreferenceConnection connection;
    sqlite3* raw = nullptr;
    int result =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    connection.database.reset(raw);
    if (result != SQLITE_OK) {
        return FailureOf(raw, result, file, false);
    }
    sqlite3_busy_timeout(raw, static_cast<int>(lockWait.count()));
    // A file that is moved aside must be moved as it was found: the checks below run before
    // anything is written, and closing a rejected file must not fold its log into it or delete it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    bool empty = false;
    std::string mismatch;
    result = CheckContents(raw, empty, mismatch);
    if (result != SQLITE_OK) {
        OpenFailure failure = FailureOf(raw, result, file, true);
        return failure.verdict == Verdict::ReadOnly
                   ? OpenReadOnlyCopy(file, nullptr, std::move(failure.reason))
                   : OpenResult(std::move(failure));
    }
    if (!mismatch.empty()) {
        return OpenFailure{std::move(mismatch), Verdict::Damaged};
    }
    // Known only once the first page was read: a file or folder one may not write, or a file
    // whose header says it must not be written.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        return OpenReadOnlyCopy(file, raw, "the file cannot be written");
    }

    std::string journalMode;
    result = RetryWhileBusy(lockWait,
                            [&] { return QueryText(raw, "PRAGMA journal_mode=WAL", journalMode); });
    if (result == SQLITE_OK) {
        result = sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    if (result == SQLITE_OK) {
        result = PrepareSchema(connection, empty);
    }
    if (result != SQLITE_OK) {
        OpenFailure failure = FailureOf(raw, result, file, false);
        return failure.verdict == Verdict::ReadOnly
                   ? OpenReadOnlyCopy(file, raw, std::move(failure.reason))
                   : OpenResult(std::move(failure));
    }
    if (journalMode != "wal") {
        return OpenFailure{"the file cannot be put in WAL mode (journal mode \"" + journalMode +
                           "\")"};
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    connection.persistent = true;
    return Opened{std::move(connection), {}};
}

fs::path WithSuffix(fs::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

// Renames `file` and its companion files to "<file>.corrupt-<UTC time>", numbered when that name is
// taken so that an earlier moved-aside file is never replaced. Gives the new name of `file`.
fs::path MoveAside(const fs::path& file, std::error_code& error) {
    const std::string stem =
        fmt::format("{}.corrupt-{:%Y%m%dT%H%M%SZ}", file.string(), fmt::gmtime(std::time(nullptr)));
    fs::path target = stem;
    for (int number = 2; fs::exists(target, error) && !error; ++number) {
        target = fmt::format("{}-{}", stem, number);
    }
    if (error) {
        return {};
    }
    fs::rename(file, target, error);
    // A stale log or journal beside the fresh file would be replayed into it, so they move too.
    for (std::string_view suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path companion = WithSuffix(file, suffix);
        if (!error && fs::exists(companion, error)) {
            fs::rename(companion, WithSuffix(target, suffix), error);
        }
    }
    return error ? fs::path() : target;
}

}  // namespace

PreferenceConnection OpenPreferenceConnection(const fs::path& file, Logger& logger,
                                              std::chrono::milliseconds lockWait) {
    std::error_code error;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), error);
    }
    if (error) {
        logger.Error(fmt::format(
            "[PreferenceStore]: couldn't create the folder \"{}\" of the preference file ({}); {}",
            file.parent_path().string(), error.message(), kInMemoryNote));
        return OpenInMemory();
    }
    const bool existed = fs::exists(file, error);

    OpenResult opened = OpenFile(file, lockWait);
    if (auto* result = std::get_if<Opened>(&opened)) {
        if (!result->readOnlyReason.empty()) {
            logger.Error(fmt::format(
                "[PreferenceStore]: the preference file \"{}\" is read-only ({}); serving its "
                "saved values, and this session's changes will not be kept after exit",
                file.string(), result->readOnlyReason));
        }
        return std::move(result->connection);
    }
    const OpenFailure failure = std::get<OpenFailure>(std::move(opened));
    if (!existed || failure.verdict != Verdict::Damaged) {
        logger.Error(
            fmt::format("[PreferenceStore]: couldn't open the preference file \"{}\" ({}); {}",
                        file.string(), failure.reason, kInMemoryNote));
        return OpenInMemory();
    }

    const fs::path movedTo = MoveAside(file, error);
    if (error) {
        logger.Error(fmt::format(
            "[PreferenceStore]: the preference file \"{}\" is unusable ({}) and couldn't be moved "
            "aside ({}); {}",
            file.string(), failure.reason, error.message(), kInMemoryNote));
        return OpenInMemory();
    }
    logger.Error(fmt::format(
        "[PreferenceStore]: the preference file \"{}\" is unusable ({}); moved it to \"{}\" and "
        "started with empty preferences",
        file.string(), failure.reason, movedTo.string()));

    opened = OpenFile(file, lockWait);
    if (auto* result = std::get_if<Opened>(&opened); result && result->readOnlyReason.empty()) {
        return std::move(result->connection);
    }
    const std::string reason = std::holds_alternative<OpenFailure>(opened)
                                   ? std::get<OpenFailure>(opened).reason
                                   : std::get<Opened>(opened).readOnlyReason;
    logger.Error(
        fmt::format("[PreferenceStore]: couldn't create a fresh preference file \"{}\" ({}); {}",
                    file.string(), reason, kInMemoryNote));
    return OpenInMemory();
}

}  // namespace engine
