/*
 * Tests the folder walk behind browsing and the browse scan built on it. FolderScanner matches
 * file masks in any letter case and walks a folder's files before its sub-folders, in byte order
 * of names. It also walks a folder once even when links loop back to it, and skips folders it
 * cannot read. BrowseScan::Run feeds each found path to FontFileReader, fills state.BrowseRecords
 * sorted by font name and can serve rows from a FontCache while the file stamp matches. It reports
 * progress before every twentieth file, honours Cancel after the file at hand, and sends cache
 * errors to the progress notes. The file also tests ClearBrowseList and DefaultBrowseFolder.
 */
#include "catalogue/BrowseScan.h"
#include "catalogue/CatalogueState.h"
#include "catalogue/FolderScanner.h"
#include "catalogue/FontCache.h"
#include "catalogue/FontFileReader.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "platform/SettingsStore.h"

#include "CatalogueFiles.h"
#include "support/FakePlatform.h"
#include "support/TestEnvironment.h"
#include "platform/Unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace glyvant::test {
namespace {

constexpr const char* kSans = "Glyvant Test Sans";
constexpr const char* kSansBold = "Glyvant Test Sans Bold";
constexpr const char* kSerifItalic = "Glyvant Test Serif Italic";

// Every path the scanner reports, relative to root.
std::vector<std::string> Walk(const std::string& root, bool recurse, const std::vector<std::string>& masks,
                              std::size_t stopAfter = 0)
{
    std::vector<std::string> found;
    // Root is given with or without a trailing slash; the prefix always ends in one, so the
    // stripped paths come out the same either way.
    const std::string prefix = root.back() == '/' ? root : root + "/";
    FolderScanner(masks).Scan(root, recurse, [&](const std::string& folder, const std::string& name) {
        const std::string path = JoinPath(folder, name);
        // std::min keeps substr in range if a reported path is ever shorter than the prefix, which
        // would otherwise throw.
        found.push_back(path.substr(std::min(path.size(), prefix.size())));
        // Returning false stops the scan; stopAfter 0 means no limit, and stopAfter 4 stops once
        // the fourth path is recorded.
        return stopAfter == 0 || found.size() < stopAfter;
    });
    return found;
}

TEST(FolderScanner, MatchesTheMasksWithoutRegardToCaseAndOnlyFiles)
{
    TempDir root;
    // Cases that must not match: f.txt, g.ttf.bak, the folder h.ttf (the walk is not recursive
    // here, so inner.ttf is never reached), "pfb" with no extension, and x.pfm, since .pfm is not
    // among the masks.
    for (const char* name : {"a.TTF", "b.otf", "c.Pfb", "d.ttc", "e.OTC", "f.txt", "g.ttf.bak", ".hidden.ttf",
                             "h.ttf/inner.ttf", "pfb", "x.pfm"})
        WriteFile(root.file(name), "x");
    // A FIFO named like a font must be skipped, because only regular files, or links to them, are
    // listed.
    ASSERT_EQ(mkfifo(root.file("pipe.ttf").c_str(), 0644), 0); // reading it would block for ever
    ASSERT_EQ(symlink(root.file("a.TTF").c_str(), root.file("link.ttf").c_str()), 0);
    // A dangling link matches the mask but points at nothing, so it is left out, while link.ttf to
    // a real file is kept.
    ASSERT_EQ(symlink(root.file("missing").c_str(), root.file("dangling.ttf").c_str()), 0);

    // The expected list is in byte order, which puts ".hidden.ttf" first ('.' sorts before 'a')
    // and shows that hidden files are not skipped.
    EXPECT_EQ(Walk(root.path(), false, BrowseFileMasks()),
              (std::vector<std::string>{".hidden.ttf", "a.TTF", "b.otf", "c.Pfb", "d.ttc", "e.OTC", "link.ttf"}));
    // Empty entries between or after semicolons are dropped rather than kept as empty masks.
    EXPECT_EQ(FolderScanner::SplitMasks("*.otf;;*.ttf;"), (std::vector<std::string>{"*.otf", "*.ttf"}));
}

TEST(FolderScanner, WalksFilesFirstThenSubFoldersInNameOrder)
{
    TempDir root;
    for (const char* name : {"b.ttf", "a.ttf", "sub2/c.ttf", "sub1/z.ttf", "sub1/deep/y.ttf", "Sub0/x.ttf"})
        WriteFile(root.file(name), "x");
    struct Case {
        std::string root;
        bool recurse;
        std::size_t stopAfter;
        std::vector<std::string> expected;
    };
    // Byte order puts "Sub0" before "sub1", and a folder's own files come before its sub-folders,
    // so sub1/z.ttf precedes sub1/deep/y.ttf.
    const std::vector<std::string> all = {"a.ttf", "b.ttf", "Sub0/x.ttf", "sub1/z.ttf", "sub1/deep/y.ttf",
                                          "sub2/c.ttf"};
    for (const Case& c : std::vector<Case>{
             {root.path(), false, 0, {"a.ttf", "b.ttf"}},
             {root.path(), true, 0, all},
             {root.path() + "/", true, 0, all},
             {root.path(), true, 4, {"a.ttf", "b.ttf", "Sub0/x.ttf", "sub1/z.ttf"}},
             {root.file("missing"), true, 0, {}},
         }) {
        SCOPED_TRACE(c.root + (c.recurse ? " recursive" : ""));
        EXPECT_EQ(Walk(c.root, c.recurse, {"*.ttf"}, c.stopAfter), c.expected);
    }
}

TEST(FolderScanner, WalksAFolderReachedThroughLinksOnce)
{
    TempDir root;
    WriteFile(root.file("a.ttf"), "x");
    WriteFile(root.file("sub/b.ttf"), "x");
    // loop leads back to the root and self points at its own folder; each would recurse for ever
    // if folders reached through links were walked again.
    ASSERT_EQ(symlink(root.path().c_str(), root.file("sub/loop").c_str()), 0);
    ASSERT_EQ(symlink(".", root.file("sub/self").c_str()), 0);
    EXPECT_EQ(Walk(root.path(), true, {"*.ttf"}), (std::vector<std::string>{"a.ttf", "sub/b.ttf"}));
}

TEST(FolderScanner, SkipsFoldersItCannotRead)
{
    TempDir root;
    WriteFile(root.file("a.ttf"), "x");
    WriteFile(root.file("locked/b.ttf"), "x");
    WriteFile(root.file("open/c.ttf"), "x");
    // Mode 0 locks the folder, but only for users other than root, so the walk runs through
    // RunUnprivileged.
    chmod(root.file("locked").c_str(), 0);
    const std::optional<Status> outcome = RunUnprivileged({root.path()}, [&] {
        const std::vector<std::string> found = Walk(root.path(), true, {"*.ttf"});
        if (found != std::vector<std::string>{"a.ttf", "open/c.ttf"})
            return Status::Error("unexpected walk of " + std::to_string(found.size()) + " files");
        return Status::Ok();
    });
    if (!outcome)
        GTEST_SKIP() << "cannot drop privileges";
    EXPECT_TRUE(outcome->ok()) << outcome->message();
}

class BrowseScanning : public ::testing::Test {
protected:
    std::vector<std::string> BrowseNames() const
    {
        std::vector<std::string> names;
        // Names come in the order of state.BrowseRecords, which a scan leaves sorted by font name.
        for (const auto& record : state.BrowseRecords)
            names.push_back(record->FontName);
        return names;
    }

