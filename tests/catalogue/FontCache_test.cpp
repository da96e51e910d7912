/*
 * Checks FontCache's normal behaviour: schema creation under the data folder, exact round trips of
 * every column, keying by absolute path together with size and modification time, folder listings,
 * batches, upgrades of older file layouts, emptying, and the text shown for database information.
 * Each test opens its own FontCache on the fixture's file and often checks the result through a
 * separate raw connection, so only committed data is counted. The last tests cover the row
 * conversion helpers and the kilobyte formatting used by the information text, which need no cache
 * file.
 */
#include "FontCacheTestSupport.h"
#include "catalogue/FileSizeText.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace glyvant {
namespace {

namespace fs = std::filesystem;
using test::Connect;
using test::FontCacheTest;
using test::Integer;
using test::MakeRow;

TEST_F(FontCacheTest, OpenCreatesTheProgramFolderAndTheSchema)
{
    // The scoped environment points the data home at a temporary folder, so DefaultFile resolves
    // below it and Open has to create the Glyvant folder itself.
    test::ScopedXdgEnvironment environment;
    FontCache cache(FontCache::DefaultFile());
    EXPECT_EQ(cache.file(), environment.dataHome() + "/Glyvant/Glyvant.ABS");
    ASSERT_TRUE(cache.Open());
    EXPECT_TRUE(cache.isConnected());
    EXPECT_TRUE(fs::exists(cache.file()));
    // user_version holds the schema version, and the query below counts the three expected
    // indexes.
    EXPECT_EQ(Integer(cache.file(), "PRAGMA user_version"), kFontCacheSchemaVersion);
    EXPECT_EQ(Integer(cache.file(), "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                                    "('idxPath', 'idxFileName', 'idxFontName')"),
              3);
}

TEST_F(FontCacheTest, RowsComeBackWithEveryFieldAndTheFullThirtyTwoBits)
{
    // A non-ASCII UTF-8 path and name, and a modification time far beyond 32 bits, check that text
    // and 64-bit integers are stored unchanged.
    const CacheRow row = MakeRow("/a/b/Caf\xC3\xA9.ttf", 4096, 1'700'000'000'123'456'789, "Caf\xC3\xA9 Bold");
    {
        FontCache cache(m_file);
        ASSERT_TRUE(cache.Open());
        ASSERT_TRUE(cache.Insert(row));
    }
    FontCache cache(m_file);
    ASSERT_TRUE(cache.Open());
    Status error = Status::Ok();
    const std::optional<CacheRow> found = cache.Lookup(row.FontPath, row.FileSize, row.FileModified, &error);
    ASSERT_TRUE(error);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, row);
    EXPECT_EQ(found->FileName, "Caf\xC3\xA9.ttf");
}

TEST_F(FontCacheTest, ARowMatchesOnlyItsOwnPathSizeAndTime)
{
    FontCache cache(m_file);
    ASSERT_TRUE(cache.Open());
    ASSERT_TRUE(cache.Insert(MakeRow("/one/font.ttf", 100, 5, "One")));
    ASSERT_TRUE(cache.Insert(MakeRow("/two/font.ttf", 100, 5, "Two")));

    struct Case {
        std::string path;
        std::int64_t size;
        std::int64_t modified;
        std::string expected; // empty: no match
    };
    // A row is found only when path, size and modification time all match exactly, and the path
    // comparison is case-sensitive.
    const std::vector<Case> cases = {
        {"/one/font.ttf", 100, 5, "One"},
        {"/two/font.ttf", 100, 5, "Two"}, // same file name, its own row
        {"/one/font.ttf", 101, 5, ""},    // grown
        {"/one/font.ttf", 100, 6, ""},    // touched
        {"/one/FONT.ttf", 100, 5, ""},    // paths keep their case
        {"/three/font.ttf", 100, 5, ""},
    };
    for (const Case& c : cases) {
        Status error = Status::Ok();
        const std::optional<CacheRow> found = cache.Lookup(c.path, c.size, c.modified, &error);
        EXPECT_TRUE(error) << c.path;
        EXPECT_EQ(found ? found->FontName : "", c.expected) << c.path << " " << c.size << " " << c.modified;
    }
}

// Changes the working folder for a scope.
class ScopedWorkingFolder {
public:
    // fs::current_path throws if the folder does not exist, so the scope never starts
    // half-changed.
    explicit ScopedWorkingFolder(const std::string& folder) : m_previous(fs::current_path())
    {
        fs::current_path(folder);
    }
    // Restoring the previous folder keeps later tests from running in the wrong working folder.
    ~ScopedWorkingFolder() { fs::current_path(m_previous); }

private:
    fs::path m_previous;
};

TEST_F(FontCacheTest, RowsAreKeyedByTheAbsolutePathWhicheverFolderNamesThem)
{
    const std::string folder = m_dir.file("c1");
    ASSERT_TRUE(fs::create_directories(folder));
    FontCache cache(m_file);
    ASSERT_TRUE(cache.Open());
    {
        ScopedWorkingFolder in(m_dir.path());
        // A relative path is resolved against the working folder at the moment of the call, so
        // this row belongs to <dir>/c1/x.ttf.
        ASSERT_TRUE(cache.Insert(MakeRow("c1/x.ttf", 7, 7, "X")));
    }
    ScopedWorkingFolder in(folder);
    // "./x.ttf" from inside c1 names the same absolute file, so this Insert replaces the row
    // instead of adding one.
    ASSERT_TRUE(cache.Insert(MakeRow("./x.ttf", 7, 7, "X again")));
    // The absolute form, a bare name and a path with ".." and "." all normalise to the same key.
    for (const std::string& path : {folder + "/x.ttf", std::string("x.ttf"), std::string("../c1/./x.ttf")}) {
        const std::optional<CacheRow> found = cache.Lookup(path, 7, 7);
        ASSERT_TRUE(found) << path;
        EXPECT_EQ(found->FontName, "X again") << path;
    }
    FontCache::FolderRows rows;
    // "." resolves to c1, and the rows come back keyed by bare file name.
    ASSERT_TRUE(cache.LookupFolder(".", rows));
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.count("x.ttf"), 1u);
    EXPECT_EQ(cache.info().records, 1);
    // Links are kept: the name the user chose is the key, as elsewhere.
    fs::create_directory_symlink(folder, m_dir.file("link"));
    // Symbolic links are not resolved, so the path through the link is a different key and finds
    // nothing.
    EXPECT_FALSE(cache.Lookup(m_dir.file("link/x.ttf"), 7, 7));
}

