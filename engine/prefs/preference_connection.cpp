#include "engine/prefs/preference_connection.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <new>
#include <string>
#include <system_error>
#include <variant>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Only another process holding the file can make a call wait; a short wait rides out its commits
// without stalling the frame for long.
constexpr int kBusyTimeoutMs = 100;

constexpr std::string_view kInMemoryNote =
    "using an in-memory store: preferences will not be kept after exit";

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

// Why a database could not be used, and whether the file itself is at fault, so that moving it
// aside and starting afresh helps.
struct OpenFailure {
    std::string reason;
    bool fileAtFault = false;
};

using OpenResult = std::variant<PreferenceConnection, OpenFailure>;

OpenFailure FailureOf(sqlite3* database, int result) {
    const int primary = result & 0xff;
    std::string reason = database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(result);
    if (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) {
        const int systemError = database != nullptr ? sqlite3_system_errno(database) : 0;
        if (systemError != 0) {
            reason += ": " + std::generic_category().message(systemError);
        }
    }
    // Busy, locked, read-only, full or out of memory: the file may be fine, so it is left alone.
    const bool fileAtFault = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ||
                             primary == SQLITE_CANTOPEN || primary == SQLITE_FORMAT;
    return {std::move(reason), fileAtFault};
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

// Creates the table when it is missing and prepares the kept statements; a table of another shape
// fails to prepare them.
int PrepareSchema(PreferenceConnection& connection) {
    sqlite3* database = connection.database.get();
    int result = sqlite3_exec(database, kCreateTable, nullptr, nullptr, nullptr);
    const std::pair<const char*, sqlite::Statement*> statements[] = {
        {"SELECT value FROM prefs WHERE key = ?1 AND type = ?2", &connection.read},
        {"SELECT 1 FROM prefs WHERE key = ?1", &connection.has},
        {"INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
         &connection.write},
        {"DELETE FROM prefs WHERE key = ?1", &connection.remove},
        {"DELETE FROM prefs", &connection.removeAll},
    };
    for (const auto& [sql, statement] : statements) {
        if (result != SQLITE_OK) {
            break;
        }
        result = Prepare(database, sql, *statement);
    }
    return result;
}

// Opens one file and checks that it is a sound preference database.
OpenResult OpenFile(const fs::path& file) {
    PreferenceConnection connection;
    sqlite3* raw = nullptr;
    int result =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    connection.database.reset(raw);
    if (result != SQLITE_OK) {
        return FailureOf(raw, result);
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // A file that is moved aside must be moved as it was found: the checks below run before
    // anything is written, and closing a rejected file must not fold its log into it or delete it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::string integrity;
    result = QueryText(raw, "PRAGMA integrity_check", integrity);
    if (result != SQLITE_OK) {
        return FailureOf(raw, result);
    }
    if (integrity != "ok") {
        std::replace(integrity.begin(), integrity.end(), '\n', ' ');
        return OpenFailure{"integrity check failed: " + integrity, true};
    }
    result = PrepareSchema(connection);
    if ((result & 0xff) == SQLITE_ERROR) {
        return OpenFailure{std::string("unusable schema: ") + sqlite3_errmsg(raw), true};
    }
    if (result != SQLITE_OK) {
        return FailureOf(raw, result);
    }

    std::string journalMode;
    result = QueryText(raw, "PRAGMA journal_mode=WAL", journalMode);
    if (result == SQLITE_OK) {
        result = sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    if (result != SQLITE_OK) {
        return FailureOf(raw, result);
    }
    if (journalMode != "wal") {
        return OpenFailure{
            "the file cannot be put in WAL mode (journal mode \"" + journalMode + "\")", false};
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    connection.persistent = true;
    return connection;
}

PreferenceConnection OpenInMemory() {
    PreferenceConnection connection;
    sqlite3* raw = nullptr;
    const int result = sqlite3_open(":memory:", &raw);
    connection.database.reset(raw);
    // An in-memory database only fails when memory is exhausted.
    if (result != SQLITE_OK || PrepareSchema(connection) != SQLITE_OK) {
        throw std::bad_alloc();
    }
    return connection;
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

PreferenceConnection OpenPreferenceConnection(const fs::path& file, Logger& logger) {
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

    OpenResult opened = OpenFile(file);
    if (auto* connection = std::get_if<PreferenceConnection>(&opened)) {
        return std::move(*connection);
    }
    const OpenFailure failure = std::get<OpenFailure>(std::move(opened));
    if (!existed || !failure.fileAtFault) {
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

    opened = OpenFile(file);
    if (auto* connection = std::get_if<PreferenceConnection>(&opened)) {
        return std::move(*connection);
    }
    logger.Error(
        fmt::format("[PreferenceStore]: couldn't create a fresh preference file \"{}\" ({}); {}",
                    file.string(), std::get<OpenFailure>(opened).reason, kInMemoryNote));
    return OpenInMemory();
}

}  // namespace engine