    ScopedXdgEnvironment environment;
    TempDir dir;
    FakePlatform platform;
    TTrueTypeInfo tables;
    CatalogueState state;
};

TEST_F(BrowseScanning, ListsEveryMatchingFileSortedByNameAndCachesThem)
{
    CopyFixture("GlyvantTestSerif-Italic.otf", dir.file("fonts/1.otf"));
    CopyFixture("GlyvantTestSans-Bold.ttf", dir.file("fonts/2.ttf"));
    CopyFixture("GlyvantTestSans-Regular.ttf", dir.file("fonts/sub/3.ttf"));
    WriteFile(dir.file("fonts/4.txt"), "not a mask");
    // 5.ttf matches the mask but is no font; it still gets a record with an empty name, which
    // sorts first, and it counts among the files.
    WriteFile(dir.file("fonts/5.ttf"), "not a font");
    FontCache cache(dir.file("Glyvant.ABS"));
    ASSERT_TRUE(cache.Open().ok());
    FontFileReader reader(tables, state, &cache);
    BrowseScan scan(platform, reader, state, &cache);

    struct Case {
        bool recurse;
        std::vector<std::string> names;
    };
    // Without recursion sub/3.ttf is left out; the third run repeats the second to show that rows
    // served from the cache give the same list.
    for (const Case& c : std::vector<Case>{
             {false, {"", kSansBold, kSerifItalic}},
             {true, {"", kSans, kSansBold, kSerifItalic}},
             {true, {"", kSans, kSansBold, kSerifItalic}}, // again, now from the cache
         }) {
        const BrowseScan::Outcome outcome = scan.Run(dir.file("fonts"), c.recurse);
        EXPECT_FALSE(outcome.cancelled);
        EXPECT_FALSE(state.Scanning);
        EXPECT_EQ(BrowseNames(), c.names);
        EXPECT_EQ(outcome.files, c.names.size());
        EXPECT_EQ(state.BrowseFileCount, c.names.size());
    }
    const FileStamp stamp = *ReadFileStamp(dir.file("fonts/sub/3.ttf"));
    EXPECT_TRUE(cache.Lookup(dir.file("fonts/sub/3.ttf"), stamp.size, stamp.modifiedNs).has_value());
    EXPECT_FALSE(state.DatabaseProblem);

    // A missing folder empties the previous list and resets the count to zero.
    scan.Run(dir.file("empty-or-missing"), true);
    EXPECT_TRUE(state.BrowseRecords.empty());
    EXPECT_EQ(state.BrowseFileCount, 0u);
}

TEST_F(BrowseScanning, AFolderOfManyFilesUsesItsCachedRowsOnlyWhileTheFilesAreUnchanged)
{
    // Enough files for the folder to be asked for in one query.
    for (int i = 0; i < 12; ++i)
        CopyFixture("GlyvantTestSans-Bold.ttf", dir.file("fonts/" + std::to_string(10 + i) + ".ttf"));
    FontCache cache(dir.file("Glyvant.ABS"));
    ASSERT_TRUE(cache.Open().ok());
    FontFileReader reader(tables, state, &cache);
    BrowseScan scan(platform, reader, state, &cache);
    scan.Run(dir.file("fonts"), false);
    ASSERT_EQ(state.BrowseRecords.size(), 12u);

    // A row that only the cache knows shows that the cache answered.
    const std::string planted = dir.file("fonts/15.ttf");
    const FileStamp stamp = *ReadFileStamp(planted);
    // The planted row copies a real record, so only its name marks it as coming from the cache;
    // its stamp is the file's real size and modification time, so the cache will accept it.
    CacheRow row = CacheRowFromFont(*state.BrowseRecords.front(), stamp.size, stamp.modifiedNs);
    row.FontPath = planted;
    row.FontName = "From The Cache";
    ASSERT_TRUE(cache.Insert(row));
    scan.Run(dir.file("fonts"), false);
    // "From The Cache" sorts before every "Glyvant ..." name, so it is expected at the front.
    EXPECT_EQ(BrowseNames().front(), "From The Cache");
    EXPECT_EQ(state.BrowseRecords.size(), 12u);

    // Once the file changes, it is read again.
    CopyFixture("GlyvantTestSerif-Italic.otf", planted);
    scan.Run(dir.file("fonts"), false);
    const std::vector<std::string> names = BrowseNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "From The Cache"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), kSerifItalic), 1);
    EXPECT_FALSE(state.DatabaseProblem);
}