TEST_F(FontCacheTest, InsertReplacesTheStaleRowOfAPath)
{
    FontCache cache(m_file);
    ASSERT_TRUE(cache.Open());
    ASSERT_TRUE(cache.Insert(MakeRow("/f/a.ttf", 1, 1, "Old")));
    ASSERT_TRUE(cache.Insert(MakeRow("/f/a.ttf", 2, 2, "New")));
    // The old size and time no longer match, and the record count stays at 1, so the new row
    // replaced the old one rather than sitting next to it.
    EXPECT_FALSE(cache.Lookup("/f/a.ttf", 1, 1));
    ASSERT_TRUE(cache.Lookup("/f/a.ttf", 2, 2));
    EXPECT_EQ(cache.Lookup("/f/a.ttf", 2, 2)->FontName, "New");
    EXPECT_EQ(cache.info().records, 1);
}

TEST(FontCacheRowTest, FontRecordsConvertToRowsAndBack)
{
    TGvFont read;
    read.FontPath = "/x/y/Serif.otf";
    read.FontName = "Serif Italic";
    read.FontFace = "Serif";
    read.FontType = FontTypeOpenType;
    read.Codepages = 0x80000001u;
    read.Unicodes1 = 1;
    read.Unicodes2 = 2;
    read.Unicodes3 = 0xFFFFFFFFu;
    read.IsItalic = true;
    read.Style = 1;
    read.FontFamily = 1;
    read.MetricsPath = "/x/y/Serif.pfm";
    read.Pitch = 2;
    read.IsSystem = true;
    read.Facts = {0x40000000u, 0x80000000u, 300, 5, 8};
    const CacheRow row = CacheRowFromFont(read, 77, 88);
    EXPECT_EQ(row.FileName, "Serif.otf");
    EXPECT_EQ(row.FileSize, 77);
    EXPECT_EQ(row.FileModified, 88);

    TGvFont hit;
    hit.FontPath = "/listed/Serif.otf";
    // ApplyCacheRow keeps the hit's own path, so the cached row's path never overrides the file
    // actually listed.
    ApplyCacheRow(row, hit);
    TGvFont expected = read;
    expected.FontPath = "/listed/Serif.otf";
    // MetricsPath, Pitch and IsSystem are not cached, so they come back at their defaults and the
    // std::tie comparison below checks every other field.
    expected.MetricsPath.clear(); // not cached
    expected.Pitch = 0;
    expected.IsSystem = false;
    EXPECT_EQ(std::tie(hit.FontName, hit.FontFace, hit.FontPath, hit.MetricsPath, hit.FontType, hit.Codepages,
                       hit.Unicodes1, hit.Unicodes2, hit.Unicodes3, hit.IsItalic, hit.IsBold, hit.Style,
                       hit.FontFamily, hit.Pitch, hit.IsSystem, hit.Facts),
              std::tie(expected.FontName, expected.FontFace, expected.FontPath, expected.MetricsPath,
                       expected.FontType, expected.Codepages, expected.Unicodes1, expected.Unicodes2,
                       expected.Unicodes3, expected.IsItalic, expected.IsBold, expected.Style, expected.FontFamily,
                       expected.Pitch, expected.IsSystem, expected.Facts));
}

