/*
 * Starts a program as a child process, collects its exit code and output, and reads or edits the
 * game's SQLite preferences store. RunProgram returns after the child has ended, so a caller that
 * then opens the store sees what the run left there. The store helpers each open and close their
 * own connection, and failures to start a program, open the store or change a value are thrown as
 * runtime_error.
 */
#include "tests/e2e/game_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

// POSIX leaves this declaration to the program. It must stay outside the namespace, or it would
// name a different variable.
extern char** environ;

namespace e2e {
namespace {

// A file the spawned process writes one of its streams into, removed once read.
class CaptureFile {
public:
    explicit CaptureFile(const std::filesystem::path& path)
        : path_(path), fd_(::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600)) {
        // A throwing constructor means the destructor won't run, and with no descriptor there is
        // nothing to close.
        if (fd_ < 0) {
            throw std::runtime_error("cannot create " + path.string());
        }
    }
    ~CaptureFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    // A copy would close the same descriptor and remove the same file a second time.
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;

    int Descriptor() const { return fd_; }
    // Opens the file anew by its path, because the descriptor held here is write-only.
    std::string Contents() const { return ReadText(path_); }

private:
    std::filesystem::path path_;
    int fd_;
};

}  // namespace

GameRun RunGame(const std::vector<std::string>& arguments) {
    return RunProgram(MERGE_BATTLE_PATH, arguments);
}

GameRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& workingDirectory) {
    static int runNumber = 0;
    // The process id separates test processes running side by side, and the counter separates the
    // runs within one process.
    const auto stem =
        std::filesystem::temp_directory_path() /
        ("merge-battle-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++runNumber));
    // Files, unlike pipes, can't fill up and block the child while the parent sits in waitpid.
    const CaptureFile out(stem.string() + ".out");
    const CaptureFile err(stem.string() + ".err");

    std::vector<std::string> command{program.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // argv points into the strings of `command`, so `command` must be complete before this loop
    // and stay unchanged until the spawn. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& argument : command) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out.Descriptor(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.Descriptor(), STDERR_FILENO);
    // An empty path leaves the child in the caller's working directory.
    if (!workingDirectory.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    }
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself. The file actions are already destroyed, so the
    // throw leaks nothing.
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + program.string());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);

    GameRun run;
    // A child ended by a signal gets 128 plus the signal's number, as in a shell: signal 11 gives
    // 139.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Read after the wait, when the child has written everything, and before `out` and `err`
    // remove their files on return.
    run.standardOutput = out.Contents();
    run.standardError = err.Contents();
    return run;
}

namespace {

sqlite3* OpenPreferences(const std::filesystem::path& dataDir, int flags) {
    sqlite3* db = nullptr;
    const auto file = dataDir / "prefs.sqlite3";
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and it has to be closed
        // as well.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string());
    }
    return db;
}

}  // namespace

std::map<std::string, std::string> ReadPreferences(const std::filesystem::path& dataDir) {
    std::map<std::string, std::string> values;
    // Read-only without the create flag, so a missing store throws instead of appearing as a new
    // empty one.
    sqlite3* db = OpenPreferences(dataDir, SQLITE_OPEN_READONLY);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM prefs ORDER BY key", -1, &statement, nullptr);
    // If the query can't be prepared, for instance because there is no prefs table, the statement
    // stays null and the result is an empty map.
    while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // SQLite converts numbers to text here, so a stored integer 1 arrives as "1". A NULL value
        // gives a null pointer and becomes an empty string.
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        values[key] = value != nullptr ? value : "";
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return values;
}

namespace {

// The SQL passed in must use ?1 for the value and ?2 for the key, whatever their order in the
// statement.
void RunStatement(const std::filesystem::path& dataDir, const std::string& sql,
                  const std::string& key, const std::string& value) {
    sqlite3* db = OpenPreferences(dataDir, SQLITE_OPEN_READWRITE);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, value.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, key.c_str(), -1, SQLITE_TRANSIENT);
    const int stepped = sqlite3_step(statement);
    sqlite3_finalize(statement);
    const int changed = sqlite3_changes(db);
    sqlite3_close(db);
    // An UPDATE whose key doesn't exist still finishes with SQLITE_DONE but changes 0 rows, so the
    // row count is needed to notice it.
    if (stepped != SQLITE_DONE || changed != 1) {
        throw std::runtime_error("cannot set the stored " + key);
    }
}

}  // namespace

void WriteStoredNumber(const std::filesystem::path& dataDir, const std::string& key,
                       const std::string& value) {
    // The value is bound as text, and adding 0 makes SQLite store a number: "12.5" becomes 12.5.
    // The key must already exist, and its type column stays as it is.
    RunStatement(dataDir, "UPDATE prefs SET value = ?1 + 0 WHERE key = ?2", key, value);
}

// Works on a folder no run has used, since it makes the folder, the file and the table when they
// are absent.
void WriteStoredInteger(const std::filesystem::path& dataDir, const std::string& key, int value) {
    std::filesystem::create_directories(dataDir);
    sqlite3* db = OpenPreferences(dataDir, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const int created = sqlite3_exec(db,
                                     "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT "
                                     "NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                                     nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (created != SQLITE_OK) {
        throw std::runtime_error("cannot make the store in " + dataDir.string());
    }
    // Type 1 is the store's integer type.
    RunStatement(dataDir,
                 "INSERT INTO prefs(key, type, value) VALUES(?2, 1, ?1 + 0) "
                 "ON CONFLICT(key) DO UPDATE SET type = 1, value = excluded.value",
                 key, std::to_string(value));
}

// Adds the key or replaces its type and value, but creates neither the file nor the table, so a
// store must already exist.
void WriteStoredText(const std::filesystem::path& dataDir, const std::string& key,
                     const std::string& value) {
    // Type 3 is the store's text type.
    RunStatement(dataDir,
                 "INSERT INTO prefs(key, type, value) VALUES(?2, 3, ?1) "
                 "ON CONFLICT(key) DO UPDATE SET type = 3, value = excluded.value",
                 key, value);
}

// A file that can't be opened gives an empty string, not an exception, so a check for some content
// in it simply fails.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace e2e
