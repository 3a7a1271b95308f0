#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/prefs/preference_connection.h"

namespace engine {

// Integers, 32-bit floats and strings by key, kept in an SQLite database in WAL mode. Each write
// is its own committed transaction before it returns, so a killed process loses nothing it was
// told was written. Reading a key with another type than it was written with gives the default.
// Problems are logged through the given logger and never thrown. Use it from one thread; another
// instance on the same file (another process, say) makes a call wait up to `lockWait` while it
// holds the file, and a call that still cannot go on is logged.
class PreferenceStore {
public:
    static constexpr std::chrono::milliseconds kLockWait{5000};

    // `file` is the database in the persistent data folder; missing folders are created.
    PreferenceStore(const std::filesystem::path& file, Logger& logger,
                    std::chrono::milliseconds lockWait = kLockWait);

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Every write is already on disk; this folds the write-ahead log into the database file.
    void Save();

    // False when the preferences live in memory only: no file could be used, or the file is
    // read-only and only its saved values were taken.
    bool IsPersistent() const { return connection_.persistent; }

private:
    template <class BindValue>
    void Write(std::string_view key, PreferenceType type, BindValue bindValue);
    template <class TakeValue>
    void Read(std::string_view key, PreferenceType type, TakeValue takeValue) const;
    void LogFailure(std::string_view what) const;

    std::filesystem::path file_;
    Logger& logger_;
    PreferenceConnection connection_;
};

}  // namespace engine