TEST_F(FontCacheTest, ABatchIsOneTransactionAndCloseCommitsIt)
{
    FontCache cache(m_file);
    ASSERT_TRUE(cache.Open());
    ASSERT_TRUE(cache.BeginBatch());
    for (int i = 0; i < 2000; ++i) {
        ASSERT_FALSE(cache.Lookup(Path(i), i, i));
        ASSERT_TRUE(cache.Insert(MakeRow(Path(i), i, i, "F")));
    }
    // The second connection sees no rows while the batch is open, which shows all 2000 inserts
    // belong to one uncommitted transaction.
    EXPECT_EQ(Integer(m_file, "SELECT count(*) FROM Fonts"), 0) << "nothing is visible before the commit";
    ASSERT_TRUE(cache.CommitBatch());
    EXPECT_EQ(Integer(m_file, "SELECT count(*) FROM Fonts"), 2000);

    ASSERT_TRUE(cache.BeginBatch());
    ASSERT_TRUE(cache.Insert(MakeRow("/last.ttf", 1, 1, "Last")));
    // Close commits a batch that is still open, so the last row reaches the file.
    cache.Close();
    EXPECT_EQ(Integer(m_file, "SELECT count(*) FROM Fonts"), 2001);
}

TEST_F(FontCacheTest, AFolderLookupGivesTheRowsOfThatFolderOnly)
{
    FontCache cache(m_file);
    ASSERT_TRUE(cache.Open());
    for (const char* path : {"/f/a.ttf", "/f/b.ttf", "/f/sub/c.ttf", "/f0/d.ttf", "/f-x/e.ttf", "/fa.ttf", "/g.ttf"})
        ASSERT_TRUE(cache.Insert(MakeRow(path, 1, 1, path)));
    {
        // A row carried over from an older file, without size and time.
        SqliteHandle db = Connect(m_file);
        // This row has no FileSize or FileModified, so it is left out of the listing of /f.
        ASSERT_TRUE(ExecSql(db.get(), "INSERT INTO Fonts (FontPath, FileName, FontName, FontType) VALUES"
                                      " ('/f/old.ttf', 'old.ttf', 'Old', 1)", "old row"));
    }
    struct Case {
        const char* folder;
        std::vector<std::string> names;
    };
    // Only files directly in the folder are listed: not sub-folders, not folders that share a
    // prefix such as /f0 or /f-x, and not /fa.ttf; a trailing slash makes no difference.
    for (const Case& c : std::vector<Case>{
             {"/f", {"a.ttf", "b.ttf"}},
             {"/f/", {"a.ttf", "b.ttf"}},
             {"/f/sub", {"c.ttf"}},
             {"/", {"fa.ttf", "g.ttf"}},
             {"/nowhere", {}},
         }) {
        FontCache::FolderRows rows;
        ASSERT_TRUE(cache.LookupFolder(c.folder, rows));
        std::vector<std::string> names;
        std::string prefix = c.folder;
        if (prefix.back() != '/')
            prefix += '/';
        for (const auto& [name, row] : rows) {
            // Each row's FontName is its own full path, so the folder plus the name has to rebuild
            // it.
            EXPECT_EQ(row.FontName, prefix + name) << "the row of that very file";
            names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.names) << c.folder;
    }
}

