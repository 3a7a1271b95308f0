/*
 * Collects preference changes in a map in memory and writes them to SQLite in one transaction at
 * Commit(). Reads ask the map first, then the delete-all flag and only then the database, so they
 * answer as if the changes were already written. Prepared statements run through Step(), which
 * counts them and can act out a kill. Once killed_ is set no further statement runs, and reads
 * find only pending entries. Step() leaves the connection open because its caller is still using
 * the statement; Commit() closes it.
 */
#include "engine/prefs/preference_store.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/prefs/sqlite_statement.h"

namespace engine {
namespace {

// The statement must still be on its row: the text is copied out here, before the caller's
// StatementUse resets the statement and SQLite's buffer becomes invalid.
PreferenceValue ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return std::int64_t{sqlite3_column_int64(statement, column)};
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, column);
        case SQLITE_TEXT: {
            // The text is asked for before its length, so that sqlite3_column_bytes measures this
            // same UTF-8 form. Using that length keeps zero bytes inside the text.
            const auto* text =
                reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            return std::string(text != nullptr ? text : "",
                               static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
        }
        case SQLITE_BLOB:
            // The content is not read: no conversion accepts bytes, so knowing the type is enough
            // for the report.
            return PreferenceBytes{};
        default:
            return std::monostate{};
    }
}

int BindValue(sqlite3_stmt* statement, int index, const PreferenceValue& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        return sqlite3_bind_int64(statement, index, *integer);
    }
    if (const auto* real = std::get_if<double>(&value)) {
        return sqlite3_bind_double(statement, index, *real);
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        // Borrowed, not copied: the text belongs to a pending_ entry, which stays unchanged until
        // the statement has run.
        return sqlite::BindText(statement, index, *text);
    }
    // A NaN collected by SetFloat() is a monostate and becomes NULL here.
    return sqlite3_bind_null(statement, index);
}

}  // namespace

PreferenceStore::PreferenceStore(const std::filesystem::path& file, Logger& logger,
                                 std::chrono::milliseconds lockWait)
    : file_(file), logger_(logger), connection_(OpenPreferenceConnection(file, logger, lockWait)) {}

PreferenceStore::~PreferenceStore() {
    Commit();
}

void PreferenceStore::Collect(std::string_view key, Change change) {
    const auto it = pending_.find(key);
    if (it == pending_.end()) {
        pending_.emplace(std::string(key), std::move(change));
        ++pendingCount_;
        return;
    }
    // pendingCount_ counts keys, not calls: setting one key three times between commits adds 1. An
    // entry left over from an earlier commit adds 1 again when it is reused.
    pendingCount_ += it->second.pending ? 0 : 1;
    it->second.type = change.type;
    it->second.pending = true;
    if (change.value && it->second.value) {
        // Assigned in place, so that a text keeps its buffer.
        *it->second.value = std::move(*change.value);
    } else {
        it->second.value = std::move(change.value);
    }
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Collect(key, {PreferenceType::Int, std::int64_t{value}});
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // SQLite keeps a NaN as NULL; the collected value says the same, so reads do not depend on
    // whether the commit ran.
    Collect(key, {PreferenceType::Float,
                  std::isnan(value) ? PreferenceValue{} : PreferenceValue{double{value}}});
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Collect(key, {PreferenceType::String, std::string(value)});
}

void PreferenceStore::DeleteKey(std::string_view key) {
    // A Change without a value is a deletion. It hides the stored row from reads until the commit
    // removes that row.
    Collect(key, {});
}

void PreferenceStore::DeleteAll() {
    // Earlier changes are cancelled, but their entries stay for reuse. A write made after this
    // call turns its entry pending again and so survives the deletion.
    for (auto& [key, change] : pending_) {
        change.pending = false;
    }
    pendingCount_ = 0;
    deleteAll_ = true;
}

int PreferenceStore::Step(sqlite3_stmt* statement) const {
    if (killed_) {
        return SQLITE_ABORT;
    }
    // With 10 statements run, FailAsKillAtStatement(1) sets killAt_ to 11, so the next call stops
    // here and the count stays at 10.
    if (killAt_ != 0 && statementsRun_ + 1 == killAt_) {
        // The statement in use is still referenced by its caller; Commit drops the connection
        // once no use is open.
        killed_ = true;
        return SQLITE_ABORT;
    }
    ++statementsRun_;
    return sqlite3_step(statement);
}

std::optional<PreferenceValue> PreferenceStore::Lookup(std::string_view key) const {
    if (const auto it = pending_.find(key); it != pending_.end() && it->second.pending) {
        // Empty for a pending deletion, which ends the search without asking the database. A
        // pending NaN is a filled optional holding a monostate, so it counts as present.
        return it->second.value;
    }
    if (deleteAll_ || killed_) {
        return std::nullopt;
    }
    sqlite3_stmt* statement = connection_.read.get();
    const sqlite::StatementUse use(statement);
    int result = sqlite::BindText(statement, 1, key);
    if (result == SQLITE_OK) {
        result = Step(statement);
    }
    if (result == SQLITE_ROW) {
        return ColumnValue(statement, 0);
    }
    if (result != SQLITE_DONE && !killed_) {
        LogFailure(fmt::format("read key \"{}\"", key));
    }
    return std::nullopt;
}

template <class T>
std::optional<T> PreferenceStore::Find(std::string_view key, PreferenceType wanted,
                                       std::optional<T> (*convert)(const PreferenceValue&,
                                                                   std::string&)) const {
    const std::optional<PreferenceValue> value = Lookup(key);
    // Absence is not logged; only a value that exists but does not convert is.
    if (!value) {
        return std::nullopt;
    }
    std::string why;
    std::optional<T> converted = convert(*value, why);
    if (!converted) {
        logger_.Error(fmt::format(
            "[PreferenceStore]: the key \"{}\" in \"{}\" holds {}, not {}; it is read as absent",
            key, file_.string(), why, WantedName(wanted)));
    }
    return converted;
}

