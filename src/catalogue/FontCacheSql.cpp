/*
 * Thin wrappers over the SQLite C API. They turn result codes into Status values carrying SQLite's
 * message and return owning handles that close or finalize themselves. Each helper prefixes its
 * errors with a description the caller supplies.
 */
#include "catalogue/FontCacheSql.h"

#include <sqlite3.h>

namespace glyvant {

void SqliteCloser::operator()(sqlite3* db) const
{
    // sqlite3_close_v2 defers the close until stray statements are finalized
    // instead of failing with SQLITE_BUSY.
    sqlite3_close_v2(db);
}

void SqliteFinalizer::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

SqliteHandle OpenSqlite(const std::string& path, SqliteOpenMode mode, Status& status)
{
    // Each connection is used by one thread at a time (the font cache
    // serialises its batch thread itself), so SQLite's per-call locking is
    // not needed.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (mode == SqliteOpenMode::ReadWriteCreate)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    // Wrapped before the result is checked, because sqlite3_open_v2 can return a handle even on
    // failure, and that handle still has to be closed.
    SqliteHandle db(raw);
    if (rc != SQLITE_OK) {
        status = Status::Error("Cannot open the database \"" + path + "\": " +
                               (raw != nullptr ? SqliteMessage(raw) : std::string(sqlite3_errstr(rc))));
        return nullptr;
    }
    // Extended codes let messages tell, for example, a read I/O error apart from other I/O errors.
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kSqliteBusyTimeoutMs);
    status = Status::Ok();
    return db;
}

std::string SqliteMessage(sqlite3* db)
{
    if (db == nullptr)
        return "no connection";
    const char* message = sqlite3_errmsg(db);
    return message != nullptr ? message : "unknown error";
}

Status ExecSql(sqlite3* db, const std::string& sql, const std::string& what)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    if (rc == SQLITE_OK)
        return Status::Ok();
    // The message from sqlite3_exec is preferred, with the result code's generic text as a
    // fallback. It must be released with sqlite3_free.
    std::string text = message != nullptr ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return Status::Error(what + ": " + text);
}

SqliteStatement PrepareSql(sqlite3* db, const std::string& sql, const std::string& what, Status& status)
{
    sqlite3_stmt* raw = nullptr;
    // Only the first statement is compiled, because the tail pointer is not requested and the rest
    // of the text is ignored.
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr);
    SqliteStatement statement(raw);
    // Empty or comment-only SQL gives SQLITE_OK with a null statement, and that is treated as a
    // failure too.
    if (rc != SQLITE_OK || raw == nullptr) {
        status = Status::Error(what + ": " + SqliteMessage(db));
        return nullptr;
    }
    status = Status::Ok();
    return statement;
}

std::optional<std::int64_t> QueryInteger(sqlite3* db, const std::string& sql, Status* status)
{
    Status prepared = Status::Ok();
    SqliteStatement statement = PrepareSql(db, sql, "Cannot read the database", prepared);
    if (!statement) {
        if (status != nullptr)
            *status = prepared;
        return std::nullopt;
    }
    const int rc = sqlite3_step(statement.get());
    // Only the first row's first column is read. A query that yields no row is reported as an
    // error, not as zero.
    if (rc == SQLITE_ROW)
        return sqlite3_column_int64(statement.get(), 0);
    if (status != nullptr)
        *status = Status::Error("Cannot read the database: " +
                                (rc == SQLITE_DONE ? std::string("no result") : SqliteMessage(db)));
    return std::nullopt;
}

} // namespace glyvant
