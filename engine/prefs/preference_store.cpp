/*
 * Turns typed get and set calls into single steps of the prepared statements kept in the
 * connection. Setters go through Write and getters through Read; both bind the key and the type
 * and leave the value to a callback, so the types differ only in how one column is bound or read.
 * A StatementUse guards each run of a statement and resets it on return, so a callback must copy
 * what it needs while the row is current. A step that ends in neither a row nor done is logged,
 * and getters then return the default.
 */
#include "engine/prefs/preference_store.h"

#include <fmt/format.h>

#include <limits>

#include "engine/prefs/sqlite_statement.h"

namespace engine {
namespace {

// Binds `key` as ?1, lets `bindRest` bind the other parameters and steps once. Gives the step's
// result, or the first failed binding's.
template <class BindRest>
int StepWithKey(sqlite3_stmt* statement, std::string_view key, BindRest bindRest) {
    int result = sqlite::BindText(statement, 1, key);
    if (result == SQLITE_OK) {
        result = bindRest(statement);
    }
    // SQLite reads an unbound parameter as NULL, so stepping after a failed binding would run the
    // statement with the wrong values.
    return result == SQLITE_OK ? sqlite3_step(statement) : result;
}

int BindNothing(sqlite3_stmt*) {
    return SQLITE_OK;
}

}  // namespace

PreferenceStore::PreferenceStore(const std::filesystem::path& file, Logger& logger,
                                 std::chrono::milliseconds lockWait)
    : file_(file), logger_(logger), connection_(OpenPreferenceConnection(file, logger, lockWait)) {}

// The value is bound only after the key and type succeed. The statement yields no rows, so
// SQLITE_DONE is its one good result.
template <class BindValue>
void PreferenceStore::Write(std::string_view key, PreferenceType type, BindValue bindValue) {
    sqlite3_stmt* statement = connection_.write.get();
    const sqlite::StatementUse use(statement);
    const int result = StepWithKey(statement, key, [&](sqlite3_stmt* bound) {
        const int typeResult = sqlite3_bind_int(bound, 2, static_cast<int>(type));
        return typeResult == SQLITE_OK ? bindValue(bound) : typeResult;
    });
    if (result != SQLITE_DONE) {
        LogFailure(fmt::format("write key \"{}\"", key));
    }
}

template <class TakeValue>
void PreferenceStore::Read(std::string_view key, PreferenceType type, TakeValue takeValue) const {
    sqlite3_stmt* statement = connection_.read.get();
    const sqlite::StatementUse use(statement);
    const int result = StepWithKey(statement, key, [type](sqlite3_stmt* bound) {
        return sqlite3_bind_int(bound, 2, static_cast<int>(type));
    });
    // The callback runs only on a row. After SetFloat("volume", 0.5f), GetInt("volume", 7) looks
    // for type 1 where 2 was stored, gets SQLITE_DONE and leaves 7 in place, with nothing logged.
    if (result == SQLITE_ROW) {
        takeValue(statement);
    } else if (result != SQLITE_DONE) {
        LogFailure(fmt::format("read key \"{}\"", key));
    }
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Write(key, PreferenceType::Int,
          [value](sqlite3_stmt* statement) { return sqlite3_bind_int(statement, 3, value); });
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    int value = defaultValue;
    Read(key, PreferenceType::Int,
         [&value](sqlite3_stmt* statement) { value = sqlite3_column_int(statement, 0); });
    return value;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // The float widens to a double exactly, so narrowing it again in GetFloat gives the same
    // number.
    Write(key, PreferenceType::Float,
          [value](sqlite3_stmt* statement) { return sqlite3_bind_double(statement, 3, value); });
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    float value = defaultValue;
    Read(key, PreferenceType::Float, [&value](sqlite3_stmt* statement) {
        // SQLite keeps a NaN as NULL.
        value = sqlite3_column_type(statement, 0) == SQLITE_NULL
                    ? std::numeric_limits<float>::quiet_NaN()
                    : static_cast<float>(sqlite3_column_double(statement, 0));
    });
    return value;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    // The text is bound without a copy, which holds because the statement is stepped and reset
    // before this call returns.
    Write(key, PreferenceType::String,
          [value](sqlite3_stmt* statement) { return sqlite::BindText(statement, 3, value); });
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string value(defaultValue);
    Read(key, PreferenceType::String, [&value](sqlite3_stmt* statement) {
        // The text is fetched before its length, since the fetch may convert the value and change
        // its byte count. Using that count keeps embedded zero bytes, and assign copies before the
        // reset ends the pointer's life.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        value.assign(text != nullptr ? text : "",
                     static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    });
    return value;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    sqlite3_stmt* statement = connection_.has.get();
    const sqlite::StatementUse use(statement);
    // No type is bound, so a key counts whatever type it holds. A failed lookup is logged and
    // reads as absent.
    const int result = StepWithKey(statement, key, BindNothing);
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        LogFailure(fmt::format("look up key \"{}\"", key));
    }
    return result == SQLITE_ROW;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    sqlite3_stmt* statement = connection_.remove.get();
    const sqlite::StatementUse use(statement);
    // Deleting a key that does not exist also ends in SQLITE_DONE, so it is not logged.
    if (StepWithKey(statement, key, BindNothing) != SQLITE_DONE) {
        LogFailure(fmt::format("delete key \"{}\"", key));
    }
}

void PreferenceStore::DeleteAll() {
    sqlite3_stmt* statement = connection_.removeAll.get();
    const sqlite::StatementUse use(statement);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        LogFailure("delete all keys");
    }
}

void PreferenceStore::Save() {
    // A passive checkpoint copies what it can without waiting for readers or writers.
    const int result = sqlite3_wal_checkpoint_v2(connection_.database.get(), nullptr,
                                                 SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Busy means another connection is folding the log right now; nothing is at risk.
    if (result != SQLITE_OK && result != SQLITE_BUSY) {
        LogFailure("save");
    }
}

void PreferenceStore::LogFailure(std::string_view what) const {
    // The message describes the connection's latest call, so log before making another one on it.
    logger_.Error(fmt::format("[PreferenceStore]: couldn't {} in \"{}\": {}", what, file_.string(),
                              sqlite3_errmsg(connection_.database.get())));
}

}  // namespace engine
