/*
 * Tests drive FontFileReader::AddFontbyPath over real and made-up font files. They check the
 * record it builds or declines, the per-view file counters in CatalogueState, and how it uses an
 * optional FontCache. The fixture gives each test a scoped XDG environment, a temporary folder,
 * one TTrueTypeInfo reader, a CatalogueState, and a vector that collects every message the reader
 * hands to its handler. Cache rows are looked up and planted by full path plus the file's current
 * size and nanosecond modification time, so a row applies only while that stamp is unchanged. The
 * last test spoils the cache file three ways and expects a single report while fonts are still
 * read from their files.
 */
#include "catalogue/CatalogueState.h"
#include "catalogue/FontCache.h"
#include "catalogue/FontFileReader.h"
#include "fontinfo/TTrueTypeInfo.h"

#include "CatalogueFiles.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <sys/stat.h>

namespace glyvant::test {
namespace {

using View = FontFileReader::View;

// These are the names the bundled regular and bold sans fixtures report.
constexpr const char* kSans = "Glyvant Test Sans";
constexpr const char* kSansBold = "Glyvant Test Sans Bold";

// A database message must begin with kMessageStart and end with kMessageEnd. The broken-cache test
// also looks for the quoted cache path and the reason text between them.
const std::string kMessageStart =
    "Database Problem : Please repair database in options screen (and try again).\n\n";
const std::string kMessageEnd = "\n\nPlease contact support@glyvant.org so we can investigate this problem.";

class FontFileReading : public ::testing::Test {
protected:
    // A reader over the given cache (or none) that collects its messages.
    FontFileReader Reader(FontCache* withCache)
    {
        FontFileReader reader(tables, state, withCache);
        // Messages are only ever appended, so tests that count them must clear the vector
        // themselves.
        reader.SetMessageHandler([this](const std::string& text) { messages.push_back(text); });
        return reader;
    }

    FontCache& OpenCache()
    {
        // Replacing the pointer destroys any cache opened earlier in the same test. The cache file
        // lives inside the test folder.
        cache = std::make_unique<FontCache>(dir.file("Glyvant.ABS"));
        EXPECT_TRUE(cache->Open().ok());
        return *cache;
    }

    std::optional<CacheRow> CachedRow(const std::string& path)
    {
        const std::optional<FileStamp> stamp = ReadFileStamp(path);
        // A file that cannot be stamped, for example because it no longer exists, gives no row.
        // Otherwise the lookup needs the current size and modification time, so a file with a
        // changed stamp finds nothing.
        return stamp ? cache->Lookup(path, stamp->size, stamp->modifiedNs) : std::nullopt;
    }

    // Puts a row with made-up names in the cache for the file as it is now.
    void PlantRow(const std::string& path, const std::string& fontName, const std::string& fontFace)
    {
        TGvFont font;
        font.FontPath = path;
        font.FontName = fontName;
        font.FontFace = fontFace;
        // Type 1 and family 5 make a planted row easy to tell apart from a real read of the
        // TrueType fixtures, which give family 2.
        font.FontType = FontTypeType1;
        font.FontFamily = 5;
        // This assumes the file exists. The row carries the file's stamp at this moment, so any
        // later change to the file leaves the row stale.
        const FileStamp stamp = *ReadFileStamp(path);
        ASSERT_TRUE(cache->Insert(CacheRowFromFont(font, stamp.size, stamp.modifiedNs)).ok());
    }

