// Load, unload, delete, the button rules and the small context-menu commands.
#include "operations/FontOperations.h"
#include "support/FakePlatform.h"
#include "support/TestEnvironment.h"
#include "OperationsTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace glyvant::test {
namespace {

using FileOp = FakePlatform::FileOp;

// Each test gets a fresh fixture, so platform calls, messages and counters start empty and only
// reflect the operation under test.
class ListOperations : public testing::Test {
protected:
    // Builds a TrueType record and puts it on the given tab's list as a row, selected unless told
    // otherwise. Installed records go into the installed catalogue and all others into m_owned.
    // The object does not move when its unique_ptr is handed over, so the returned pointer and the
    // row stay valid for the whole test.
    TGvFont* Add(ListTab tab, const std::string& name, const std::string& path, bool selected = true)
    {
        auto record = std::make_unique<TGvFont>();
        record->FontName = name;
        record->FontPath = path;
        record->FontType = FontTypeTrueType;
        // Taken before the move below, because record is empty once it has been handed to its
        // owner.
        TGvFont* kept = record.get();
        if (tab == ListTab::Installed)
            m_bench.catalogue.InstalledFontList.Add(name, std::move(record));
        else
            m_owned.push_back(std::move(record));
        VectorList& list = m_bench.host.vectorList(tab);
        list.rows.push_back(kept);
        if (selected)
            list.selected.insert(kept);
        return kept;
    }

    // A new FontOperations is built on each call from the bench's current context with this
    // fixture's platform. Bench state set earlier in a test is therefore seen by the operation.
    FontOperations Operations() { return FontOperations(m_bench.Context(m_platform)); }

