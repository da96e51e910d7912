#pragma once

#include "platform/Status.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace glyvant {

// Owning handles for the SQLite C API, so that every early return closes and
// finalizes what it opened.
struct SqliteCloser {
    void operator()(sqlite3* db) const;
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// How long a statement waits for another connection's lock before it gives
// up: long enough to ride out a short write elsewhere, short enough that a
// scan never appears to hang.
inline constexpr int kSqliteBusyTimeoutMs = 200;

enum class SqliteOpenMode { ReadWriteCreate, ReadWrite };

// Opens a connection with extended error codes and the busy timeout. SQLite
// opens lazily, so a damaged file is only noticed by the first statement.
SqliteHandle OpenSqlite(const std::string& path, SqliteOpenMode mode, Status& status);

// The connection's last error text, for messages.
std::string SqliteMessage(sqlite3* db);

// Runs one or more statements that return no rows worth keeping.
Status ExecSql(sqlite3* db, const std::string& sql, const std::string& what);

SqliteStatement PrepareSql(sqlite3* db, const std::string& sql, const std::string& what, Status& status);

// The first column of the first row of a query that yields one integer.
std::optional<std::int64_t> QueryInteger(sqlite3* db, const std::string& sql, Status* status = nullptr);

} // namespace glyvant
