#pragma once

#include "catalogue/FontCacheInfo.h"
#include "catalogue/FontCacheRow.h"
#include "catalogue/FontCacheSchema.h"
#include "catalogue/FontCacheSql.h"
#include "catalogue/FontCacheWriter.h"
#include "platform/Status.h"
#include "platform/UseLock.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace glyvant {

// What reading each font file told us, kept in an SQLite file so that folders
// listed again need not be read again. A row is keyed by the file's full path
// and counts only while the file keeps the size and modification time it had
// when it was read. Paths are taken absolute (from the current folder, links
// kept), so that the same file named from anywhere has one row. Every
// failure comes back as a Status; nothing throws.
class FontCache {
public:
    explicit FontCache(std::string file);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // "Glyvant.ABS" in the program folder.
    static std::string DefaultFile();

    const std::string& file() const { return m_file; }

    // Opens the file, creating the folder, the file and the table when
    // missing, and converts a file of an older layout keeping its rows;
    // notice hears about the conversion before it starts.
    Status Open(UpgradeNotice notice = {});
    bool isConnected() const { return m_db != nullptr; }
    // Commits an open batch first.
    void Close();

    // The row for this file while it still has this size and time. Nothing
    // also when the cache fails; error then tells why.
    std::optional<CacheRow> Lookup(const std::string& path, std::int64_t size, std::int64_t modifiedNs,
                                   Status* error = nullptr);
    // Every row of the files directly in folder, keyed by file name, whatever
    // stamp they carry: the caller compares each with its file. One query
    // for a whole folder is far cheaper than one per file. The rows leave
    // FontPath and FileName empty: the key and the folder give them.
    using FolderRows = std::unordered_map<std::string, CacheRow>;
    Status LookupFolder(const std::string& folder, FolderRows& rows);
    // Adds the row, replacing an older row for the same path. Within a batch
    // the row is stored on the batch's own thread, and a failure to store it
    // comes back from CommitBatch.
    Status Insert(CacheRow row);

    // Holds the rows of a scan in one transaction, so that a folder of new
    // files costs one commit instead of one per file, and stores them while
    // the caller goes on reading files.
    Status BeginBatch();
    Status CommitBatch();

    // Checks the file and, when it is damaged, rebuilds it from the rows that
    // can still be read (an empty cache when none can); then opens it. A
    // damaged file that another connection still uses is left alone.
    Status Repair();
    // Rewrites the file without its free space; the old file stays when
    // anything fails. Opens the cache again either way. While another
    // connection (another program, another thread) has the file open, it is
    // compacted in place instead, under SQLite's own locks: a file replaced
    // under an open connection would take that connection's rows into the
    // old file, and its journal files would be removed by name later.
    Status Compact();
    // Deletes every row.
    Status Empty();

    DatabaseInfo info() const;

private:
    Status OpenConnection(const UpgradeNotice& notice);
    Status OpenLocked(const UpgradeNotice& notice);
    Status RepairFile();
    Status CompactFile();
    Status CompactInPlace();
    Status NotOpen() const;
    // Keeps why the cache could not be opened, and makes the message name
    // the file.
    Status NoteOpening(const Status& status);
    Status InsertNow(const CacheRow& row);
    // Lets the batch's thread store what it holds; the batch stays open.
    void SettleWriter();
    std::string tempFile() const { return m_file + ".tmp"; }

    std::string m_file;
    // Held shared while the connection is open, alone while the file is
    // replaced.
    UseLock m_users;
    // Why the last Open failed; lookups of a cache that is not open tell it.
    std::string m_openError;
    SqliteHandle m_db;
    SqliteStatement m_lookup;
    SqliteStatement m_insert;
    SqliteStatement m_folderLookup;
    bool m_inBatch = false;
    // The batch's thread and this one share the connection, a statement at a time.
    mutable std::mutex m_connection;
    std::unique_ptr<FontCacheWriter> m_writer;
};

} // namespace glyvant
