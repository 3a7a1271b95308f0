#pragma once

#include <chrono>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/prefs/sqlite_handle.h"

namespace engine {

// An open preference database and the statements the store reuses for every call.
struct PreferenceConnection {
    sqlite::Database database;
    sqlite::Statement read;       // ?1 key -> value
    sqlite::Statement has;        // ?1 key -> a row when the key exists
    sqlite::Statement write;      // ?1 key, ?2 type, ?3 value
    sqlite::Statement remove;     // ?1 key
    sqlite::Statement removeAll;  // no parameters
    sqlite::Statement begin;      // takes the write lock at once
    sqlite::Statement commit;
    sqlite::Statement rollback;
    bool persistent = false;
};

// Opens the preference database at `file` in WAL mode, creating its folder. A file that is not a
// usable preference database (a folder in its place, a file one may not read, not a database,
// damaged, a schema other than exactly the store's) is moved aside to "<file>.corrupt-<UTC time>"
// with its -wal, -shm and -journal files and replaced by a fresh one. A file that can be read but
// not written here (read-only, another owner's, in a read-only folder) is never moved aside: its
// values are served from a copy in memory, and changes live there. When no file can be used for a
// reason that may not be the file's (out of descriptors, a -wal or -shm one may not open, another
// process holding it past `lockWait`, a full disk) the file is left untouched and the connection is
// in memory. Each such event is logged as one error. Another connection holding the file makes a
// call wait up to `lockWait` for it.
PreferenceConnection OpenPreferenceConnection(const std::filesystem::path& file, Logger& logger,
                                              std::chrono::milliseconds lockWait);

}  // namespace engine