TEST_F(FontCacheTest, RowsOfABatchStoredBehindTheScanFailTogetherAtTheCommit)
{
    FontCache cache(m_file);
    ASSERT_TRUE(cache.Open());
    {
        SqliteHandle db = Connect(m_file);
        // The trigger aborts only the insert named "Refused", so the failure can be placed in the
        // middle of a batch.
        ASSERT_TRUE(ExecSql(db.get(),
                            "CREATE TRIGGER refuse BEFORE INSERT ON Fonts WHEN NEW.FontName = 'Refused'"
                            " BEGIN SELECT RAISE(ABORT, 'refused'); END",
                            "trigger"));
    }
    ASSERT_TRUE(cache.BeginBatch());
    ASSERT_TRUE(cache.Insert(MakeRow("/ok.ttf", 1, 1, "Ok")));
    // The write fails on the batch's own thread; the caller hears at the commit.
    ASSERT_TRUE(cache.Insert(MakeRow("/bad.ttf", 1, 1, "Refused")));
    ASSERT_TRUE(cache.Insert(MakeRow("/later.ttf", 1, 1, "Later")));
    // The commit reports the failure, names the refused path, keeps rows inserted before it and
    // drops the ones after it.
    const Status committed = cache.CommitBatch();
    EXPECT_FALSE(committed);
    EXPECT_NE(committed.message().find("/bad.ttf"), std::string::npos) << committed.message();
    EXPECT_EQ(Integer(m_file, "SELECT count(*) FROM Fonts WHERE FontName = 'Ok'"), 1) << "rows before it are kept";
    EXPECT_EQ(Integer(m_file, "SELECT count(*) FROM Fonts WHERE FontName = 'Later'"), 0);
    EXPECT_TRUE(cache.Insert(MakeRow("/after.ttf", 1, 1, "After"))) << "usable after the failed batch";
}

// Old files have an idxPath that ignores case and no file size and time.
struct OldForm {
    const char* name;
    const char* sql;
};

// gtest uses this overload to print the parameter by its name.
void PrintTo(const OldForm& form, std::ostream* os)
{
    *os << form.name;
}

class FontCacheUpgradeTest : public FontCacheTest, public testing::WithParamInterface<OldForm> {};

TEST_P(FontCacheUpgradeTest, ConvertsOnceWithANoticeAndKeepsTheRows)
{
    {
        Status status = Status::Ok();
        SqliteHandle db = OpenSqlite(m_file, SqliteOpenMode::ReadWriteCreate, status);
        ASSERT_TRUE(db);
        ASSERT_TRUE(ExecSql(db.get(), GetParam().sql, "old form"));
        // Unicodes1 and Unicodes2 are stored as the old signed and unsigned extremes; after the
        // upgrade they must read back as 32-bit unsigned values.
        ASSERT_TRUE(ExecSql(db.get(),
                            "INSERT INTO Fonts (FontPath, FileName, FontName, FontType, Unicodes1, Unicodes2) VALUES"
                            " ('/f/A.ttf', 'A.ttf', 'Alpha', 1, 4294967295, -2147483648),"
                            " ('/f/b.ttf', 'b.ttf', 'Beta', 2, 0, 0),"
                            " ('/g/c.ttf', 'c.ttf', 'Gamma', 3, 0, 0)",
                            "old rows"));
    }
    std::vector<std::string> notices;
    const auto notice = [&notices](const std::string& text) { notices.push_back(text); };
    {
        FontCache cache(m_file);
        ASSERT_TRUE(cache.Open(notice));
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0], "The Glyvant database needs to be updated for this version of Glyvant.\n"
                              "This process could take a while depending on the number of fonts.\n\n"
                              "Press OK to Continue.");
        EXPECT_EQ(cache.info().records, 3);
        // Old rows have no size or time, so they stay counted but never match, which makes them be
        // scanned again.
        EXPECT_FALSE(cache.Lookup("/f/A.ttf", 0, 0)) << "rows without size and time never match";
        // Paths now differ by case alone.
        EXPECT_TRUE(cache.Insert(MakeRow("/f/a.ttf", 1, 1, "Lower")));
        EXPECT_EQ(cache.info().records, 4);
    }
    {
        SqliteHandle db = Connect(m_file);
        ASSERT_TRUE(ExecSql(db.get(), "UPDATE Fonts SET FileSize = 9, FileModified = 9 WHERE FontPath = '/f/A.ttf'", "stamp"));
    }
    FontCache cache(m_file);
    ASSERT_TRUE(cache.Open(notice));
    // The first Open stored the current user_version, so a later start finds nothing to convert
    // and shows no notice.
    EXPECT_EQ(notices.size(), 1u) << "the next start shows no notice";
    const std::optional<CacheRow> alpha = cache.Lookup("/f/A.ttf", 9, 9);
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->FontName, "Alpha");
    EXPECT_EQ(alpha->Unicodes1, 0xFFFFFFFFu);
    // The stored -2147483648 reads back as the 32-bit pattern 0x80000000, and 4294967295 reads
    // back as 0xFFFFFFFF.
    EXPECT_EQ(alpha->Unicodes2, 0x80000000u);
    EXPECT_EQ(Integer(m_file, "PRAGMA user_version"), kFontCacheSchemaVersion);
}

