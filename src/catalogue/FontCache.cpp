/*
 * Stores and fetches CacheRow values in an SQLite table through three statements prepared when the
 * cache opens: a lookup by path, a range lookup over a folder's subtree, and an INSERT OR REPLACE.
 * Open, Repair and Compact run their work inside Guarded and pass the result through NoteOpening,
 * so that a failed open is remembered and later calls can report it. A UseLock is held shared
 * while a connection is open and alone while the file is replaced, so that no open connection has
 * its file swapped underneath it. Between BeginBatch and CommitBatch, Insert hands rows to a
 * FontCacheWriter, which stores them through InsertNow inside one transaction; m_connection lets
 * that writer and the caller's thread use the connection one statement at a time.
 */
#include "catalogue/FontCache.h"

#include "catalogue/FontCacheFiles.h"
#include "catalogue/FontCacheSalvage.h"
#include "platform/PathNames.h"
#include "platform/XdgPaths.h"

#include <sqlite3.h>

#include <exception>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>

namespace glyvant {

namespace {

// How long opening waits for another connection to put a rewritten file in place.
constexpr int kUsersWaitMs = 10000;

// Column order of both prepared statements; the same as the table's.
enum Column : int {
    // Each enumerator is the column's index when reading and, plus one, its parameter number when
    // binding; with twenty columns kColumnCount is 20, which sizes the placeholder list.
    kFontPath,
    kFileName,
    kFontName,
    kFontType,
    kFontFace,
    kFontFamily,
    kUnicodes1,
    kUnicodes2,
    kUnicodes3,
    kIsBold,
    kIsItalic,
    kCodepages,
    kStyle,
    kFileSize,
    kFileModified,
    kUnicodes4,
    kCodepages2,
    kWeightClass,
    kWidthClass,
    kEmbeddingFlags,
    kColumnCount
};

// Keeps exceptions (in practice only running out of memory) inside; the
// message is built only when one was thrown.
template <typename Work>
Status Guarded(const char* what, const std::string& file, Work&& work)
{
    try {
        return work();
    } catch (const std::exception& e) {
        // Messages take the form what "file": reason, so the file name is already in them and
        // NoteOpening does not add it again.
        return Status::Error(std::string(what) + " \"" + file + "\": " + e.what());
    } catch (...) {
        return Status::Error(std::string(what) + " \"" + file + "\"");
    }
}

// The 32-bit masks are kept as signed numbers; reading takes the low 32 bits
// back, whichever sign the stored number has.
std::int64_t Stored32(std::uint32_t value)
{
    // For example, 0xFFFFFFFF is stored as -1.
    return static_cast<std::int32_t>(value);
}

std::uint32_t Read32(sqlite3_stmt* statement, int column)
{
    // The mask gives the same 32 bits whether the number was stored signed (-1) or unsigned
    // (4294967295).
    return static_cast<std::uint32_t>(sqlite3_column_int64(statement, column) & 0xffffffff);
}

std::string ReadText(sqlite3_stmt* statement, int column)
{
    // A NULL column gives an empty string. Calling sqlite3_column_text before sqlite3_column_bytes
    // makes the byte count that of the UTF-8 text just fetched, so text with zero bytes in it is
    // kept whole.
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr)
        return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

void BindText(sqlite3_stmt* statement, int column, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the string may be a temporary, such as the
    // result of KeyPath.
    sqlite3_bind_text(statement, column + 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void BindInteger(sqlite3_stmt* statement, int column, std::int64_t value)
{
    // SQLite numbers parameters from 1 and columns from 0; the + 1 lets the same enumerator serve
    // both.
    sqlite3_bind_int64(statement, column + 1, value);
}

// withPath false leaves the path and file name out, for a caller that has them.
CacheRow ReadRow(sqlite3_stmt* statement, bool withPath = true)
{
    CacheRow row;
    if (withPath) {
        row.FontPath = ReadText(statement, kFontPath);
        row.FileName = ReadText(statement, kFileName);
    }
    row.FontName = ReadText(statement, kFontName);
    row.FontType = static_cast<std::int16_t>(sqlite3_column_int(statement, kFontType));
    row.FontFace = ReadText(statement, kFontFace);
    row.FontFamily = sqlite3_column_int(statement, kFontFamily);
    row.Unicodes1 = Read32(statement, kUnicodes1);
    row.Unicodes2 = Read32(statement, kUnicodes2);
    row.Unicodes3 = Read32(statement, kUnicodes3);
    row.IsBold = sqlite3_column_int(statement, kIsBold) != 0;
    row.IsItalic = sqlite3_column_int(statement, kIsItalic) != 0;
    row.Codepages = Read32(statement, kCodepages);
    row.Style = static_cast<std::uint16_t>(sqlite3_column_int(statement, kStyle));
    row.FileSize = sqlite3_column_int64(statement, kFileSize);
    row.FileModified = sqlite3_column_int64(statement, kFileModified);
    row.Facts.Unicodes4 = Read32(statement, kUnicodes4);
    row.Facts.Codepages2 = Read32(statement, kCodepages2);
    row.Facts.WeightClass = static_cast<std::uint16_t>(sqlite3_column_int(statement, kWeightClass));
    row.Facts.WidthClass = static_cast<std::uint16_t>(sqlite3_column_int(statement, kWidthClass));
    row.Facts.EmbeddingFlags = static_cast<std::uint16_t>(sqlite3_column_int(statement, kEmbeddingFlags));
    return row;
}

void BindRow(sqlite3_stmt* statement, const CacheRow& row)
{
    BindText(statement, kFontPath, row.FontPath);
    BindText(statement, kFileName, row.FileName);
    BindText(statement, kFontName, row.FontName);
    BindInteger(statement, kFontType, row.FontType);
    BindText(statement, kFontFace, row.FontFace);
    BindInteger(statement, kFontFamily, row.FontFamily);
    BindInteger(statement, kUnicodes1, Stored32(row.Unicodes1));
    BindInteger(statement, kUnicodes2, Stored32(row.Unicodes2));
    BindInteger(statement, kUnicodes3, Stored32(row.Unicodes3));
    BindInteger(statement, kIsBold, row.IsBold ? 1 : 0);
    BindInteger(statement, kIsItalic, row.IsItalic ? 1 : 0);
    BindInteger(statement, kCodepages, Stored32(row.Codepages));
    BindInteger(statement, kStyle, row.Style);
    BindInteger(statement, kFileSize, row.FileSize);
    BindInteger(statement, kFileModified, row.FileModified);
    BindInteger(statement, kUnicodes4, Stored32(row.Facts.Unicodes4));
    BindInteger(statement, kCodepages2, Stored32(row.Facts.Codepages2));
    BindInteger(statement, kWeightClass, row.Facts.WeightClass);
    BindInteger(statement, kWidthClass, row.Facts.WidthClass);
    BindInteger(statement, kEmbeddingFlags, row.Facts.EmbeddingFlags);
}

// Rows are keyed by the absolute path, so that a file named from another
// working folder finds its row. Made absolute without following symbolic
// links, as everywhere in the catalogue.
std::string KeyPath(const std::string& path)
{
    return NormalPath(path);
}

std::string Placeholders()
{
    // Builds "?1, ?2, ..., ?20", one numbered parameter per column, which matches the column + 1
    // numbering that BindRow uses.
    std::string list;
    for (int i = 1; i <= kColumnCount; ++i)
        list += (i == 1 ? "?" : ", ?") + std::to_string(i);
    return list;
}

} // namespace

FontCache::FontCache(std::string file) : m_file(std::move(file)) {}

FontCache::~FontCache()
{
    Close();
}

std::string FontCache::DefaultFile()
{
    return xdg::ProgramFolder() + "/Glyvant.ABS";
}

Status FontCache::Open(UpgradeNotice notice)
{
    return NoteOpening(Guarded("Cannot open the font cache", m_file, [&] { return OpenConnection(notice); }));
}

Status FontCache::NoteOpening(const Status& status)
{
    // This is cleared first, so a successful open forgets an earlier failure.
    m_openError.clear();
    if (status)
        return status;
    // Every message names the file, so that the user knows which one to look at.
    std::string message = status.message().find(m_file) == std::string::npos
                              ? "Font cache \"" + m_file + "\": " + status.message()
                              : status.message();
    // Only a failure that leaves no connection is kept for NotOpen. A Repair or Compact that fails
    // but still ends with the cache open only returns its message.
    if (!m_db)
        m_openError = message;
    return Status::Error(std::move(message));
}

Status FontCache::OpenConnection(const UpgradeNotice& notice)
{
    // Close commits any open batch and releases the shared lock, so reopening never leaves two
    // connections or two holds on the lock.
    Close();
    Status opened = OpenLocked(notice);
    // OpenLocked can fail after it has taken the shared lock; the lock is released here whenever
    // no connection resulted.
    if (!m_db)
        m_users.Unlock();
    return opened;
}

Status FontCache::OpenLocked(const UpgradeNotice& notice)
{
    const std::filesystem::path folder = std::filesystem::path(m_file).parent_path();
    std::error_code ec;
    // create_directories returns false both when the folder already exists and when it fails, so
    // only a set ec counts as a failure.
    if (!folder.empty() && !std::filesystem::create_directories(folder, ec) && ec)
        return Status::Error("Cannot create the folder \"" + folder.string() + "\": " + ec.message());

    // A file being replaced by another connection is opened once it is in place.
    if (Status locked = m_users.LockShared(m_file, kUsersWaitMs); !locked)
        return locked;
    Status status = Status::Ok();
    // On failure OpenSqlite puts its reason into status, which is returned as it is.
    SqliteHandle db = OpenSqlite(m_file, SqliteOpenMode::ReadWriteCreate, status);
    if (!db)
        return status;
    // WAL with NORMAL sync makes a commit an append without fsync; only
    // checkpoints sync. A read-only file keeps the mode it has.
    // NORMAL before the schema is made, so creating a new cache does not
    // sync every step either.
    sqlite3_exec(db.get(), "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    // The journal-mode result is not checked, but a failure to set synchronous ends the open.
    if (status = ExecSql(db.get(), "PRAGMA synchronous = NORMAL", "Cannot set up the font cache"); !status)
        return status;
    // EnsureFontSchema creates the table or converts an older layout, telling notice first; its
    // message is wrapped so that it names the file.
    if (status = EnsureFontSchema(db.get(), notice); !status)
        return Status::Error("Cannot open the font cache \"" + m_file + "\": " + status.message());

    const std::string columns = FontColumnList();
    // COLLATE BINARY compares paths byte for byte, so two paths that differ only in letter case
    // keep separate rows.
    SqliteStatement lookup = PrepareSql(db.get(), "SELECT " + columns + " FROM Fonts WHERE FontPath = ?1 COLLATE BINARY",
                                        "Cannot prepare the font cache lookup", status);
    if (!lookup)
        return status;
    SqliteStatement insert = PrepareSql(
        db.get(), "INSERT OR REPLACE INTO Fonts (" + columns + ") VALUES (" + Placeholders() + ")",
        "Cannot prepare the font cache insert", status);
    if (!insert)
        return status;
    // A range on the path key: the index walks just this folder's subtree.
    SqliteStatement folderLookup =
        PrepareSql(db.get(), "SELECT " + columns + " FROM Fonts WHERE FontPath >= ?1 AND FontPath < ?2",
                   "Cannot prepare the font cache lookup", status);
    if (!folderLookup)
        return status;
    // The handle and statements are moved into the members only once all three statements are
    // prepared. Any earlier return destroys the locals and leaves m_db null, which OpenConnection
    // takes as a failure.
    m_db = std::move(db);
    m_folderLookup = std::move(folderLookup);
    m_lookup = std::move(lookup);
    m_insert = std::move(insert);
    return Status::Ok();
}

void FontCache::Close()
{
    // An open batch is committed before the statements and the handle go, so rows the writer still
    // holds are stored; the status of that commit is dropped here.
    if (m_db)
        CommitBatch();
    m_inBatch = false;
    // The statements are released before the connection they belong to.
    m_lookup.reset();
    m_insert.reset();
    m_folderLookup.reset();
    m_db.reset();
    m_users.Unlock();
}

Status FontCache::NotOpen() const
{
    // A cache that failed to open reports why it failed rather than only saying that it is not
    // open.
    if (!m_openError.empty())
        return Status::Error(m_openError);
    return Status::Error("The font cache \"" + m_file + "\" is not open");
}

std::optional<CacheRow> FontCache::Lookup(const std::string& path, std::int64_t size, std::int64_t modifiedNs,
                                          Status* error)
{
    std::optional<CacheRow> found;
    const Status status = Guarded("Cannot read the font cache", m_file, [&] {
        if (!m_db)
            return NotOpen();
        // The lock is taken only after the m_db check, so a closed cache answers without waiting
        // for the writer.
        std::lock_guard lock(m_connection);
        sqlite3_stmt* lookup = m_lookup.get();
        BindText(lookup, kFontPath, KeyPath(path));
        const int rc = sqlite3_step(lookup);
        // A row counts only when both stamps are stored and both equal the caller's. A stored row
        // with a NULL stamp or another size or time gives no result, with an Ok status.
        if (rc == SQLITE_ROW && sqlite3_column_type(lookup, kFileSize) != SQLITE_NULL &&
            sqlite3_column_type(lookup, kFileModified) != SQLITE_NULL &&
            sqlite3_column_int64(lookup, kFileSize) == size && sqlite3_column_int64(lookup, kFileModified) == modifiedNs)
            found = ReadRow(lookup);
        Status result = Status::Ok();
        // SQLITE_DONE means there is no row for the path; any code other than SQLITE_ROW or
        // SQLITE_DONE is an error.
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            result = Status::Error("Cannot read the font cache \"" + m_file + "\": " + SqliteMessage(m_db.get()));
        // Resetting after each step, on success or failure, lets the next call bind and run the
        // statement again.
        sqlite3_reset(lookup);
        return result;
    });
    // On failure the caller gets no row, and gets the reason only when error is given.
    if (!status) {
        found.reset();
        if (error != nullptr)
            *error = status;
    }
    return found;
}

Status FontCache::LookupFolder(const std::string& folder, FolderRows& rows)
{
    // rows is cleared first, so it never mixes the results of two folders.
    rows.clear();
    const Status status = Guarded("Cannot read the font cache", m_file, [&] {
        if (!m_db)
            return NotOpen();
        std::lock_guard lock(m_connection);
        // Paths below folder sort between "folder/" and "folder0" ('0' follows '/').
        std::string low = KeyPath(folder);
        // A folder already ending in '/', such as the root "/", does not get a second one.
        if (low.empty() || low.back() != '/')
            low += '/';
        std::string high = low;
        high.back() = '0';
        sqlite3_stmt* lookup = m_folderLookup.get();
        // SQLITE_STATIC avoids copying the text. low and high live until the loop ends, and
        // sqlite3_clear_bindings drops the pointers before the strings go out of scope.
        sqlite3_bind_text(lookup, 1, low.data(), static_cast<int>(low.size()), SQLITE_STATIC);
        sqlite3_bind_text(lookup, 2, high.data(), static_cast<int>(high.size()), SQLITE_STATIC);
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(lookup)) == SQLITE_ROW) {
            const auto* path = reinterpret_cast<const char*>(sqlite3_column_text(lookup, kFontPath));
            const auto length = static_cast<std::size_t>(sqlite3_column_bytes(lookup, kFontPath));
            // A path no longer than the prefix (the folder itself) has no file name and is
            // skipped.
            if (path == nullptr || length <= low.size())
                continue;
            const std::string_view name = std::string_view(path, length).substr(low.size());
            // Rows of sub-folders and rows that could never match are passed over.
            if (name.find('/') != std::string_view::npos || sqlite3_column_type(lookup, kFileSize) == SQLITE_NULL ||
                sqlite3_column_type(lookup, kFileModified) == SQLITE_NULL)
                continue;
            // The key is the name relative to folder; ReadRow leaves the path and file name out,
            // since the key and the folder give them.
            rows.emplace(std::string(name), ReadRow(lookup, false));
        }
        Status result = Status::Ok();
        // The loop stops at the first code that is not SQLITE_ROW; only SQLITE_DONE means the walk
        // reached its end.
        if (rc != SQLITE_DONE)
            result = Status::Error("Cannot read the font cache \"" + m_file + "\": " + SqliteMessage(m_db.get()));
        sqlite3_reset(lookup);
        sqlite3_clear_bindings(lookup);
        return result;
    });
    // A read that fails partway returns an empty map, never a partial one.
    if (!status)
        rows.clear();
    return status;
}

Status FontCache::Insert(CacheRow row)
{
    // The path is made absolute on the caller's thread, before the row may go to the writer, so
    // both routes store the same key.
    row.FontPath = KeyPath(row.FontPath);
    // m_writer exists only between BeginBatch and CommitBatch. Guarded catches what Push may
    // throw, such as running out of memory.
    if (m_writer) {
        return Guarded("Cannot write the font cache", m_file, [&] {
            m_writer->Push(std::move(row));
            return Status::Ok();
        });
    }
    // Outside a batch each insert is its own autocommit transaction.
    return InsertNow(row);
}

Status FontCache::InsertNow(const CacheRow& row)
{
    return Guarded("Cannot write the font cache", m_file, [&] {
        if (!m_db)
            return NotOpen();
        std::lock_guard lock(m_connection);
        sqlite3_stmt* insert = m_insert.get();
        BindRow(insert, row);
        const int rc = sqlite3_step(insert);
        // The statement is reset before rc is checked, so it is ready for the next row even after
        // a failure.
        sqlite3_reset(insert);
        if (rc != SQLITE_DONE)
            return Status::Error("Cannot store \"" + row.FontPath + "\" in the font cache \"" + m_file +
                                 "\": " + SqliteMessage(m_db.get()));
        return Status::Ok();
    });
}

Status FontCache::BeginBatch()
{
    return Guarded("Cannot start writing the font cache", m_file, [&] {
        if (!m_db)
            return NotOpen();
        // A second BeginBatch inside an open batch changes nothing.
        if (m_inBatch)
            return Status::Ok();
        // IMMEDIATE takes the write lock now, waiting for it within the busy
        // timeout, rather than failing on the first insert after a lookup.
        Status status = ExecSql(m_db.get(), "BEGIN IMMEDIATE", "Cannot start writing the font cache \"" + m_file + "\"");
        // The writer is created only when BEGIN succeeded, so Insert queues rows only while a
        // transaction is open to receive them.
        m_inBatch = status.ok();
        if (m_inBatch)
            m_writer = std::make_unique<FontCacheWriter>([this](const CacheRow& row) { return InsertNow(row); });
        return status;
    });
}

Status FontCache::CommitBatch()
{
    Status stored = Status::Ok();
    if (m_writer) {
        // Drain lets the writer store what it holds and returns any failure. It runs even when the
        // cache has closed meanwhile, and the writer is gone after this whether or not the batch
        // commits.
        stored = m_writer->Drain();
        m_writer.reset();
    }
    if (!m_db || !m_inBatch)
        return stored;
    // The flag is cleared before committing, so a failed COMMIT is not tried again by Close.
    m_inBatch = false;
    Status committed = Guarded("Cannot write the font cache", m_file, [&] {
        // A failed write can make SQLite roll the whole transaction back.
        if (sqlite3_get_autocommit(m_db.get()) != 0)
            return Status::Error("The font cache \"" + m_file + "\" lost the rows of this scan after a failed write");
        // After a failed COMMIT, ROLLBACK returns the connection to autocommit, so the next
        // BeginBatch can start a new transaction.
        Status status = ExecSql(m_db.get(), "COMMIT", "Cannot write the font cache \"" + m_file + "\"");
        if (!status)
            sqlite3_exec(m_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        return status;
    });
    // The rows that could be stored are kept; the first failure is told.
    return stored ? committed : stored;
}

void FontCache::SettleWriter()
{
    if (m_writer)
        m_writer->Drain();
}

Status FontCache::Empty()
{
    // The writer's pending rows are stored first, so the DELETE removes them too instead of their
    // arriving after the cache was emptied.
    SettleWriter();
    return Guarded("Cannot empty the font cache", m_file, [&] {
        if (!m_db)
            return NotOpen();
        // Inside a batch the DELETE is part of the batch's transaction and takes effect at its
        // commit.
        return ExecSql(m_db.get(), "DELETE FROM Fonts", "Cannot empty the font cache \"" + m_file + "\"");
    });
}

Status FontCache::Repair()
{
    return NoteOpening(Guarded("Cannot repair the font cache", m_file, [&] { return RepairFile(); }));
}

Status FontCache::RepairFile()
{
    // Closing releases the connection and the shared lock before the file is checked.
    Close();
    const DatabaseCheck check = CheckDatabaseFile(m_file);
    // Only a damaged file is rebuilt; a whole file or one that cannot be reached goes straight to
    // being opened.
    if (check.condition == DatabaseCondition::Damaged) {
        if (!m_users.TryLockAlone(m_file)) {
            m_users.Unlock();
            return Status::Error("The font cache \"" + m_file +
                                 "\" is damaged, and another program still uses it: repair it once that one has ended");
        }
        std::int64_t copied = 0;
        // If salvaging fails, the temporary file and its journals are removed and the damaged file
        // stays as it was.
        if (Status status = SalvageFontRows(m_file, tempFile(), copied); !status) {
            m_users.Unlock();
            RemoveDatabaseFiles(tempFile());
            return status;
        }
        // ReplaceDatabaseFile checks that the temporary file holds exactly copied rows, and
        // removes it itself if anything fails.
        if (Status status = ReplaceDatabaseFile(tempFile(), m_file, copied); !status) {
            m_users.Unlock();
            return status;
        }
    }
    // A missing file is simply created; a locked or unreadable one is left
    // alone, and opening it says why.
    return OpenConnection({});
}

Status FontCache::Compact()
{
    return NoteOpening(Guarded("Cannot compact the font cache", m_file, [&] { return CompactFile(); }));
}

Status FontCache::CompactFile()
{
    // Compacting a closed cache opens it first.
    if (!m_db) {
        if (Status status = OpenConnection({}); !status)
            return status;
    }
    // The batch is committed first, so its rows are counted and included in the copy.
    if (Status status = CommitBatch(); !status)
        return status;
    Status status = Status::Ok();
    // The count is taken so that the copy can be checked to hold the same number of rows before it
    // replaces the file.
    const std::optional<std::int64_t> rows = QueryInteger(m_db.get(), "SELECT count(*) FROM Fonts", &status);
    if (!rows)
        return status;

    // Any old temporary file is removed first, since VACUUM INTO fails when its target exists and
    // is not empty.
    RemoveDatabaseFiles(tempFile());
    SqliteStatement vacuum = PrepareSql(m_db.get(), "VACUUM INTO ?1", "Cannot compact the font cache", status);
    if (!vacuum)
        return status;
    // Column 0 is the first parameter, because BindText adds one.
    BindText(vacuum.get(), 0, tempFile());
    if (sqlite3_step(vacuum.get()) != SQLITE_DONE) {
        status = Status::Error("Cannot compact the font cache into \"" + tempFile() + "\": " + SqliteMessage(m_db.get()));
        // The statement is released before the temporary file is removed.
        vacuum.reset();
        RemoveDatabaseFiles(tempFile());
        return status;
    }
    vacuum.reset();

    // Closing releases this connection's shared lock, so TryLockAlone succeeds when no other
    // connection has the file open.
    Close();
    // If another connection still holds the file, the copy is thrown away and the cache is
    // reopened and vacuumed in place.
    if (!m_users.TryLockAlone(m_file)) {
        m_users.Unlock();
        RemoveDatabaseFiles(tempFile());
        if (status = OpenConnection({}); !status)
            return status;
        return CompactInPlace();
    }
    // The file is replaced while the lock is held alone; OpenConnection then closes, which
    // releases that lock, and takes it shared again.
    const Status replaced = ReplaceDatabaseFile(tempFile(), m_file, *rows);
    status = OpenConnection({});
    // A failed replacement is reported ahead of the result of reopening; the old file is still in
    // place in that case.
    return replaced ? status : replaced;
}

Status FontCache::CompactInPlace()
{
    if (Status status = ExecSql(m_db.get(), "VACUUM", "Cannot compact the font cache \"" + m_file + "\""); !status)
        return status;
    // The rewritten pages reach the file, and the file its new size, at a
    // checkpoint; one that readers hold up finishes later by itself.
    sqlite3_exec(m_db.get(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    // The checkpoint's result is not checked; compacting counts as done once VACUUM succeeded.
    return Status::Ok();
}

DatabaseInfo FontCache::info() const
{
    DatabaseInfo info;
    // The try keeps allocation failures inside, so info never throws.
    try {
        info.file = m_file;
        info.connected = m_db != nullptr;
        // The lock keeps the count query from running while the batch's thread uses the
        // connection.
        std::lock_guard lock(m_connection);
        if (m_db)
            info.records = QueryInteger(m_db.get(), "SELECT count(*) FROM Fonts").value_or(-1);
        struct stat file {};
        // Only the main file's size is counted, not its journal files.
        if (stat(m_file.c_str(), &file) == 0)
            info.sizeBytes = static_cast<std::int64_t>(file.st_size);
    } catch (...) {
        // What could be found out stays; the rest reads as unknown.
    }
    return info;
}

} // namespace glyvant
