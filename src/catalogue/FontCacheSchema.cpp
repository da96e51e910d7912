/*
 * Defines the font cache table from the one kColumns list and brings existing cache files up to
 * that layout. EnsureFontSchema looks at the version mark, the column set and the idxPath index.
 * If any of them is out of date, it shows the notice and rebuilds the table by copying rows
 * through SourceSelectList, which fills absent columns with fallbacks. Otherwise it only adds
 * missing secondary indexes. Each change it makes runs in its own immediate write transaction and
 * is rolled back on failure. Table creation, the insert column list and the column count all read
 * kColumns, so stored order and positional binds stay in step.
 */
#include "catalogue/FontCacheSchema.h"

#include "catalogue/FontCacheSql.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace glyvant {

namespace {

// How one column is declared and how an older table's value is carried into it when the table is
// rebuilt.
struct ColumnDefinition {
    const char* name;
    const char* declaration; // type and constraint for CREATE TABLE
    const char* fallback;    // value when an older table lacks the column or holds NULL
    // When set, a NULL in the old table is replaced by the fallback through COALESCE; otherwise
    // NULL passes through unchanged.
    bool required;
    // An older table without this column gives rows that must be read again:
    // their size and time are not carried over.
    bool readAgain = false;
    bool stamp = false; // FileSize or FileModified
};

// FileSize and FileModified stay NULL in rows carried over from older files,
// so those rows never match a file until it is read again. So do rows of a
// table that lacks a column the reader now fills.
constexpr ColumnDefinition kColumns[] = {
    {"FontPath", "TEXT NOT NULL", "NULL", false},
    {"FileName", "TEXT", "NULL", false},
    {"FontName", "TEXT NOT NULL", "''", true},
    {"FontType", "INTEGER NOT NULL", "0", true},
    {"FontFace", "TEXT", "NULL", false},
    {"FontFamily", "INTEGER", "NULL", false},
    {"Unicodes1", "INTEGER", "NULL", false},
    {"Unicodes2", "INTEGER", "NULL", false},
    {"Unicodes3", "INTEGER", "NULL", false},
    {"IsBold", "INTEGER", "NULL", false},
    {"IsItalic", "INTEGER", "NULL", false},
    {"Codepages", "INTEGER", "NULL", false},
    {"Style", "INTEGER", "NULL", false},
    {"FileSize", "INTEGER", "NULL", false, false, true},
    {"FileModified", "INTEGER", "NULL", false, false, true},
    {"Unicodes4", "INTEGER", "NULL", false, true},
    {"Codepages2", "INTEGER", "NULL", false, true},
    {"WeightClass", "INTEGER", "NULL", false, true},
    {"WidthClass", "INTEGER", "NULL", false, true},
    {"EmbeddingFlags", "INTEGER", "NULL", false, true},
};

// Linux file names are case-sensitive, so the path key compares bytes.
constexpr const char* kIndexes =
    "CREATE UNIQUE INDEX IF NOT EXISTS idxPath ON Fonts (FontPath COLLATE BINARY);"
    "CREATE INDEX IF NOT EXISTS idxFileName ON Fonts (FileName);"
    "CREATE INDEX IF NOT EXISTS idxFontName ON Fonts (FontName);";

// Each byte is cast to unsigned char first, because a negative char passed to std::tolower is
// undefined.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Gives "CREATE TABLE IF NOT EXISTS Fonts (FontPath TEXT NOT NULL, FileName TEXT, ...)" in
// kColumns order. IF NOT EXISTS makes it a no-op on an existing table, so it never alters an old
// layout.
std::string CreateTableSql(const std::string& table)
{
    std::string sql = "CREATE TABLE IF NOT EXISTS " + table + " (";
    bool first = true;
    for (const ColumnDefinition& column : kColumns) {
        if (!first)
            sql += ", ";
        first = false;
        sql += std::string(column.name) + " " + column.declaration;
    }
    return sql + ")";
}

std::string VersionSql()
{
    return "PRAGMA user_version = " + std::to_string(kFontCacheSchemaVersion) + ";";
}

// Column names of the existing table, lower-cased (SQLite ignores their case).
Status ExistingColumns(sqlite3* db, std::set<std::string>& columns)
{
    Status status = Status::Ok();
    SqliteStatement info = PrepareSql(db, "PRAGMA table_info(Fonts)", "Cannot read the table layout", status);
    if (!info)
        return status;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        // Column 1 of table_info is the column name.
        const unsigned char* name = sqlite3_column_text(info.get(), 1);
        if (name != nullptr)
            columns.insert(Lower(reinterpret_cast<const char*>(name)));
    }
    // A step that ends with anything but SQLITE_DONE means the listing was cut short, so the
    // caller gets an error instead of acting on a partial set.
    if (rc != SQLITE_DONE)
        return Status::Error("Cannot read the table layout: " + SqliteMessage(db));
    return Status::Ok();
}

