/*
 * Tests BrowseFinder, which takes its own snapshot of the catalogue with TakeFacts and then walks
 * a folder in Find, handing each record and note to an ItemProgress sink. Found is that sink: it
 * keeps deliveries and notes in arrival order so walking order can be compared. Each scan runs on
 * a thread of its own, joined before the results are read. The tests check three things: the
 * finder keeps its copy of the facts when the catalogue changes, it writes rows through its own
 * cache connection, and it reads every file when it has no usable cache.
 */
#include "catalogue/BrowseFinder.h"

#include "CatalogueFiles.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <thread>

namespace glyvant::test {
namespace {

constexpr const char* kSans = "Glyvant Test Sans";
constexpr const char* kSansBold = "Glyvant Test Sans Bold";
constexpr const char* kSerifItalic = "Glyvant Test Serif Italic";

// What a finder hands over, kept in order.
class Found final : public ItemProgress<BrowseScan::Found> {
public:
    // Appending keeps delivery order, which Names relies on when a test compares the walking
    // order.
    void Deliver(BrowseScan::Found record) override { records.push_back(std::move(record)); }
    void Note(int line, const std::string& text) override { notes.emplace_back(line, text); }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& record : records)
            names.push_back(record->FontName);
        return names;
    }

    std::vector<BrowseScan::Found> records;
    std::vector<std::pair<int, std::string>> notes;
};

class BrowseFinding : public ::testing::Test {
protected:
    // Runs the finder on a thread of its own, as the window does.
    BrowseFinder::Outcome FindOnThread(BrowseFinder& finder, const std::string& root, Found& found)
    {
        BrowseFinder::Outcome outcome;
        // The lambda writes outcome by reference; join finishes before the return, so the caller
        // sees the finished value and the scan never outlives this frame.
        std::thread scan([&] { outcome = finder.Find(root, true, found, NeverCancelled()); });
        scan.join();
        return outcome;
    }

    ScopedXdgEnvironment environment;
    TempDir dir;
};

TEST_F(BrowseFinding, ReadsInWalkingOrderWithItsOwnCopyOfTheCatalogueAndItsOwnCache)
{
    // Order of the expected names: 1.otf and 2.ttf come before sub/3.ttf because a folder's files
    // are walked before its sub-folders.
    CopyFixture("GlyvantTestSerif-Italic.otf", dir.file("fonts/1.otf"));
    CopyFixture("GlyvantTestSans-Bold.ttf", dir.file("fonts/2.ttf"));
    CopyFixture("GlyvantTestSans-Regular.ttf", dir.file("fonts/sub/3.ttf"));
    CatalogueState catalogue;
    auto installed = std::make_unique<TGvFont>();
    // The installed copy lies at another path than the scanned file, yet the record for kSansBold
    // is still expected to be marked installed, so the match here goes by font name.
    installed->FontPath = "/usr/share/fonts/bold.ttf";
    catalogue.InstalledFontList.Add(kSansBold, std::move(installed));
    catalogue.ActiveFontNames.Add(kSerifItalic);

    const std::string cacheFile = dir.file("Glyvant.ABS");
    {
        FontCache created(cacheFile);
        ASSERT_TRUE(created.Open().ok());
    }
    BrowseFinder finder(cacheFile);
    finder.TakeFacts(catalogue);
    // The catalogue changes while the scan runs: the scan keeps its copy.
    catalogue.InstalledFontList.Clear();
    catalogue.ActiveFontNames.Clear();

    Found found;
    const BrowseFinder::Outcome outcome = FindOnThread(finder, dir.file("fonts"), found);
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_FALSE(outcome.databaseProblem);
    EXPECT_EQ(outcome.files, 3u);
    ASSERT_EQ(found.Names(), (std::vector<std::string>{kSerifItalic, kSansBold, kSans}));
    EXPECT_TRUE(found.records[0]->IsActive);
    EXPECT_FALSE(found.records[0]->IsInstalled);
    EXPECT_TRUE(found.records[1]->IsInstalled);
    EXPECT_FALSE(found.records[1]->IsActive);
    EXPECT_TRUE(found.records[1]->LoadPending);
    EXPECT_TRUE(found.notes.empty());
    // The finder delivers through found only; the catalogue's browse list and file count stay
    // untouched.
    EXPECT_TRUE(catalogue.BrowseRecords.empty());
    EXPECT_EQ(catalogue.BrowseFileCount, 0u);

    // The rows went into the cache file, through the finder's connection.
    FontCache reading(cacheFile);
    ASSERT_TRUE(reading.Open().ok());
    // A cache row is looked up by path together with the file's size and modification time, so the
    // stamp is read from the file as it now is.
    const FileStamp stamp = *ReadFileStamp(dir.file("fonts/sub/3.ttf"));
    const auto row = reading.Lookup(dir.file("fonts/sub/3.ttf"), stamp.size, stamp.modifiedNs);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->FontName, kSans);
}

TEST_F(BrowseFinding, WithoutAWorkingCacheEveryFileIsRead)
{
    CopyFixture("GlyvantTestSans-Regular.ttf", dir.file("fonts/a.ttf"));
    const std::string damaged = dir.file("damaged.ABS");
    WriteFile(damaged, std::string(8192, 'x'));
    const std::string marked = dir.file("Glyvant.ABS");
    {
        FontCache created(marked);
        ASSERT_TRUE(created.Open().ok());
    }
    struct Case {
        std::string cacheFile;
        bool catalogueMarked; // the window's cache failed before
    };
    // The three cases: no cache path at all, a file of 8192 'x' bytes that is not a database, and
    // a valid cache that the catalogue has already marked as failed.
    for (const Case& c : std::vector<Case>{{"", false}, {damaged, false}, {marked, true}}) {
        SCOPED_TRACE(c.cacheFile);
        CatalogueState catalogue;
        catalogue.DatabaseProblem = c.catalogueMarked;
        BrowseFinder finder(c.cacheFile);
        finder.TakeFacts(catalogue);
        Found found;
        const BrowseFinder::Outcome outcome = FindOnThread(finder, dir.file("fonts"), found);
        EXPECT_EQ(found.Names(), (std::vector<std::string>{kSans}));
        // In none of the cases is a database problem reported or a note raised; each scan still
        // reads the font from the file.
        EXPECT_FALSE(outcome.databaseProblem);
        EXPECT_TRUE(found.notes.empty());
    }
    // The marked cache was left alone.
    FontCache reading(marked);
    ASSERT_TRUE(reading.Open().ok());
    const FileStamp stamp = *ReadFileStamp(dir.file("fonts/a.ttf"));
    // In the marked case the finder did not write to the cache, so no row exists for the scanned
    // file.
    EXPECT_FALSE(reading.Lookup(dir.file("fonts/a.ttf"), stamp.size, stamp.modifiedNs).has_value());
}

} // namespace
} // namespace glyvant::test
