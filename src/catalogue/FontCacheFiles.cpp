/*
 * Helpers that work on a cache file as a whole. CheckDatabaseFile opens a file, runs SQLite's
 * integrity check and counts the rows of Fonts, and sorts the file as Whole, Damaged or
 * Unavailable. RemoveDatabaseFiles deletes a file together with its journal files.
 * ReplaceDatabaseFile checks and syncs a freshly written file, renames it over the old one and
 * syncs the folder, removing the fresh file when any step before the rename fails.
 */
#include "catalogue/FontCacheFiles.h"

#include "catalogue/FontCacheSql.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace glyvant {

namespace {

// These are the journal files SQLite keeps next to a database in WAL and rollback modes.
constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

bool IsDamage(int code)
{
    // An extended code keeps its primary code in the low eight bits, so, for example,
    // SQLITE_CORRUPT_VTAB counts as SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

DatabaseCheck Failed(DatabaseCondition condition, std::string message)
{
    DatabaseCheck check;
    check.condition = condition;
    check.status = Status::Error(std::move(message));
    return check;
}

Status SyncPath(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return Status::Error("Cannot open \"" + path + "\": " + std::strerror(errno));
    const int rc = ::fsync(fd);
    // errno is saved before close, which can change it.
    const int error = errno;
    ::close(fd);
    if (rc != 0)
        return Status::Error("Cannot write \"" + path + "\" to disk: " + std::strerror(error));
    return Status::Ok();
}

} // namespace

DatabaseCheck CheckDatabaseFile(const std::string& path)
{
    std::error_code ec;
    // A missing path, or a folder, is Unavailable rather than Damaged, so Repair opens a new file
    // instead of salvaging.
    if (!std::filesystem::is_regular_file(path, ec))
        return Failed(DatabaseCondition::Unavailable, "The database \"" + path + "\" does not exist");
    Status status = Status::Ok();
    SqliteHandle db = OpenSqlite(path, SqliteOpenMode::ReadWrite, status);
    if (!db)
        return Failed(DatabaseCondition::Unavailable, status.message());

    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db.get(), "PRAGMA integrity_check", -1, &raw, nullptr);
    SqliteStatement check(raw);
    std::string report;
    // If the prepare fails, the loop is skipped and the failure is judged by its error code, the
    // same as a failed step.
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW)
            break;
        const unsigned char* line = sqlite3_column_text(check.get(), 0);
        // Every line other than "ok" is collected; a whole file reports the single line "ok" and
        // leaves report empty.
        if (line != nullptr && std::strcmp(reinterpret_cast<const char*>(line), "ok") != 0)
            report += (report.empty() ? "" : "; ") + std::string(reinterpret_cast<const char*>(line));
    }
    if (rc != SQLITE_DONE) {
        const int code = sqlite3_extended_errcode(db.get());
        // Corruption codes mark the file Damaged; anything else, such as a busy or I/O error,
        // marks it Unavailable.
        return Failed(IsDamage(code) ? DatabaseCondition::Damaged : DatabaseCondition::Unavailable,
                      "Cannot check the database \"" + path + "\": " + SqliteMessage(db.get()));
    }
    if (!report.empty())
        return Failed(DatabaseCondition::Damaged, "The database \"" + path + "\" is damaged: " + report);

    DatabaseCheck whole;
    whole.condition = DatabaseCondition::Whole;
    const std::optional<std::int64_t> tables = QueryInteger(
        db.get(), "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'Fonts' COLLATE NOCASE");
    // A file without a Fonts table still counts as Whole, with rows left at its default.
    if (tables.value_or(0) > 0)
        whole.rows = QueryInteger(db.get(), "SELECT count(*) FROM Fonts").value_or(-1);
    return whole;
}

void RemoveDatabaseFiles(const std::string& path)
{
    std::error_code ec;
    // Errors are ignored, so a file that is already gone is not a failure.
    std::filesystem::remove(path, ec);
    for (const char* suffix : kJournalSuffixes)
        std::filesystem::remove(path + suffix, ec);
}

Status ReplaceDatabaseFile(const std::string& fresh, const std::string& path, std::int64_t expectedRows)
{
    const auto fail = [&fresh](Status status) {
        RemoveDatabaseFiles(fresh);
        return status;
    };
    const DatabaseCheck check = CheckDatabaseFile(fresh);
    if (check.condition != DatabaseCondition::Whole)
        return fail(check.status);
    // For example, a salvage that copied 120 rows into a file that now counts 119 is refused.
    if (check.rows != expectedRows)
        return fail(Status::Error("The new database \"" + fresh + "\" holds " + std::to_string(check.rows) +
                                  " rows instead of " + std::to_string(expectedRows)));
    // The data reaches the disk before the rename, so after a crash the name refers either to the
    // old file or to the complete new one.
    if (Status status = SyncPath(fresh, O_RDONLY); !status)
        return fail(status);

    std::error_code ec;
    // The old file's journals are removed first, since a leftover -wal would otherwise be applied
    // to the new file when it is opened.
    for (const char* suffix : kJournalSuffixes) {
        std::filesystem::remove(path + suffix, ec);
        if (ec)
            return fail(Status::Error("Cannot remove \"" + path + suffix + "\": " + ec.message()));
    }
    // rename replaces the old file in one step; the fresh file is in the same folder, so the
    // rename stays on one file system.
    if (std::rename(fresh.c_str(), path.c_str()) != 0)
        return fail(Status::Error("Cannot replace \"" + path + "\": " + std::strerror(errno)));
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // Syncing the folder makes the rename itself survive a crash.
    return SyncPath(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY);
}

} // namespace glyvant