// True when idxPath is unique on FontPath alone and compares with case.
Status PathIndexIsCurrent(sqlite3* db, bool& current)
{
    // Set false up front, so every early return, errors included, reports the index as not
    // current.
    current = false;
    Status status = Status::Ok();
    SqliteStatement list = PrepareSql(db, "PRAGMA index_list(Fonts)", "Cannot read the indexes", status);
    if (!list)
        return status;
    bool unique = false;
    bool found = false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(list.get())) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(list.get(), 1);
        if (name != nullptr && Lower(reinterpret_cast<const char*>(name)) == "idxpath") {
            found = true;
            // Column 2 of index_list is the unique flag.
            unique = sqlite3_column_int(list.get(), 2) != 0;
        }
    }
    if (rc != SQLITE_DONE)
        return Status::Error("Cannot read the indexes: " + SqliteMessage(db));
    // A missing or non-unique idxPath is not an error; it only means the table needs rebuilding.
    if (!found || !unique)
        return Status::Ok();

    SqliteStatement keys = PrepareSql(db, "PRAGMA index_xinfo(idxPath)", "Cannot read the index idxPath", status);
    if (!keys)
        return status;
    int keyColumns = 0;
    bool caseSensitivePath = false;
    while ((rc = sqlite3_step(keys.get())) == SQLITE_ROW) {
        // Column 5 of index_xinfo is the key flag.
        if (sqlite3_column_int(keys.get(), 5) == 0)
            continue; // the rowid that every index row carries
        ++keyColumns;
        const unsigned char* column = sqlite3_column_text(keys.get(), 2);
        const unsigned char* collation = sqlite3_column_text(keys.get(), 4);
        // Reassigned for each key column, so only the last one decides. The single-key test below
        // rejects indexes with more than one key.
        caseSensitivePath = column != nullptr && collation != nullptr &&
                            Lower(reinterpret_cast<const char*>(column)) == "fontpath" &&
                            Lower(reinterpret_cast<const char*>(collation)) == "binary";
    }
    if (rc != SQLITE_DONE)
        return Status::Error("Cannot read the index idxPath: " + SqliteMessage(db));
    // For example, an index on (FontPath COLLATE NOCASE) has one key column but not binary
    // collation, so it is not current and the table is rebuilt.
    current = keyColumns == 1 && caseSensitivePath;
    return Status::Ok();
}

// Any query failure counts as the index being absent. That leads only to re-running the IF NOT
// EXISTS index statements.
bool HasIndex(sqlite3* db, const char* name)
{
    const std::optional<std::int64_t> count = QueryInteger(
        db, std::string("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = '") + name +
                "' COLLATE NOCASE");
    return count.value_or(0) > 0;
}

// Rebuilds the table with the current layout and copies the rows over: the
// only way to change a column set and an index collation in one step.
Status RestructureFontTable(sqlite3* db)
{
    std::string selectList;
    if (Status status = SourceSelectList(db, selectList); !status)
        return status;
    // The copy table is dropped first so that a leftover table of that name cannot make the CREATE
    // a no-op with an old layout. Rows with a NULL FontPath are skipped because the new column is
    // NOT NULL. Dropping Fonts also drops its indexes, so kIndexes rebuilds them on the renamed
    // table. The version mark comes last.
    const std::string sql = "DROP TABLE IF EXISTS FontsUpgrade;" + CreateTableSql("FontsUpgrade") + ";" +
                            "INSERT OR REPLACE INTO FontsUpgrade (" + FontColumnList() + ") SELECT " + selectList +
                            " FROM Fonts WHERE FontPath IS NOT NULL ORDER BY rowid;"
                            "DROP TABLE Fonts;"
                            "ALTER TABLE FontsUpgrade RENAME TO Fonts;" +
                            kIndexes + VersionSql();
    return ExecSql(db, sql, "Cannot update the font cache");
}

