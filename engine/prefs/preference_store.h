#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/prefs/preference_connection.h"
#include "engine/prefs/preference_value.h"

namespace engine {

// Integers, 32-bit floats and strings by key, kept in an SQLite database in WAL mode, in the
// table and file layout that earlier versions wrote.
//
// One player action is one commit. Writes and deletes are collected in memory and reach the file
// only at Commit(), all in one transaction: a killed process leaves the file as it was before the
// collected writes or with all of them, never with a part (an item moved but not removed, money
// paid for nothing). The Runtime's store (engine/prefs/preferences.h) commits once a frame, after
// late update and before the frame is drawn, so nothing the player has seen is lost; destroying
// the store and Save() commit too. Reads see the collected writes at once.
//
// A value is read by a conversion that loses nothing (an integer where a float is wanted, a whole
// float where an integer is); any other value (text where a number is wanted, an integer beyond
// 32 bits) is reported with one error line naming the key and read as absent. Problems are logged
// through the given logger and never thrown. Use it from one thread; another instance on the
// same file (another process, say) makes a commit wait up to `lockWait` while it holds the file.
// A commit that fails is rolled back, reported once and tried again with the next one.
class PreferenceStore {
public:
    static constexpr std::chrono::milliseconds kLockWait{5000};

    // `file` is the database in the persistent data folder; missing folders are created.
    PreferenceStore(const std::filesystem::path& file, Logger& logger,
                    std::chrono::milliseconds lockWait = kLockWait);
    ~PreferenceStore();

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // The value of `key` read as the type, or nothing when it is absent or cannot be read so.
    std::optional<int> FindInt(std::string_view key) const;
    std::optional<float> FindFloat(std::string_view key) const;
    std::optional<std::string> FindString(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const {
        return FindInt(key).value_or(defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const {
        return FindFloat(key).value_or(defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // Whether the key holds a value of any type, readable or not.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every collected change in one transaction. Nothing to write costs no statement.
    void Commit();
    bool HasUncommittedChanges() const { return deleteAll_ || pendingCount_ > 0; }
    // Commits, then folds the write-ahead log into the database file.
    void Save();

    // False when the preferences live in memory only: no file could be used, or the file is
    // read-only and only its saved values were taken.
    bool IsPersistent() const { return connection_.persistent; }

    // For tests of what a killed process leaves: the `statement`-th statement from now (1 is the
    // next) is not run; the connection is dropped in its place, as a kill would, rolling back the
    // open transaction, and no statement runs after it. 0 turns the hook off.
    void FailAsKillAtStatement(std::uint64_t statement);
    // Statements run against the database since the store was opened.
    std::uint64_t StatementsRun() const { return statementsRun_; }
    bool Killed() const { return killed_; }

private:
    // A collected change: a value with its type, or a deletion. Entries stay after their commit
    // (no longer pending), so that writing a key again reuses its entry and a frame that changes
    // only numbers allocates nothing.
    struct Change {
        PreferenceType type = PreferenceType::Int;
        std::optional<PreferenceValue> value;
        bool pending = true;
    };
    using Changes = std::map<std::string, Change, std::less<>>;

    void Collect(std::string_view key, Change change);
    // The value of `key`, collected or stored; nothing when it is absent.
    std::optional<PreferenceValue> Lookup(std::string_view key) const;
    template <class T>
    std::optional<T> Find(std::string_view key, PreferenceType wanted,
                          std::optional<T> (*convert)(const PreferenceValue&, std::string&)) const;
    // Steps a statement, counting it for the fault hook; the hook's statement drops the connection.
    int Step(sqlite3_stmt* statement) const;
    bool WriteChanges();
    void DropConnection();
    void LogFailure(std::string_view what) const;

    std::filesystem::path file_;
    Logger& logger_;
    mutable PreferenceConnection connection_;
    Changes pending_;
    std::size_t pendingCount_ = 0;
    // DeleteAll() was called since the last commit: stored keys read as absent.
    bool deleteAll_ = false;
    bool commitFailing_ = false;
    mutable std::uint64_t statementsRun_ = 0;
    std::uint64_t killAt_ = 0;
    mutable bool killed_ = false;
};

}  // namespace engine