    ScopedXdgEnvironment environment;
    TempDir dir;
    TTrueTypeInfo tables;
    CatalogueState state;
    std::unique_ptr<FontCache> cache;
    std::vector<std::string> messages;
};

// Describes one table-driven case: how to create the file, which view and collection name to read
// it under, whether a record comes back, and the fields expected on that record.
struct FileCase {
    const char* what;
    std::string file;                     // in the test folder
    std::function<bool(const std::string&)> make; // false: skip the case
    View view;
    const char* name;
    bool listed;
    const char* fontName;
    const char* fontFace;
    std::int16_t type;
    std::int32_t family;
    bool italic;
    bool system;
    bool hasMetrics;
};

TEST_F(FontFileReading, EachKindOfFileGivesItsRecordOrNone)
{
    // Each helper returns a file maker. fixture copies a bundled font, bytes writes literal
    // content, and type1 copies the rsfs10 Type 1 font into the case's folder with its metrics
    // placed as asked. Each maker reports false when its source is unavailable.
    const auto fixture = [](const char* name) {
        return [name](const std::string& path) { return !CopyFixture(name, path).empty(); };
    };
    const auto bytes = [](std::string content) {
        return [content](const std::string& path) { return WriteFile(path, content); };
    };
    const auto type1 = [](Metrics metrics) {
        return [metrics](const std::string& path) {
            // The Type 1 copy is always named rsfs10 in the target's folder, so the case path must
            // end in rsfs10.pfb.
            const std::string folder = path.substr(0, path.rfind('/'));
            return !CopyType1("rsfs10", folder, "rsfs10", metrics).empty();
        };
    };
    // Old fonts come in upper case: "RSFS10.PFB" with "pfm/RSFS10.PFM".
    const auto upperType1 = [](const std::string& path) {
        const std::string folder = path.substr(0, path.rfind('/'));
        if (CopyType1("rsfs10", folder, "RSFS10", Metrics::InPfmFolder).empty())
            return false;
        // The helper writes RSFS10.pfb and PFM/RSFS10.pfm. The renames give the font the
        // upper-case extension the case path names, and move the metrics into a lower-case pfm
        // folder with an upper-case extension.
        std::filesystem::rename(folder + "/RSFS10.pfb", path);
        std::filesystem::create_directories(folder + "/pfm");
        std::filesystem::rename(folder + "/PFM/RSFS10.pfm", folder + "/pfm/RSFS10.PFM");
        std::filesystem::remove(folder + "/PFM");
        return true;
    };
    // These 200 bytes are the start of a real font whose tables run past the end of the file.
    const std::string truncated = ReadFileBytes(FixtureDir() + "/GlyvantTestSans-Regular.ttf").substr(0, 200);
    // Files that cannot be parsed (empty, truncated, plain text, or never created) still give a
    // record with the path and TrueType type but empty names. Of these cases, only the Type 1 font
    // without metrics gives no record. The raster file takes its name from the collection argument
    // and is marked as a system font.
    const std::vector<FileCase> cases = {
        {"TrueType", "a/sans.ttf", fixture("GlyvantTestSans-Regular.ttf"), View::Browse, "", true, kSans, kSans,
         FontTypeTrueType, 2, false, false, false},
        {"CFF outlines", "b/serif.otf", fixture("GlyvantTestSerif-Italic.otf"), View::Browse, "", true,
         "Glyvant Test Serif Italic", "Glyvant Test Serif", FontTypeOpenType, 1, true, false, false},
        {"signed TrueType", "c/signed.TTF", fixture("GlyvantTestSigned.ttf"), View::Browse, "", true,
         "Glyvant Test Signed", "Glyvant Test Signed", FontTypeOpenType, 2, false, false, false},
        {"collection: first face", "d/pair.ttc", fixture("GlyvantTestPair.ttc"), View::Browse, "", true,
         "Glyvant Test Pair", "Glyvant Test Pair", FontTypeTrueType, 2, false, false, false},
        {"Type 1 with metrics", "e/rsfs10.pfb", type1(Metrics::Beside), View::Browse, "", true, "rsfs10", "rsfs10",
         FontTypeType1, 0, true, false, true},
        {"Type 1 in upper case", "e2/RSFS10.PFB", upperType1, View::Browse, "", true, "rsfs10", "rsfs10",
         FontTypeType1, 0, true, false, true},
        {"Type 1 without metrics", "f/rsfs10.pfb", type1(Metrics::None), View::Browse, "", false, "", "", 0, 0,
         false, false, false},
        {"raster, named by the collection", "g/vgafix.fon", bytes("MZ raster"), View::Collection, "Fixedsys", true,
         "Fixedsys", "Fixedsys", FontTypeRaster, 0, false, true, false},
        {"zero length", "h/empty.ttf", bytes(""), View::Browse, "", true, "", "", FontTypeTrueType, 0, false, false,
         false},
        {"truncated", "i/cut.ttf", bytes(truncated), View::Browse, "", true, "", "", FontTypeTrueType, 0, false,
         false, false},
        {"text with a font name", "j/notes.otf", bytes("just some words\n"), View::Browse, "", true, "", "",
         FontTypeTrueType, 0, false, false, false},
        {"gone before it is read", "k/gone.ttf", [](const std::string&) { return true; }, View::Browse, "", true,
         "", "", FontTypeTrueType, 0, false, false, false},
    };
    FontFileReader reader = Reader(nullptr);
    std::size_t browsed = 0;
    std::size_t collected = 0;
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file(c.file);
        if (!c.make(path)) {
            std::cout << "skipped: " << c.what << "\n";
            continue;
        }
        // Only files that were actually made are counted, each toward its view's counter, and the
        // state must match both totals at the end.
        ++(c.view == View::Browse ? browsed : collected);
        const FontFileReader::Result result = reader.AddFontbyPath(c.view, path, c.name);
        // ASSERT ends the test at the first wrong listing, since the field checks below would
        // dereference a null record.
        ASSERT_EQ(result.record != nullptr, c.listed);
        if (!c.listed)
            continue;
        const TGvFont& record = *result.record;
        EXPECT_EQ(record.FontPath, path);
        EXPECT_EQ(record.FontName, c.fontName);
        EXPECT_EQ(record.FontFace, c.fontFace);
        EXPECT_EQ(record.FontType, c.type);
        EXPECT_EQ(record.FontFamily, c.family);
        EXPECT_EQ(record.IsItalic, c.italic);
        EXPECT_EQ(record.IsSystem, c.system);
        // Only the Type 1 cases that have metrics get a metrics path.
        EXPECT_EQ(record.MetricsPath.empty(), !c.hasMetrics);
        EXPECT_TRUE(record.LoadPending); // nothing here is active
    }
    EXPECT_EQ(state.BrowseFileCount, browsed);
    EXPECT_EQ(state.CollectionFileCount, collected);
}

TEST_F(FontFileReading, BrowseAndCollectionFilesAreCountedApart)
{
    const std::string path = CopyFixture("GlyvantTestSans-Regular.ttf", dir.file("sans.ttf"));
    FontFileReader reader = Reader(nullptr);
    for (int i = 0; i < 45; ++i)
        EXPECT_NE(reader.AddFontbyPath(View::Browse, path, "").record, nullptr);
    for (int i = 0; i < 25; ++i)
        reader.AddFontbyPath(View::Collection, path, "");
    EXPECT_EQ(state.CollectionFileCount, 25u);
    EXPECT_EQ(state.BrowseFileCount, 45u);
}

TEST_F(FontFileReading, InstalledAndActiveMarksComeFromTheLists)
{
    const std::string sans = CopyFixture("GlyvantTestSans-Regular.ttf", dir.file("sans.ttf"));
    const std::string bold = CopyFixture("GlyvantTestSans-Bold.ttf", dir.file("bold.ttf"));
    // The installed sans entry lists a different folder from the file being read, yet it still
    // marks that file installed. The bold entry, known only by name with an empty record, does not
    // mark the bold file.
    auto installed = std::make_unique<TGvFont>();
    installed->FontPath = "/usr/share/fonts/sans.ttf";
    state.InstalledFontList.Add(kSans, std::move(installed));
    state.InstalledFontList.Add(kSansBold, std::make_unique<TGvFont>()); // known without a file
    // The active list holds the name in lower case, yet the sans file must come out active.
    state.ActiveFontNames.Add("glyvant test sans");

    struct Expected {
        std::string path;
        bool installed;
        bool active;
    };
    FontFileReader reader = Reader(nullptr);
    for (const Expected& e : {Expected{sans, true, true}, Expected{bold, false, false}}) {
        SCOPED_TRACE(e.path);
        const auto record = reader.AddFontbyPath(View::Browse, e.path, "").record;
        EXPECT_EQ(record->IsInstalled, e.installed);
        EXPECT_EQ(record->IsActive, e.active);
        EXPECT_EQ(record->WasActive, e.active);
        // An active font has no pending load, while every other record waits for its example to be
        // drawn.
        EXPECT_EQ(record->LoadPending, !e.active);
    }
}

TEST_F(FontFileReading, TheCacheAnswersPerFullPathWhileTheFileIsUnchanged)
{
    FontCache& fontCache = OpenCache();
    FontFileReader reader = Reader(&fontCache);
    // The same file name in two folders holds two different fonts.
    const std::string first = CopyFixture("GlyvantTestSans-Regular.ttf", dir.file("one/font.ttf"));
    // Both copies are named font.ttf, so cached rows must be told apart by their full path.
    const std::string second = CopyFixture("GlyvantTestSans-Bold.ttf", dir.file("two/font.ttf"));
    const std::string invalid = dir.file("one/invalid.ttf");
    WriteFile(invalid, "no font");

    // These first reads parse the files and store rows. The unparsable file is still listed, with
    // an empty name, but gets no row.
    EXPECT_EQ(reader.AddFontbyPath(View::Browse, first, "").record->FontName, kSans);
    EXPECT_EQ(reader.AddFontbyPath(View::Browse, second, "").record->FontName, kSansBold);
    EXPECT_EQ(reader.AddFontbyPath(View::Browse, invalid, "").record->FontName, "");
    ASSERT_TRUE(CachedRow(first).has_value());
    EXPECT_EQ(CachedRow(first)->FontName, kSans);
    EXPECT_EQ(CachedRow(second)->FontName, kSansBold);
    EXPECT_FALSE(CachedRow(invalid).has_value());

    // A row is what a second listing shows, without reading the file.
    PlantRow(first, "Planted Name", "Planted Face");
    // This record comes from the planted row rather than from the file, with the path taken from
    // the call.
    auto cached = reader.AddFontbyPath(View::Browse, first, "").record;
    EXPECT_EQ(cached->FontName, "Planted Name");
    EXPECT_EQ(cached->FontPath, first);
    EXPECT_EQ(cached->FontFamily, 5);

    // Once the file changes, it is read again and its row replaced.
    CopyFixture("GlyvantTestSerif-Italic.otf", first);
    // utimensat's first entry is the access time, set to now. The second is the modification time,
    // set to 1,000,000 seconds after the epoch, which differs from the fresh copy's stamp and so
    // makes the lookup miss.
    const timespec times[2] = {{0, UTIME_NOW}, {1'000'000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, first.c_str(), times, 0), 0);
    // The miss makes the reader parse the new content and replace the row, with no database
    // problem and no message.
    EXPECT_EQ(reader.AddFontbyPath(View::Browse, first, "").record->FontName, "Glyvant Test Serif Italic");
    EXPECT_EQ(CachedRow(first)->FontName, "Glyvant Test Serif Italic");
    EXPECT_FALSE(state.DatabaseProblem);
    EXPECT_TRUE(messages.empty());
}

TEST_F(FontFileReading, ACachedType1FontHasNoMetricsPathAndIsNoSystemFont)
{
    // The pfb and its metrics are placed side by side in the test folder, and the test is skipped
    // when no Type 1 source exists.
    const std::string pfb = CopyType1("rsfs10", dir.path(), "rsfs10", Metrics::Beside);
    if (pfb.empty())
        GTEST_SKIP() << "no Type 1 fonts in " << kType1Folder;
    FontCache& fontCache = OpenCache();
    FontFileReader reader = Reader(&fontCache);
    // A fresh read of the file finds its metrics.
    EXPECT_FALSE(reader.AddFontbyPath(View::Browse, pfb, "").record->MetricsPath.empty());

    PlantRow(pfb, "Symbol", "Symbol"); // a system face
    // A Type 1 record built from a cached row has no metrics path and pitch 0. It is not marked as
    // a system font even with the face name "Symbol".
    const auto cached = reader.AddFontbyPath(View::Browse, pfb, "").record;
    EXPECT_EQ(cached->FontFace, "Symbol");
    EXPECT_EQ(cached->FontType, FontTypeType1);
    EXPECT_TRUE(cached->MetricsPath.empty());
    EXPECT_FALSE(cached->IsSystem);
    EXPECT_EQ(cached->Pitch, 0);
}

TEST_F(FontFileReading, AFilterNeedingFileInformationReadsCachedFilesWithoutNewRows)
{
    FontCache& fontCache = OpenCache();
    const std::string path = CopyFixture("GlyvantTestSans-Regular.ttf", dir.file("sans.ttf"));
    // The planted name differs from the file's real name, so the record's name shows whether the
    // file was parsed.
    PlantRow(path, "Planted Name", "Planted Face");

    struct Case {
        bool needsInfo;
        bool accept;
        const char* expectedName; // nullptr: the filter drops it
        bool copyrightSeen;
    };
    for (const Case& c : std::vector<Case>{
             {false, true, "Planted Name", false},
             {true, true, kSans, true},
             {true, false, nullptr, true},
         }) {
        SCOPED_TRACE(testing::Message() << "needs info " << c.needsInfo << ", accept " << c.accept);
        state.FilterActive = true;
        state.FilterNeedsFileInfo = c.needsInfo;
        tables.ReadFontFile(path, true); // no texts left from an earlier read
        bool copyrightSeen = false;
        state.Filter = [&](const TGvFont&, const TrueTypeValues& lastRead) {
            copyrightSeen = !lastRead.Copyright.empty();
            return c.accept;
        };
        // Each case uses a new reader over the same cache.
        const auto record = Reader(&fontCache).AddFontbyPath(View::Browse, path, "").record;
        if (c.expectedName == nullptr)
            EXPECT_EQ(record, nullptr);
        else
            EXPECT_EQ(record->FontName, c.expectedName);
        EXPECT_EQ(copyrightSeen, c.copyrightSeen);
        EXPECT_EQ(CachedRow(path)->FontName, "Planted Name");
    }
}

struct ProblemCase {
    const char* what;
    // spoil prepares the cache file before the cache under test opens it. holder keeps whatever it
    // creates, such as a second writer, alive for the whole case.
    std::function<void(const std::string& file, std::unique_ptr<FontCache>& holder)> spoil;
    const char* reason; // what SQLite says
};

TEST_F(FontFileReading, ABrokenCacheIsReportedOnceAndTheFilesAreStillRead)
{
    // Eight kilobytes of 'x' are not a database, and a folder standing where the file should be
    // cannot be opened. A second cache holding an open batch is expected to leave the file locked
    // for the cache under test.
    const std::vector<ProblemCase> cases = {
        {"damaged file", [](const std::string& file, std::unique_ptr<FontCache>&) {
             WriteFile(file, std::string(8192, 'x'));
         }, "file is not a database"},
        {"cannot be opened at all", [](const std::string& file, std::unique_ptr<FontCache>&) {
             mkdir(file.c_str(), 0755);
         }, "unable to open database file"},
        {"locked by another writer", [](const std::string& file, std::unique_ptr<FontCache>& holder) {
             holder = std::make_unique<FontCache>(file);
             ASSERT_TRUE(holder->Open().ok());
             ASSERT_TRUE(holder->BeginBatch().ok());
         }, "database is locked"},
    };
    const std::vector<std::pair<std::string, std::string>> files = {
        {"GlyvantTestSans-Regular.ttf", kSans},
        {"GlyvantTestSans-Bold.ttf", kSansBold},
        {"GlyvantTestPair.ttc", "Glyvant Test Pair"},
    };
    for (const ProblemCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir caseDir;
        // State and messages are reset and each case gets its own folder, so one case's report
        // cannot satisfy the next.
        state.DatabaseProblem = false;
        messages.clear();
        std::unique_ptr<FontCache> other;
        const std::string file = caseDir.file("Glyvant.ABS");
        c.spoil(file, other);
        FontCache broken(file);
        // Open's result is ignored here, because the failure has to surface through the reader.
        broken.Open();
        FontFileReader reader = Reader(&broken);
        // All three fonts must still be read by name from their files, while the problem is
        // reported only once across them.
        for (const auto& [fixture, name] : files) {
            const std::string path = CopyFixture(fixture, caseDir.file(fixture));
            const auto record = reader.AddFontbyPath(View::Browse, path, "").record;
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->FontName, name);
        }
        EXPECT_TRUE(state.DatabaseProblem);
        // The message names the cache file and says what went wrong.
        ASSERT_EQ(messages.size(), 1u);
        const std::string& message = messages.front();
        EXPECT_EQ(message.rfind(kMessageStart, 0), 0u) << message;
        EXPECT_TRUE(message.ends_with(kMessageEnd)) << message;
        // The cache path must appear in double quotes inside the message.
        EXPECT_NE(message.find("\"" + file + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
}

} // namespace
} // namespace glyvant::test