Status InWriteTransaction(sqlite3* db, const std::function<Status()>& work)
{
    // BEGIN IMMEDIATE takes the write lock before any work, so a busy file fails here after the
    // busy timeout instead of partway through.
    if (Status status = ExecSql(db, "BEGIN IMMEDIATE", "Cannot write the font cache"); !status)
        return status;
    Status status = work();
    if (status)
        status = ExecSql(db, "COMMIT", "Cannot write the font cache");
    // Autocommit being off shows that a transaction is still open after a failed step or COMMIT.
    // Only then is ROLLBACK issued; its result is ignored because the original error is what gets
    // reported.
    if (!status && sqlite3_get_autocommit(db) == 0)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return status;
}

void ShowNotice(const UpgradeNotice& notice)
{
    // An empty function means nobody is told.
    if (!notice)
        return;
    try {
        notice(kFontCacheUpgradeText);
    } catch (...) {
        // The notice only informs; the upgrade goes on whatever the caller's
        // dialog did.
    }
}

} // namespace

// Gives "FontPath, FileName, FontName, ..." in the same order as CreateTableSql, so positional
// inserts line up with the stored columns.
std::string FontColumnList()
{
    std::string list;
    for (const ColumnDefinition& column : kColumns) {
        if (!list.empty())
            list += ", ";
        list += column.name;
    }
    return list;
}

int CacheColumnCount()
{
    // Twenty entries. Salvage binds parameters 1 up to this count in FontColumnList order.
    return static_cast<int>(std::size(kColumns));
}

Status CreateFontSchema(sqlite3* db)
{
    return ExecSql(db, CreateTableSql("Fonts") + ";" + kIndexes + VersionSql(), "Cannot create the font cache table");
}

Status SourceSelectList(sqlite3* db, std::string& selectList)
{
    std::set<std::string> present;
    if (Status status = ExistingColumns(db, present); !status)
        return status;
    selectList.clear();
    // If any column that needs a fresh read is missing, the stamps of every row are forced to NULL
    // so they never match a file. For example, a version 1 table lacking WeightClass gets NULL for
    // FileSize and FileModified even though both exist.
    const bool readAgain = std::any_of(std::begin(kColumns), std::end(kColumns), [&](const ColumnDefinition& column) {
        return column.readAgain && present.count(Lower(column.name)) == 0;
    });
    for (const ColumnDefinition& column : kColumns) {
        if (!selectList.empty())
            selectList += ", ";
        // Resulting entries: a missing Style gives NULL, a present FontName gives
        // COALESCE(FontName, ''), and a present FileName is copied as is.
        if (present.count(Lower(column.name)) == 0 || (readAgain && column.stamp))
            selectList += column.fallback;
        else if (column.required)
            selectList += std::string("COALESCE(") + column.name + ", " + column.fallback + ")";
        else
            selectList += column.name;
    }
    return Status::Ok();
}

Status EnsureFontSchema(sqlite3* db, const UpgradeNotice& notice)
{
    Status status = Status::Ok();
    const std::optional<std::int64_t> tables = QueryInteger(
        db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'Fonts' COLLATE NOCASE", &status);
    if (!tables)
        return status;
    // No table means a new file: create the whole schema in one transaction and stop.
    if (*tables == 0)
        return InWriteTransaction(db, [db] { return CreateFontSchema(db); });

    const std::optional<std::int64_t> version = QueryInteger(db, "PRAGMA user_version", &status);
    if (!version)
        return status;
    std::set<std::string> columns;
    if (status = ExistingColumns(db, columns); !status)
        return status;
    bool pathIndexCurrent = false;
    if (status = PathIndexIsCurrent(db, pathIndexCurrent); !status)
        return status;

    const bool hasColumns = std::all_of(std::begin(kColumns), std::end(kColumns),
                                        [&](const ColumnDefinition& column) { return columns.count(Lower(column.name)) != 0; });
    // An older version, any missing column or an outdated path index each trigger the full
    // rebuild. A higher version number with everything present is left alone.
    if (*version < kFontCacheSchemaVersion || !hasColumns || !pathIndexCurrent) {
        ShowNotice(notice);
        return InWriteTransaction(db, [db] { return RestructureFontTable(db); });
    }
    // Only secondary indexes are missing: recreate them without copying rows. IF NOT EXISTS leaves
    // idxPath as it is.
    if (!HasIndex(db, "idxFileName") || !HasIndex(db, "idxFontName"))
        return InWriteTransaction(db, [db] { return ExecSql(db, kIndexes, "Cannot create the font cache indexes"); });
    return Status::Ok();
}

} // namespace glyvant
