#include "catalogue/FontCacheSalvage.h"

#include "catalogue/FontCacheFiles.h"
#include "catalogue/FontCacheSchema.h"
#include "catalogue/FontCacheSql.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>

namespace glyvant {

namespace {

constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();

// Reads the damaged table in rowid order. A damaged page stops a scan, so the
// reader starts again after it; where the damage ends is found by probing.
class DamagedTableReader {
public:
    explicit DamagedTableReader(sqlite3_stmt* select) : m_select(select) {}

    // Copies rows from the given rowid on until the table ends (true) or a
    // read fails (false); next is then the rowid after the last one read.
    template <typename Sink>
    bool CopyFrom(std::int64_t from, std::int64_t& next, Sink&& sink)
    {
        next = from;
        sqlite3_reset(m_select);
        sqlite3_bind_int64(m_select, 1, from);
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(m_select)) == SQLITE_ROW) {
            const std::int64_t rowid = sqlite3_column_int64(m_select, 0);
            sink(m_select);
            if (rowid == kLargest) {
                rc = SQLITE_DONE;
                break;
            }
            next = rowid + 1;
        }
        sqlite3_reset(m_select);
        return rc == SQLITE_DONE;
    }

    // The smallest rowid after failedFrom from which a scan can start, or
    // nothing when no readable row follows. SQLite gives rowids from 1 up.
    std::optional<std::int64_t> NextReadableStart(std::int64_t failedFrom)
    {
        const std::int64_t base = std::max<std::int64_t>(failedFrom, 0);
        std::int64_t bad = base;
        std::int64_t good = 0;
        for (std::int64_t step = 1;; step *= 2) {
            if (base > kLargest - step)
                return std::nullopt;
            if (Readable(base + step)) {
                good = base + step;
                break;
            }
            bad = base + step;
            if (step > kLargest / 2)
                return std::nullopt;
        }
        while (good - bad > 1) {
            const std::int64_t middle = bad + (good - bad) / 2;
            if (Readable(middle))
                good = middle;
            else
                bad = middle;
        }
        return good;
    }

private:
    bool Readable(std::int64_t from)
    {
        sqlite3_reset(m_select);
        sqlite3_bind_int64(m_select, 1, from);
        const int rc = sqlite3_step(m_select);
        sqlite3_reset(m_select);
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    }

    sqlite3_stmt* m_select;
};

// A fresh database at target with the schema and no rows. Written without a
// journal: it is thrown away unless it turns out whole.
SqliteHandle CreateTarget(const std::string& target, Status& status)
{
    RemoveDatabaseFiles(target);
    SqliteHandle db = OpenSqlite(target, SqliteOpenMode::ReadWriteCreate, status);
    if (!db)
        return nullptr;
    status = ExecSql(db.get(), "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN;",
                     "Cannot write \"" + target + "\"");
    if (status)
        status = CreateFontSchema(db.get());
    return status ? std::move(db) : nullptr;
}

} // namespace

Status SalvageFontRows(const std::string& source, const std::string& target, std::int64_t& copied)
{
    copied = 0;
    Status status = Status::Ok();
    SqliteHandle out = CreateTarget(target, status);
    if (!out)
        return status;
    std::string values;
    for (int i = 1; i <= CacheColumnCount(); ++i)
        values += (i == 1 ? "?" : ", ?") + std::to_string(i);
    SqliteStatement insert = PrepareSql(
        out.get(), "INSERT OR IGNORE INTO Fonts (" + FontColumnList() + ") VALUES (" + values + ")",
        "Cannot write \"" + target + "\"", status);
    if (!insert)
        return status;

    Status readStatus = Status::Ok();
    SqliteHandle in = OpenSqlite(source, SqliteOpenMode::ReadWrite, readStatus);
    std::string selectList;
    SqliteStatement select;
    if (in) {
        // Makes SQLite notice more kinds of damage instead of reading them.
        sqlite3_exec(in.get(), "PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr);
        if (SourceSelectList(in.get(), selectList))
            select = PrepareSql(in.get(), "SELECT rowid, " + selectList + " FROM Fonts WHERE rowid >= ?1 ORDER BY rowid",
                                "Cannot read \"" + source + "\"", readStatus);
    }

    Status writeStatus = Status::Ok();
    const auto sink = [&](sqlite3_stmt* row) {
        if (!writeStatus || sqlite3_column_type(row, 1) != SQLITE_TEXT)
            return;
        for (int i = 1; i <= CacheColumnCount(); ++i)
            sqlite3_bind_value(insert.get(), i, sqlite3_column_value(row, i));
        const int rc = sqlite3_step(insert.get());
        sqlite3_reset(insert.get());
        if (rc == SQLITE_DONE)
            copied += sqlite3_changes(out.get());
        else
            writeStatus = Status::Error("Cannot write \"" + target + "\": " + SqliteMessage(out.get()));
    };

    if (select) {
        DamagedTableReader reader(select.get());
        std::int64_t from = std::numeric_limits<std::int64_t>::min();
        std::int64_t next = from;
        while (writeStatus && !reader.CopyFrom(from, next, sink)) {
            const std::optional<std::int64_t> restart = reader.NextReadableStart(next);
            if (!restart)
                break;
            from = *restart;
        }
    }
    select.reset();
    in.reset();
    insert.reset();
    if (!writeStatus)
        return writeStatus;
    return ExecSql(out.get(), "COMMIT", "Cannot write \"" + target + "\"");
}

} // namespace glyvant