    FakePlatform m_platform;
    OperationBench m_bench;
    // Owns Browse and Collections records, whose rows hold only raw pointers, for as long as the
    // fixture lives.
    std::vector<std::unique_ptr<TGvFont>> m_owned;
};

// Three selected rows cover the three Load cases: already active, loadable, and without a file
// path.
TEST_F(ListOperations, LoadOnTheBrowseTabLoadsOnlyInactiveFontsAndEndsTheirPreviewLoad)
{
    TGvFont* active = Add(ListTab::Browse, "Active", "/dl/active.ttf");
    active->IsActive = true;
    TGvFont* previewed = Add(ListTab::Browse, "Previewed", "/dl/previewed.ttf");
    previewed->LoadPending = true;
    TGvFont* nameless = Add(ListTab::Browse, "Nameless", "");
    // Both preview slots name fonts of the selection, and the test expects Load to clear both.
    m_bench.preview.PreviewPath1 = "/dl/active.ttf";
    m_bench.preview.PreviewPath2 = "/dl/previewed.ttf";

    Operations().Load(ListTab::Browse);
    // The active record and the one with an empty path never reach the platform, so only one load
    // call is made.
    EXPECT_EQ(m_platform.loadCalls(), std::vector<std::string>{"/dl/previewed.ttf"});
    EXPECT_TRUE(active->IsActive && previewed->IsActive);
    EXPECT_FALSE(previewed->LoadPending);
    EXPECT_FALSE(nameless->IsActive);
    EXPECT_TRUE(m_bench.preview.PreviewPath1.empty());
    EXPECT_TRUE(m_bench.preview.PreviewPath2.empty());
    // The already-active font is still listed as active by name alongside the newly loaded one.
    EXPECT_TRUE(m_bench.catalogue.ActiveFontNames.Contains("Active"));
    EXPECT_TRUE(m_bench.catalogue.ActiveFontNames.Contains("Previewed"));
    ASSERT_EQ(m_bench.ui.asked.size(), 1u);
    // The pathless record is reported by its name and skipped, while the rest of the selection is
    // still processed.
    EXPECT_EQ(m_bench.ui.asked[0].text, "Nameless : No Font File information Found : Cannot Execute Action");
    // A single broadcast, a single focus call on the tab and a single button update for the whole
    // batch, not one per font.
    EXPECT_EQ(m_platform.broadcastCount(), 1);
    EXPECT_EQ(m_bench.host.focusCalls[ListTab::Browse], 1);
    EXPECT_EQ(m_bench.host.buttons.size(), 1u);
}

// Four active rows: three are in the platform's table, one is only marked WasActive, and one of
// the tabled ones is set to fail.
TEST_F(ListOperations, UnloadOnTheBrowseTabTakesTheFontsOutForOtherProgramsAtOnce)
{
    TGvFont* previewed = Add(ListTab::Browse, "Previewed", "/dl/previewed.ttf");
    TGvFont* other = Add(ListTab::Browse, "Other", "/dl/other.ttf");
    TGvFont* sameName = Add(ListTab::Browse, "Same Name", "/dl/same-name.ttf");
    TGvFont* stuck = Add(ListTab::Browse, "Stuck", "/dl/stuck.ttf");
    for (TGvFont* record : {previewed, other, sameName, stuck}) {
        record->IsActive = true;
        m_bench.catalogue.ActiveFontNames.Add(record->FontName);
    }
    // Loaded by the user from this list, the previewed one included; the
    // third only shares its name with a font that was loaded already.
    for (TGvFont* record : {previewed, other, stuck})
        m_platform.PutInTable(record->FontPath);
    // This record is not in the table; its unload is still attempted, yet it must not be reported
    // as a failure.
    sameName->WasActive = true;
    m_platform.FailUnload("/dl/stuck.ttf");
    // Only the second preview slot names a font of the selection, so only PreviewUnload2 is
    // expected to be set.
    m_bench.preview.PreviewPath2 = "/dl/previewed.ttf";

    Operations().Unload(ListTab::Browse);
    // Every selected row is tried in row order, whatever its table state.
    EXPECT_EQ(m_platform.unloadCalls(),
              (std::vector<std::string>{"/dl/previewed.ttf", "/dl/other.ttf", "/dl/same-name.ttf", "/dl/stuck.ttf"}));
    // Only the failing path stays in the table.
    EXPECT_EQ(m_platform.table(), std::set<std::string>{"/dl/stuck.ttf"});
    EXPECT_FALSE(previewed->IsActive || previewed->WasActive || other->IsActive || sameName->IsActive);
    EXPECT_TRUE(stuck->IsActive) << "a failed unload changes no marks";
    EXPECT_TRUE(m_bench.preview.PreviewUnload2) << "this program's drawing load goes when the preview moves on";
    EXPECT_FALSE(m_bench.preview.PreviewUnload1);
    EXPECT_TRUE(m_bench.catalogue.ActiveFontNames.Contains("Stuck"));
    EXPECT_FALSE(m_bench.catalogue.ActiveFontNames.Contains("Previewed"));
    // With Same Name not in the table, the report lists only Stuck, followed by the platform's
    // error text.
    ASSERT_EQ(m_bench.ui.asked.size(), 1u) << "only the real failure is reported";
    EXPECT_EQ(m_bench.ui.asked[0].text, "These fonts could not be unloaded:\n\nStuck (/dl/stuck.ttf)\n"
                                        "injected unload failure of /dl/stuck.ttf");
}

// On the Installed tab a successful unload takes the row out of the view, while a failed one
// leaves the row and its marks alone.
TEST_F(ListOperations, UnloadOnTheInstalledTabDropsTheEntryOnlyWhenTheFontWentOut)
{
    TGvFont* loaded = Add(ListTab::Installed, "Loaded", "/fake/fonts/loaded.ttf");
    TGvFont* stuck = Add(ListTab::Installed, "Stuck", "/fake/fonts/stuck.ttf");
    for (TGvFont* record : {loaded, stuck}) {
        record->IsActive = true;
        m_platform.PutInTable(record->FontPath);
    }
    m_platform.FailUnload("/fake/fonts/stuck.ttf");

    Operations().Unload(ListTab::Installed);
    // Only the view changes; the catalogue keeps both records, as the size check below shows.
    EXPECT_EQ(m_bench.host.vectorList(ListTab::Installed).rows, std::vector<TGvFont*>{stuck});
    EXPECT_FALSE(loaded->IsActive);
    EXPECT_TRUE(stuck->IsActive);
    EXPECT_EQ(m_bench.catalogue.InstalledFontList.size(), 2u) << "the records stay";
    EXPECT_EQ(m_platform.broadcastCount(), 1);
    ASSERT_EQ(m_bench.ui.asked.size(), 1u);
    EXPECT_EQ(m_bench.ui.asked[0].text, "These fonts could not be unloaded:\n\nStuck (/fake/fonts/stuck.ttf)\n"
                                        "injected unload failure of /fake/fonts/stuck.ttf");
}

// Load tries the rows in order and carries on after a failure. The failed font keeps LoadPending,
// is not marked active or named as active, and is reported in a warning.
TEST_F(ListOperations, LoadSaysWhichFontsFailedAndWhyAndMarksOnlyTheLoadedOnes)
{
    TGvFont* good = Add(ListTab::Browse, "Good", "/dl/good.ttf");
    TGvFont* bad = Add(ListTab::Browse, "Bad", "/dl/bad.ttf");
    bad->LoadPending = true;
    m_platform.FailLoad("/dl/bad.ttf");

    Operations().Load(ListTab::Browse);
    EXPECT_EQ(m_platform.loadCalls(), (std::vector<std::string>{"/dl/good.ttf", "/dl/bad.ttf"}));
    EXPECT_TRUE(good->IsActive);
    EXPECT_FALSE(bad->IsActive);
    EXPECT_TRUE(bad->LoadPending);
    EXPECT_FALSE(m_bench.catalogue.ActiveFontNames.Contains("Bad"));
    ASSERT_EQ(m_bench.ui.asked.size(), 1u);
    EXPECT_EQ(m_bench.ui.asked[0].text,
              "These fonts could not be loaded:\n\nBad (/dl/bad.ttf)\ninjected load failure of /dl/bad.ttf");
    EXPECT_EQ(m_bench.ui.asked[0].icon, MessageIcon::Warning);
}

// Each case runs on its own folder, platform and bench so deleted files and counters do not carry
// over. The answers are used in order: Yes deletes, No skips, Cancel stops without further
// questions, and All deletes this font and the rest unasked. Traced for AllStopsAsking: No keeps
// a, All deletes b and then c, giving 2 questions and 2 deletions.
TEST_F(ListOperations, DeleteAsksAndDeletesOnDisk)
{
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        // Indexed like the files a, b, c.
        std::vector<bool> deleted; // per font
        int questions;
    };
    const std::vector<Case> cases = {
        {"YesToEach", {Answer::Yes, Answer::Yes, Answer::Yes}, {true, true, true}, 3},
        {"NoSkips", {Answer::No, Answer::Yes, Answer::No}, {false, true, false}, 3},
        {"CancelKeepsTheRest", {Answer::Yes, Answer::Cancel}, {true, false, false}, 2},
        {"AllStopsAsking", {Answer::No, Answer::All}, {false, true, true}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        FakePlatform platform;
        OperationBench bench;
        // Raw pointers to records owned by BrowseRecords, in file order.
        std::vector<TGvFont*> records;
        for (const char* name : {"a", "b", "c"}) {
            auto record = std::make_unique<TGvFont>();
            record->FontName = name;
            record->FontPath = folder.file(std::string(name) + ".ttf");
            ASSERT_TRUE(WriteFile(record->FontPath, name));
            records.push_back(record.get());
            bench.catalogue.BrowseRecords.push_back(std::move(record));
        }
        // A fourth row that is not selected and has no path. It shows that Delete touches only the
        // selection and receives the focus when it follows a deleted entry.
        auto unselected = std::make_unique<TGvFont>();
        unselected->FontName = "kept";
        bench.host.vectorList(ListTab::Browse).Show(records);
        bench.host.vectorList(ListTab::Browse).rows.push_back(unselected.get());
        // Counts all four rows. Each deleted file lowers it by one, so with two deletions it ends
        // at 2.
        bench.catalogue.BrowseFileCount = 4;
        // Answers are handed out one per question; a case asking more questions than it lists
        // would run out.
        bench.ui.answers.assign(c.answers.begin(), c.answers.end());

        const std::size_t deleted = FontOperations(bench.Context(platform)).Delete(ListTab::Browse);
        EXPECT_EQ(static_cast<int>(bench.ui.asked.size()), c.questions);
        std::size_t expected = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string path = folder.file(std::string(1, static_cast<char>('a' + i)) + ".ttf");
            EXPECT_EQ(fs::exists(path), !c.deleted[i]) << path;
            expected += c.deleted[i] ? 1 : 0;
        }
        EXPECT_EQ(deleted, expected);
        EXPECT_EQ(bench.catalogue.BrowseFileCount, 4 - expected);
        EXPECT_EQ(bench.catalogue.BrowseRecords.size(), 3 - expected);
        // The unselected row always remains, so the row count is 4 minus the deletions.
        EXPECT_EQ(bench.host.vectorList(ListTab::Browse).rows.size(), 4 - expected);
        EXPECT_EQ(bench.host.statusBarUpdates, 1);
        // Deleting unloads each file first, and each unload is broadcast on its own.
        EXPECT_EQ(platform.broadcastCount(), static_cast<int>(platform.unloadCalls().size()))
            << "one broadcast per file";
        // The unselected entry after a deleted one takes the focus, else the
        // first entry.
        const VectorList& list = bench.host.vectorList(ListTab::Browse);
        // In CancelKeepsTheRest only a goes, leaving rows b, c, kept, so the focus falls on b, the
        // first row.
        EXPECT_EQ(list.focused, c.deleted[2] ? unselected.get() : list.rows.front());
    }
}