// The last argument names each instance after its form instead of its index.
INSTANTIATE_TEST_SUITE_P(
    OldForms, FontCacheUpgradeTest,
    testing::Values(
        OldForm{"NoStampCaseless",
                "CREATE TABLE Fonts (FontPath TEXT NOT NULL, FileName TEXT, FontName TEXT NOT NULL,"
                " FontType INTEGER NOT NULL, FontFace TEXT, FontFamily INTEGER, Unicodes1 INTEGER, Unicodes2 INTEGER,"
                " Unicodes3 INTEGER, IsBold INTEGER, IsItalic INTEGER, Codepages INTEGER, Style INTEGER);"
                "CREATE UNIQUE INDEX idxPath ON Fonts (FontPath COLLATE NOCASE);"
                "CREATE INDEX idxFileName ON Fonts (FileName);"
                "CREATE INDEX idxFontName ON Fonts (FontName);"},
        OldForm{"CaselessOnly",
                "CREATE TABLE Fonts (FontPath TEXT NOT NULL, FileName TEXT, FontName TEXT NOT NULL,"
                " FontType INTEGER NOT NULL, FontFace TEXT, FontFamily INTEGER, Unicodes1 INTEGER, Unicodes2 INTEGER,"
                " Unicodes3 INTEGER, IsBold INTEGER, IsItalic INTEGER, Codepages INTEGER, Style INTEGER,"
                " FileSize INTEGER, FileModified INTEGER);"
                "CREATE UNIQUE INDEX idxPath ON Fonts (FontPath COLLATE NOCASE);"
                "PRAGMA user_version = 1;"}),
    [](const testing::TestParamInfo<OldForm>& form) { return std::string(form.param.name); });

// A file of the previous version lacks the weight, width, embedding and the
// last coverage words: its rows must not answer with zeros for them.
TEST_F(FontCacheTest, RowsWithoutTheNewerFactsAreReadAgain)
{
    {
        Status status = Status::Ok();
        SqliteHandle db = OpenSqlite(m_file, SqliteOpenMode::ReadWriteCreate, status);
        ASSERT_TRUE(db);
        ASSERT_TRUE(ExecSql(db.get(),
                            "CREATE TABLE Fonts (FontPath TEXT NOT NULL, FileName TEXT, FontName TEXT NOT NULL,"
                            " FontType INTEGER NOT NULL, FontFace TEXT, FontFamily INTEGER, Unicodes1 INTEGER,"
                            " Unicodes2 INTEGER, Unicodes3 INTEGER, IsBold INTEGER, IsItalic INTEGER, Codepages INTEGER,"
                            " Style INTEGER, FileSize INTEGER, FileModified INTEGER);"
                            "CREATE UNIQUE INDEX idxPath ON Fonts (FontPath COLLATE BINARY);"
                            "INSERT INTO Fonts (FontPath, FileName, FontName, FontType, FileSize, FileModified)"
                            " VALUES ('/f/A.ttf', 'A.ttf', 'Alpha', 1, 5, 6);"
                            "PRAGMA user_version = 1;",
                            "version 1"));
    }
    int notices = 0;
    FontCache cache(m_file);
    ASSERT_TRUE(cache.Open([&notices](const std::string&) { ++notices; }));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(cache.info().records, 1);
    // Even with matching size and time, the row from this older layout is not returned, so the
    // missing facts are read from the font again instead of coming back as zeros.
    EXPECT_FALSE(cache.Lookup("/f/A.ttf", 5, 6)) << "the row is read again";

    CacheRow row = MakeRow("/f/A.ttf", 5, 6, "Alpha");
    ASSERT_TRUE(cache.Insert(row));
    const std::optional<CacheRow> found = cache.Lookup("/f/A.ttf", 5, 6);
    ASSERT_TRUE(found);
    // Once the row has been written again, the full Facts come back as written.
    EXPECT_EQ(found->Facts, row.Facts);
}