TEST_F(BrowseScanning, CancelKeepsTheEntriesFoundSoFarSorted)
{
    const char* fixtures[] = {"GlyvantTestSerif-Italic.otf", "GlyvantTestSans-Bold.ttf",
                              "GlyvantTestSans-Regular.ttf"};
    // 45 files: f00 to f29 in a/ and f30 to f44 in b/, cycling over the three fixtures, so any 21
    // of them hold all three names.
    for (int i = 0; i < 45; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%s/f%02d.ttf", i < 30 ? "a" : "b", i);
        CopyFixture(fixtures[i % 3], dir.file(std::string("fonts/") + name));
    }
    FontFileReader reader(tables, state, nullptr);
    BrowseScan scan(platform, reader, state, nullptr);

    // Stop and Abandon are both expected to end the scan the same way.
    for (const bool abandon : {false, true}) {
        SCOPED_TRACE(abandon ? "abandoned" : "Cancel Find");
        int served = 0;
        Cancel cancel;
        ProgressFunctions<> progress;
        progress.advanced = [&](std::size_t done, std::size_t) {
            // The callback fires at 0 files done and again at 20; on the second call the scan is
            // cancelled.
            EXPECT_EQ(done, served * std::size_t{20});
            if (++served < 2)
                return;
            abandon ? cancel.Abandon() : cancel.Stop();
        };
        const BrowseScan::Outcome outcome = scan.Run(dir.file("fonts"), true, progress, cancel);
        EXPECT_TRUE(outcome.cancelled);
        // The cancel lands just before file 21 is read, so 21 records are kept.
        EXPECT_EQ(outcome.files, 21u); // the file at hand when cancelled is still read
        ASSERT_EQ(state.BrowseRecords.size(), 21u);
        EXPECT_TRUE(std::is_sorted(state.BrowseRecords.begin(), state.BrowseRecords.end(),
                                   [](const auto& a, const auto& b) { return a->FontName < b->FontName; }));
        // Sorted by name, kSans is first and kSerifItalic last among the three fixture names.
        EXPECT_EQ(state.BrowseRecords.front()->FontName, kSans);
        EXPECT_EQ(state.BrowseRecords.back()->FontName, kSerifItalic);
    }
}

