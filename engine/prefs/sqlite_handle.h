#pragma once

#include <memory>

// The library's handle types, declared here so that this header does not need the library's.
struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite {

struct DatabaseCloser {
    void operator()(sqlite3* database) const;
};

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};

using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

}  // namespace engine::sqlite