TEST_F(FontCacheTest, EmptyRemovesEveryRow)
{
    Fill(5);
    FontCache cache(m_file);
    ASSERT_TRUE(cache.Open());
    ASSERT_TRUE(cache.Empty());
    EXPECT_FALSE(cache.Lookup(Path(0), 0, 0));
    const DatabaseInfo info = cache.info();
    EXPECT_TRUE(info.connected);
    EXPECT_EQ(info.records, 0);
    // Empty removes the rows but keeps the file, so it stays connected and its size stays above
    // zero.
    EXPECT_GT(info.sizeBytes, 0);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const DatabaseInfoText text = DatabaseInfoTexts(info, english);
    EXPECT_EQ(text.file, m_file);
    EXPECT_EQ(text.status, "Connected");
    EXPECT_EQ(text.records, "0");
    EXPECT_EQ(text.size, FormatFileSize(static_cast<std::uint64_t>(info.sizeBytes), english));
}

TEST_F(FontCacheTest, InfoOfAMissingFileIsUnknown)
{
    const std::string missing = m_dir.file("none/Glyvant.ABS");
    // The cache is never opened, and info must report unknown values without creating the file or
    // its folder.
    const FontCache cache(missing);
    const DatabaseInfo info = cache.info();
    EXPECT_FALSE(info.connected);
    EXPECT_EQ(info.records, -1);
    EXPECT_EQ(info.sizeBytes, -1);
    const DatabaseInfoText text = DatabaseInfoTexts(info);
    EXPECT_EQ(text.file, missing);
    EXPECT_EQ(text.status, "Not Connected");
    EXPECT_EQ(text.records, "unknown");
    EXPECT_EQ(text.size, "unknown");
}

TEST(FileSizeTextTest, KilobytesWithOneDecimalAndTheLocalesSeparators)
{
    struct Case {
        std::uint64_t bytes;
        QLocale::Language language;
        QLocale::Territory territory;
        std::string expected;
    };
    // The value shown is bytes divided by 1024, rounded to one decimal: 1536 gives 1.5. A non-zero
    // size smaller than 0.05 KB, such as 1 or 50 bytes, still shows as 0.1, and each locale uses
    // its own grouping and decimal separators.
    const std::vector<Case> cases = {
        {0, QLocale::English, QLocale::UnitedStates, "0.0 KB"},
        {1, QLocale::English, QLocale::UnitedStates, "0.1 KB"},
        {50, QLocale::English, QLocale::UnitedStates, "0.1 KB"},
        {103, QLocale::English, QLocale::UnitedStates, "0.1 KB"},
        {104, QLocale::English, QLocale::UnitedStates, "0.1 KB"},
        {256, QLocale::English, QLocale::UnitedStates, "0.3 KB"}, // a tie rounds up
        {1024, QLocale::English, QLocale::UnitedStates, "1.0 KB"},
        {1536, QLocale::English, QLocale::UnitedStates, "1.5 KB"},
        {1048576, QLocale::English, QLocale::UnitedStates, "1,024.0 KB"},
        {10737418240, QLocale::English, QLocale::UnitedStates, "10,485,760.0 KB"},
        {1536, QLocale::German, QLocale::Germany, "1,5 KB"},
        {1048576, QLocale::German, QLocale::Germany, "1.024,0 KB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFileSize(c.bytes, QLocale(c.language, c.territory)), c.expected) << c.bytes;
}

} // namespace
} // namespace glyvant