std::optional<int> PreferenceStore::FindInt(std::string_view key) const {
    return Find<int>(key, PreferenceType::Int, &ValueAsInt);
}

std::optional<float> PreferenceStore::FindFloat(std::string_view key) const {
    return Find<float>(key, PreferenceType::Float, &ValueAsFloat);
}

std::optional<std::string> PreferenceStore::FindString(std::string_view key) const {
    return Find<std::string>(key, PreferenceType::String, &ValueAsString);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::optional<std::string> value = FindString(key);
    return value ? std::move(*value) : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    if (const auto it = pending_.find(key); it != pending_.end() && it->second.pending) {
        return it->second.value.has_value();
    }
    if (deleteAll_ || killed_) {
        return false;
    }
    sqlite3_stmt* statement = connection_.has.get();
    const sqlite::StatementUse use(statement);
    int result = sqlite::BindText(statement, 1, key);
    if (result == SQLITE_OK) {
        result = Step(statement);
    }
    if (result != SQLITE_ROW && result != SQLITE_DONE && !killed_) {
        LogFailure(fmt::format("look up key \"{}\"", key));
    }
    // A row counts whatever it holds, so a key stored as NULL is present too.
    return result == SQLITE_ROW;
}

// Runs the collected changes inside the open transaction; false at the first that fails.
bool PreferenceStore::WriteChanges() {
    // This must run before the loop: the entries still pending were collected after DeleteAll()
    // and would be erased along with the old rows.
    if (deleteAll_) {
        sqlite3_stmt* statement = connection_.removeAll.get();
        const sqlite::StatementUse use(statement);
        if (Step(statement) != SQLITE_DONE) {
            return false;
        }
    }
    for (const auto& [key, change] : pending_) {
        if (!change.pending) {
            continue;
        }
        sqlite3_stmt* statement = change.value ? connection_.write.get() : connection_.remove.get();
        const sqlite::StatementUse use(statement);
        int result = sqlite::BindText(statement, 1, key);
        if (result == SQLITE_OK && change.value) {
            result = sqlite3_bind_int(statement, 2, static_cast<int>(change.type));
            if (result == SQLITE_OK) {
                result = BindValue(statement, 3, *change.value);
            }
        }
        if (result != SQLITE_OK || Step(statement) != SQLITE_DONE) {
            return false;
        }
    }
    return true;
}

void PreferenceStore::DropConnection() {
    // The statements are finalized before the database is closed, because SQLite does not fully
    // close a connection that still has some.
    for (sqlite::Statement* kept :
         {&connection_.read, &connection_.has, &connection_.write, &connection_.remove,
          &connection_.removeAll, &connection_.begin, &connection_.commit, &connection_.rollback}) {
        kept->reset();
    }
    // Closing rolls back the open transaction, as the file would be found after a kill.
    connection_.database.reset();
}

void PreferenceStore::Commit() {
    // A kill met during a read or the rollback leaves the connection open. It is dropped here,
    // where no StatementUse of this store is alive.
    if (killed_) {
        if (connection_.database) {
            DropConnection();
        }
        return;
    }
    if (!HasUncommittedChanges()) {
        return;
    }
    const auto run = [this](const sqlite::Statement& statement) {
        const sqlite::StatementUse use(statement.get());
        return Step(statement.get()) == SQLITE_DONE;
    };
    // The chain stops at the first failure, and the flags are cleared only after the commit
    // statement succeeds, so a failure at any point keeps all the changes for the next call.
    // DeleteAll() followed by two writes runs five statements: begin, removeAll, write twice,
    // commit.
    if (run(connection_.begin) && WriteChanges() && run(connection_.commit)) {
        for (auto& [key, change] : pending_) {
            change.pending = false;
        }
        pendingCount_ = 0;
        deleteAll_ = false;
        commitFailing_ = false;
        return;
    }
    if (killed_) {
        DropConnection();
        return;
    }
    // The message first: the rollback would replace it.
    if (!commitFailing_) {
        // DeleteAll() counts as one change: with two writes after it, the message says 3.
        LogFailure(fmt::format("commit {} change(s); they are kept and tried again",
                               pendingCount_ + (deleteAll_ ? 1 : 0)));
    }
    commitFailing_ = true;
    // Autocommit is off only inside a transaction. When begin failed, or SQLite has already rolled
    // back by itself, there is nothing to undo and a rollback would be an error.
    if (sqlite3_get_autocommit(connection_.database.get()) == 0) {
        run(connection_.rollback);
    }
}

void PreferenceStore::Save() {
    Commit();
    if (killed_) {
        return;
    }
    // A passive checkpoint folds what it can without waiting for other connections. It bypasses
    // Step(), so it is not counted as a statement.
    const int result = sqlite3_wal_checkpoint_v2(connection_.database.get(), nullptr,
                                                 SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Busy means another connection is folding the log right now; nothing is at risk.
    if (result != SQLITE_OK && result != SQLITE_BUSY) {
        LogFailure("save");
    }
}

void PreferenceStore::FailAsKillAtStatement(std::uint64_t statement) {
    killAt_ = statement == 0 ? 0 : statementsRun_ + statement;
}

// Needs an open connection, and must run before another call on it replaces the message. Callers
// skip it once killed_ is set.
void PreferenceStore::LogFailure(std::string_view what) const {
    logger_.Error(fmt::format("[PreferenceStore]: couldn't {} in \"{}\": {}", what, file_.string(),
                              sqlite3_errmsg(connection_.database.get())));
}

}  // namespace engine