TEST_F(BrowseScanning, ACacheProblemDuringTheScanGoesToItsProgress)
{
    CopyFixture("GlyvantTestSans-Regular.ttf", dir.file("fonts/a.ttf"));
    // 8192 'x' bytes are not a database, so Open fails; its result is ignored because the failure
    // is what the test needs.
    WriteFile(dir.file("Glyvant.ABS"), std::string(8192, 'x'));
    FontCache broken(dir.file("Glyvant.ABS"));
    broken.Open();
    FontFileReader reader(tables, state, &broken);
    std::vector<std::string> shownByReader;
    reader.SetMessageHandler([&](const std::string& text) { shownByReader.push_back(text); });
    BrowseScan scan(platform, reader, state, &broken);
    std::vector<std::pair<int, std::string>> notes;
    ProgressFunctions<> progress;
    progress.noted = [&](int line, const std::string& text) { notes.emplace_back(line, text); };
    scan.Run(dir.file("fonts"), false, progress);
    EXPECT_EQ(BrowseNames(), (std::vector<std::string>{kSans}));
    ASSERT_EQ(notes.size(), 1u);
    // During a scan the cache error goes to the progress callback at BrowseScan::kMessageLine, and
    // the reader's own handler hears nothing.
    EXPECT_EQ(notes[0].first, BrowseScan::kMessageLine);
    EXPECT_NE(notes[0].second.find("file is not a database"), std::string::npos) << notes[0].second;
    EXPECT_TRUE(shownByReader.empty());

    // Outside a scan the reader's own handler hears of it again.
    state.DatabaseProblem = false;
    reader.AddFontbyPath(FontFileReader::View::Browse, dir.file("fonts/a.ttf"), "");
    EXPECT_EQ(shownByReader.size(), 1u);
}

TEST_F(BrowseScanning, ReportsBeforeEveryTwentiethFile)
{
    for (int i = 0; i < 45; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "fonts/f%02d.ttf", i);
        CopyFixture("GlyvantTestSans-Regular.ttf", dir.file(name));
    }
    FontFileReader reader(tables, state, nullptr);
    BrowseScan scan(platform, reader, state, nullptr);
    std::vector<std::size_t> reported;
    ProgressFunctions<> progress;
    progress.advanced = [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, 0u) << "not known ahead";
        EXPECT_EQ(done, state.BrowseFileCount);
        reported.push_back(done);
    };
    const BrowseScan::Outcome outcome = scan.Run(dir.file("fonts"), false, progress);
    // Reports come before files 1, 21 and 41, with done equal to the files read so far and total
    // 0.
    EXPECT_EQ(reported, (std::vector<std::size_t>{0, 20, 40}));
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(state.BrowseRecords.size(), 45u);
}

