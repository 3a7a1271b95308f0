#pragma once

// Helpers for using a statement; for source files, since they need the library's header.

#include <sqlite3.h>

#include <climits>
#include <string_view>

#include "engine/prefs/sqlite_handle.h"

namespace engine::sqlite {

// Binds text without copying it, so the text must outlive the current use of the statement. An
// empty view binds an empty text, never NULL.
inline int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        return SQLITE_TOOBIG;
    }
    return sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                             static_cast<int>(text.size()), SQLITE_STATIC);
}

// One use of a kept statement: resets it and drops its bindings when the use ends, so the next use
// starts clean and no borrowed text stays bound.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }

    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

}  // namespace engine::sqlite