// A Type 1 font has a separate metrics file. Deleting it asks one question that lists both paths
// and removes both files. The record is then released by the host and the collection count drops
// from 1 to 0.
TEST_F(ListOperations, DeletingAType1FontAsksOnceForBothFilesAndRemovesBoth)
{
    TempDir folder;
    TGvFont* font = Add(ListTab::Collections, "Type One", folder.file("one.pfb"));
    font->FontType = FontTypeType1;
    font->MetricsPath = folder.file("PFM/one.pfm");
    ASSERT_TRUE(WriteFile(font->FontPath, "pfb"));
    ASSERT_TRUE(WriteFile(font->MetricsPath, "pfm"));
    m_bench.catalogue.CollectionFileCount = 1;

    EXPECT_EQ(Operations().Delete(ListTab::Collections), 1u);
    ASSERT_EQ(m_bench.ui.asked.size(), 1u);
    EXPECT_EQ(m_bench.ui.asked[0].text, "Are you sure you want to delete the following font files ?\n"
                                            + font->FontPath + "\n" + font->MetricsPath);
    EXPECT_FALSE(fs::exists(folder.file("one.pfb")));
    EXPECT_FALSE(fs::exists(folder.file("PFM/one.pfm")));
    EXPECT_EQ(m_bench.host.released, std::vector<TGvFont*>{font});
    EXPECT_EQ(m_bench.catalogue.CollectionFileCount, 0u);
}

