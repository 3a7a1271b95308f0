#pragma once

#include <filesystem>

#include "engine/core/log.h"
#include "engine/prefs/sqlite_handle.h"

namespace engine {

// The value types a preference row can hold, as stored in its type column.
enum class PreferenceType : int { Int = 1, Float = 2, String = 3 };

// An open preference database and the statements the store reuses for every call.
struct PreferenceConnection {
    sqlite::Database database;
    sqlite::Statement read;       // ?1 key, ?2 type -> value
    sqlite::Statement has;        // ?1 key -> a row when the key exists
    sqlite::Statement write;      // ?1 key, ?2 type, ?3 value
    sqlite::Statement remove;     // ?1 key
    sqlite::Statement removeAll;  // no parameters
    bool persistent = false;
};

// Opens the preference database at `file` in WAL mode, creating its folder. A file that is not a
// usable preference database (unopenable, not a database, failing the integrity check, foreign
// schema) is moved aside to "<file>.corrupt-<UTC time>" with its -wal, -shm and -journal files and
// replaced by a fresh one. When no file can be used (unwritable folder, file in use by another
// process, full disk) the connection is in memory. Each such event is logged as one error.
PreferenceConnection OpenPreferenceConnection(const std::filesystem::path& file, Logger& logger);

}  // namespace engine
