/*
 * Test helpers shared by the FontCache tests: a row builder with every field set, a second raw
 * SQLite connection, single-value queries, inode lookup, and a fixture that gives each test a
 * cache file in its own temporary folder.
 */
#pragma once

#include "catalogue/FontCache.h"
#include "catalogue/FontCacheSql.h"
#include "catalogue/FontColumns.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace glyvant::test {

// Every field gets a non-default value, and several have the top bit set, so a round trip shows
// whether any column is dropped or truncated below 32 bits.
inline CacheRow MakeRow(const std::string& path, std::int64_t size, std::int64_t modified, const std::string& name)
{
    CacheRow row;
    row.FontPath = path;
    row.FileName = FileNamePart(path);
    row.FontName = name;
    row.FontType = FontTypeOpenType;
    row.FontFace = name + " Face";
    row.FontFamily = 2;
    row.Unicodes1 = 0x80000000u;
    row.Unicodes2 = 0xFFFFFFFFu;
    row.Unicodes3 = 0x7FFFFFFFu;
    row.IsBold = true;
    row.Codepages = 0xE0000001u;
    row.Style = 0x8021;
    row.Facts = {0x80000001u, 0xFFFF0000u, 950, 9, 0x0304};
    row.FileSize = size;
    row.FileModified = modified;
    return row;
}

// A second connection, as another program or another Glyvant would hold.
inline SqliteHandle Connect(const std::string& file)
{
    Status status = Status::Ok();
    // The open status is discarded; callers test the returned handle instead.
    return OpenSqlite(file, SqliteOpenMode::ReadWrite, status);
}

inline std::int64_t Integer(const std::string& file, const std::string& sql)
{
    SqliteHandle db = Connect(file);
    // -1 stands for both an unopenable file and a query that gave no value.
    return db ? QueryInteger(db.get(), sql).value_or(-1) : -1;
}

inline ino_t Inode(const std::string& path)
{
    struct stat info {};
    // 0 is returned when stat fails, so a missing file never matches a real inode.
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class FontCacheTest : public testing::Test {
protected:
    // Fills a cache with count rows whose paths are long enough to spread
    // them over many pages.
    void Fill(int count)
    {
        FontCache cache(m_file);
        ASSERT_TRUE(cache.Open());
        // All rows go into one batch and are committed together.
        ASSERT_TRUE(cache.BeginBatch());
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(cache.Insert(MakeRow(Path(i), i, i, "Font " + std::to_string(i))));
        ASSERT_TRUE(cache.CommitBatch());
    }

    // The 120-character component makes each path about 140 bytes, so a few hundred rows fill many
    // pages.
    static std::string Path(int i) { return "/fonts/" + std::string(120, 'p') + "/file" + std::to_string(i) + ".ttf"; }

    TempDir m_dir;
    // This relies on m_dir being declared first, since members are initialised in declaration
    // order.
    std::string m_file = m_dir.file("Glyvant.ABS");
};

} // namespace glyvant::test