// The existence check is forced to true so Delete goes ahead to the platform's delete call despite
// the path not existing.
TEST_F(ListOperations, AFailedDeleteIsSilentAndTheInstalledTabDeletesNothing)
{
    Add(ListTab::Browse, "Gone", "/nonexistent/gone.ttf");
    Add(ListTab::Installed, "Installed", "/fake/fonts/installed.ttf");
    FontOperations operations = Operations();
    operations.SetFileExists([](const std::string&) { return true; });

    // The Installed tab deletes nothing and asks no question, even with a selected row.
    EXPECT_EQ(operations.Delete(ListTab::Installed), 0u);
    EXPECT_TRUE(m_bench.ui.asked.empty());
    // The question is still asked and answered; a failing forced delete is then reported to no
    // one, and the row stays.
    m_platform.FailFileOp(FileOp::ForceDelete, "/nonexistent/gone.ttf");
    EXPECT_EQ(operations.Delete(ListTab::Browse), 0u);
    EXPECT_EQ(m_bench.ui.asked.size(), 1u) << "only the question";
    EXPECT_EQ(m_bench.host.vectorList(ListTab::Browse).rows.size(), 1u);
}

// One record per case is checked through both the selection buttons and the context-menu buttons,
// which must agree. An empty expected set means all five buttons are off: a missing active file, a
// raster font, or an unreadable inactive file.
TEST(ButtonRules, OneSelectedEntryFollowsItsMarksAndFile)
{
    struct Case {
        const char* name;
        ListTab tab;
        bool exists;
        bool installed;
        bool active;
        std::int16_t type;
        ButtonStates expected; // install, uninstall, load, unload, delete
        // The last field defaults to true, so only the unreadable cases set it.
        bool readable = true;  // the reader found a font (the record has a name)
    };
    const std::vector<Case> cases = {
        {"BrowsedInactive", ListTab::Browse, true, false, false, FontTypeTrueType, {true, false, true, false, true}},
        {"BrowsedActive", ListTab::Browse, true, false, true, FontTypeOpenType, {true, false, false, true, true}},
        {"Installed", ListTab::Installed, true, true, true, FontTypeTrueType, {false, true, false, true, false}},
        {"InstalledInCollection", ListTab::Collections, true, true, true, FontTypeType1,
         {false, true, false, true, true}},
        {"MissingFileOnlyLoads", ListTab::Browse, false, true, false, FontTypeTrueType,
         {false, false, true, false, false}},
        {"MissingActiveFile", ListTab::Collections, false, false, true, FontTypeTrueType, {}},
        {"RasterFont", ListTab::Browse, true, false, false, FontTypeRaster, {}},
        {"UnreadableFile", ListTab::Browse, true, false, false, FontTypeTrueType, {}, false},
        {"UnreadableLoadedFile", ListTab::Collections, true, false, true, FontTypeTrueType,
         {false, false, false, true, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGvFont record;
        // An empty name is how an unreadable file is represented.
        record.FontName = c.readable ? "X" : "";
        record.FontPath = "/x.ttf";
        record.IsInstalled = c.installed;
        record.IsActive = c.active;
        record.FontType = c.type;
        // Captured by reference, the lambda ignores the path and answers from the current case.
        const FileExists exists = [&](const std::string&) { return c.exists; };
        EXPECT_EQ(ButtonsForSelection(c.tab, {&record}, exists), c.expected);
        const PopupStates popup = PopupForEntry(c.tab, &record, exists);
        EXPECT_EQ(popup.buttons, c.expected);
        // Remove-from-collection is offered only on the Collections tab.
        EXPECT_EQ(popup.removeFromCollection, c.tab == ListTab::Collections);
        // These three items are on for every non-null entry, whatever its marks.
        EXPECT_TRUE(popup.addToCollection && popup.properties && popup.exploreFolder);
    }
    TGvFont raster;
    raster.FontType = FontTypeRaster;
    const ButtonStates all{true, true, true, true, true};
    // With two or more entries the rules are not applied per record, so even two raster entries on
    // the Installed tab get all five buttons.
    EXPECT_EQ(ButtonsForSelection(ListTab::Installed, {&raster, &raster}), all) << "two entries: all five";
    EXPECT_EQ(ButtonsForSelection(ListTab::Browse, {}), ButtonStates{});
    // No entry gives a default popup with everything off.
    EXPECT_EQ(PopupForEntry(ListTab::Collections, nullptr), PopupStates{});
}

// Only Second starts selected and focused, so InvertSelection leaves just First and SelectAll
// picks both.
TEST_F(ListOperations, SelectionCommandsPropertiesAndExplore)
{
    TGvFont* first = Add(ListTab::Browse, "First", "/fonts/a/first.ttf", false);
    TGvFont* second = Add(ListTab::Browse, "Second", "/fonts/b/second.ttf", true);
    VectorList& list = m_bench.host.vectorList(ListTab::Browse);
    list.focused = second;
    FontOperations operations = Operations();

    operations.InvertSelection(ListTab::Browse);
    EXPECT_EQ(list.selectedEntries(), std::vector<TGvFont*>{first});
    operations.SelectAll(ListTab::Browse);
    EXPECT_EQ(list.selectedEntries(), (std::vector<TGvFont*>{first, second}));
    // Changing the selection asks the preview to react and moves the focus once per command,
    // giving two focus calls here.
    EXPECT_TRUE(m_bench.preview.ReactToSelection);
    EXPECT_EQ(m_bench.host.focusCalls[ListTab::Browse], 2);

    // With desktop answers on, Properties and ExploreFolder go to the platform for Second, the
    // focused entry. Explore opens its parent folder.
    m_platform.SetDesktopAnswers(true);
    operations.Properties(ListTab::Browse);
    operations.ExploreFolder(ListTab::Browse);
    EXPECT_EQ(m_platform.propertiesShown(), std::vector<std::string>{"/fonts/b/second.ttf"});
    EXPECT_EQ(m_platform.openedFolders(), std::vector<std::string>{"/fonts/b"});
    EXPECT_TRUE(m_bench.ui.asked.empty());
    EXPECT_TRUE(m_bench.ui.propertiesShown.empty());

    // With desktop answers off, Properties falls back to the host's own dialog. ExploreFolder
    // gives a warning instead of opening the folder.
    m_platform.SetDesktopAnswers(false);
    operations.Properties(ListTab::Browse);
    operations.ExploreFolder(ListTab::Browse);
    EXPECT_EQ(m_bench.ui.propertiesShown, std::vector<std::string>{"/fonts/b/second.ttf"});
    ASSERT_EQ(m_bench.ui.asked.size(), 1u);
    EXPECT_EQ(m_bench.ui.asked[0].text, "The following link is invalid :\n");
    EXPECT_EQ(m_bench.ui.asked[0].icon, MessageIcon::Warning);
}

// Moving takes the selected rows to the folder the host asks for. A row survives only if the
// browsed folder still covers the new place. Any other entry with the same path, such as a
// collection row, is repointed.
TEST_F(ListOperations, MovedRowsFollowTheirFiles)
{
    TempDir root;
    const std::string in = root.path() + "/in";
    const std::string out = root.path() + "/out";
    fs::create_directories(in + "/sub");
    fs::create_directories(out);
    m_bench.host.browsedFolder = in;
    std::vector<TGvFont*> browsed;
    for (const char* name : {"a", "b", "c", "d"}) {
        const std::string path = in + "/" + name + ".ttf";
        ASSERT_TRUE(WriteFile(path, name));
        auto record = std::make_unique<TGvFont>();
        record->FontName = name;
        record->FontPath = path;
        browsed.push_back(record.get());
        m_bench.catalogue.BrowseRecords.push_back(std::move(record));
    }
    m_bench.catalogue.BrowseFileCount = browsed.size();
    VectorList& list = m_bench.host.vectorList(ListTab::Browse);
    // Shown without selecting; the selection is set on the next line.
    list.Show(browsed, false);
    list.selected = {browsed[0], browsed[1]};
    // The same file in a collection: its entry follows too.
    TGvFont* collected = Add(ListTab::Collections, "a", in + "/a.ttf", false);
    m_bench.ui.folder = out;
    FontOperations operations = Operations();

    operations.MoveFonts(ListTab::Browse);
    EXPECT_TRUE(fs::exists(out + "/a.ttf") && fs::exists(out + "/b.ttf"));
    // Moved out of the browsed folder: gone from the list and its owner, and
    // the entry after them takes the focus.
    EXPECT_EQ(list.rows, (std::vector<TGvFont*>{browsed[2], browsed[3]}));
    EXPECT_EQ(m_bench.catalogue.BrowseRecords.size(), 2u);
    EXPECT_EQ(m_bench.catalogue.BrowseFileCount, 2u);
    EXPECT_EQ(collected->FontPath, out + "/a.ttf");
    EXPECT_EQ(list.focused, browsed[2]);
    EXPECT_EQ(list.selectedEntries(), std::vector<TGvFont*>{browsed[2]});

    // Into a folder the list covers (it holds the subfolders): the row stays
    // and names the new place; a file that failed to move keeps its path.
    m_bench.host.browsedSubfolders = true;
    list.selected = {browsed[2], browsed[3]};
    // c fails to move and keeps its old path, while d moves.
    m_platform.FailFileOp(FileOp::Move, in + "/c.ttf", "no space");
    m_bench.ui.folder = in + "/sub";
    // The preview is showing d, so its window title must follow d's move.
    m_bench.preview.CurrentFont.FontName = "d";
    m_bench.preview.CurrentFont.FontPath = in + "/d.ttf";
    operations.MoveFonts(ListTab::Browse);
    EXPECT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(browsed[2]->FontPath, in + "/c.ttf");
    EXPECT_EQ(browsed[3]->FontPath, in + "/sub/d.ttf");
    // The title names the moved file's new path.
    EXPECT_EQ(m_bench.preview.windowTitle(), "Glyvant 6.3 : d (" + in + "/sub/d.ttf)");
}

} // namespace
} // namespace glyvant::test