TEST_F(BrowseScanning, ACancelFromAnotherThreadEndsTheScanOnceTheFileAtHandIsRead)
{
    for (int i = 0; i < 5; ++i)
        CopyFixture("GlyvantTestSans-Regular.ttf", dir.file("fonts/f" + std::to_string(i) + ".ttf"));
    FontFileReader reader(tables, state, nullptr);
    BrowseScan scan(platform, reader, state, nullptr);
    Cancel cancel;
    std::promise<void> reported;
    std::promise<void> raised;
    ProgressFunctions<> progress;
    // The first report comes before any file is read; the worker waits there until the main thread
    // has raised the stop.
    progress.advanced = [&](std::size_t, std::size_t) {
        // The scan stands still before its first file until the flag is up.
        reported.set_value();
        raised.get_future().wait();
    };
    BrowseScan::Outcome outcome;
    std::thread worker([&] { outcome = scan.Run(dir.file("fonts"), false, progress, cancel); });
    reported.get_future().wait();
    // Stop is raised while the worker is blocked, so the cancel is seen at the very first file.
    cancel.Stop();
    raised.set_value();
    worker.join();
    EXPECT_TRUE(outcome.cancelled);
    // Even so, the file at hand is read, which gives exactly one record, and the Scanning flag is
    // cleared on the way out.
    EXPECT_EQ(outcome.files, 1u);
    EXPECT_EQ(BrowseNames(), (std::vector<std::string>{kSans}));
    EXPECT_FALSE(state.Scanning);
}

TEST_F(BrowseScanning, ClearingDropsOnlyDrawingLoadsAndKeepsThePreviewedOne)
{
    struct Entry {
        const char* path;
        bool wasActive;
        bool isActive;
        bool loadPending;
    };
    // Each entry lists a path, WasActive, IsActive and LoadPending.
    const std::vector<Entry> entries = {
        {"/f/drawn.ttf", false, false, false},
        {"/f/never-drawn.ttf", false, false, true},
        {"/f/installed.ttf", true, true, false},
        {"/f/installed-then-unloaded.ttf", true, false, false},
        {"/f/loaded-by-the-user.ttf", false, true, false},
        {"/f/previewed.ttf", false, false, false},
        {"/f/drawn-too.ttf", false, false, false},
    };
    for (const Entry& e : entries) {
        auto record = std::make_unique<TGvFont>();
        record->FontPath = e.path;
        record->WasActive = e.wasActive;
        record->IsActive = e.isActive;
        record->LoadPending = e.loadPending;
        state.BrowseRecords.push_back(std::move(record));
    }
    // The previewed path is not unloaded here; PreviewUnload1 is set instead, which the checks
    // below expect.
    state.PreviewPath1 = "/f/previewed.ttf";
    state.BrowseFileCount = 7;
    FontFileReader reader(tables, state, nullptr);
    BrowseScan(platform, reader, state, nullptr).ClearBrowseList();

    // Drawing loads are this process's own: every row that may have been
    // drawn lets go of it, and no font leaves the font table.
    EXPECT_EQ(platform.drawUnloadCalls(),
              (std::vector<std::string>{"/f/drawn-too.ttf", "/f/loaded-by-the-user.ttf", "/f/installed-then-unloaded.ttf",
                                        "/f/installed.ttf", "/f/drawn.ttf"}));
    EXPECT_TRUE(platform.unloadCalls().empty());
    EXPECT_TRUE(state.BrowseRecords.empty());
    EXPECT_EQ(state.BrowseFileCount, 0u);
    EXPECT_TRUE(state.PreviewUnload1);
    EXPECT_FALSE(state.PreviewUnload2);
}

TEST(DefaultBrowseFolder, FallsBackToHomeThenTheCurrentFolder)
{
    ScopedXdgEnvironment environment;
    TempDir dir;
    char current[4096];
    ASSERT_NE(getcwd(current, sizeof current), nullptr);
    struct Case {
        const char* what;
        std::optional<std::string> stored;
        bool homeExists;
        std::optional<std::string> expected;
    };
    // Cases run in order, and only the last removes home: a stored folder that exists is used; a
    // deleted one falls back to home, then to the current folder; with nothing stored the result
    // is nullopt.
    for (const Case& c : std::vector<Case>{
             {"nothing stored", std::nullopt, true, std::nullopt},
             {"stored folder exists", dir.path(), true, dir.path()},
             {"stored folder deleted", dir.file("deleted"), true, environment.home()},
             {"home gone too", dir.file("deleted"), false, std::string(current)},
         }) {
        SCOPED_TRACE(c.what);
        // Each case writes its own settings file, so a value stored in one case does not leak into
        // the next.
        SettingsStore settings(dir.file(std::string(c.what) + ".conf"));
        if (c.stored) {
            ASSERT_TRUE(settings.WriteText(SettingsStore::kParams, "BrowseFolder", *c.stored).ok());
        }
        if (!c.homeExists)
            rmdir(environment.home().c_str());
        EXPECT_EQ(DefaultBrowseFolder(settings), c.expected);
    }
}

} // namespace
} // namespace glyvant::test
