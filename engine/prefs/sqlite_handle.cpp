/*
 * Releases SQLite handles for their owning pointers; sqlite3_close_v2 defers closing until
 * remaining statements are finalized.
 */
#include "engine/prefs/sqlite_handle.h"

#include <sqlite3.h>

namespace engine::sqlite {

void DatabaseCloser::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

void StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

}  // namespace engine::sqlite
