/*
 * Tests FontRenamer, which turns font records into rows of current and proposed file names, then
 * renames, undoes and sorts them. The pure helpers GetNewfilename, NumberedName and FillCount are
 * checked first. The RenamerOnDisk fixture then writes real files in a temporary folder and drives
 * the renamer through FakePlatform wrapped in SequencePlatform. These record file moves,
 * font-table and drawing calls, broadcasts and fonts key values. Each test follows Fill,
 * optionally SetOptions and Refresh, then Rename and Undo, checking rows, statuses, record paths
 * and the event log.
 */
#include "tools/FontRenamer.h"

#include "tools/RenamerTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace glyvant::test {
namespace {

using Column = RenameColumn;

// --- proposed names --------------------------------------------------------

struct NameCase {
    std::string fontName;
    std::string oldName;
    RenameOptions options;
    std::string expected;
};

TEST(FontRenamerNames, ProposedNameFollowsFontNameAndOptions)
{
    // RenameOptions fields in order: remove spaces, spaces to underscores, upper case. With the
    // first two both on, removal wins: "both" gives "ArialBold.ttf".
    const RenameOptions none;
    const RenameOptions noSpaces{true, false, false};
    const RenameOptions underscore{false, true, false};
    const RenameOptions upperUnderscore{false, true, true};
    const RenameOptions upper{false, false, true};
    const RenameOptions both{true, true, false};
    // The proposed name is the font name with :, ?, " and / removed, then the options applied,
    // plus the old name's last extension in its own case. Upper case also raises the extension.
    const std::vector<NameCase> cases = {
        {"Arial Bold", "arialbd.ttf", none, "Arial Bold.ttf"},
        {"Arial Bold", "arialbd.ttf", noSpaces, "ArialBold.ttf"},
        {"Arial Bold", "arialbd.ttf", underscore, "Arial_Bold.ttf"},
        {"Arial Bold", "arialbd.ttf", upperUnderscore, "ARIAL_BOLD.TTF"},
        {"Arial Bold", "arialbd.ttf", both, "ArialBold.ttf"},
        // The four removed characters, and the extension as the old name writes it.
        {"Font: What? \"Q\" A/B", "x.TTF", none, "Font What Q AB.TTF"},
        {"Name", "a.b.Otf", none, "Name.Otf"},
        {"Name", "noextension", none, "Name"},
        // Characters only Windows refuses are allowed in Linux names and stay.
        {"A*B<C>|D\\E", "x.ttf", none, "A*B<C>|D\\E.ttf"},
        // A NUL would cut the name the system sees.
        {std::string("Ab\0c", 4), "x.ttf", none, "Abc.ttf"},
        // Only a-z change case.
        {"Café ß", "x.ttf", upper, "CAFé ß.TTF"},
        {"???", "x.ttf", none, ".ttf"},
        // An empty font name keeps the old name, changed only by the options.
        {"", "my old font.ttf", none, "my old font.ttf"},
        {"", "my old font.ttf", noSpaces, "myoldfont.ttf"},
        {"", "my old font.ttf", upperUnderscore, "MY_OLD_FONT.TTF"},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(GetNewfilename(c.fontName, c.oldName, c.options), c.expected) << c.fontName << " / " << c.oldName;
}

TEST(FontRenamerNames, NumberedNamesAndCounts)
{
    // NumberedName puts "(n)" before the last extension, or at the end when there is none.
    // FillCount replaces each X with the count.
    EXPECT_EQ(NumberedName("Arial Bold.ttf", 1), "Arial Bold(1).ttf");
    EXPECT_EQ(NumberedName("Arial Bold.ttf", 12), "Arial Bold(12).ttf");
    EXPECT_EQ(NumberedName("Name", 2), "Name(2)");
    EXPECT_EQ(FillCount(" X Filenames successfully renamed.", 7), " 7 Filenames successfully renamed.");
    EXPECT_EQ(FillCount("X of X", 3), "3 of 3");
}

// --- a folder of font files ----------------------------------------------

class RenamerOnDisk : public testing::Test {
protected:
    TempDir dir;
    FakePlatform fake;
    // SequencePlatform wraps fake. The tests check the fake's table and drawn sets after going
    // through it, and check call order in the wrapper's events list.
    SequencePlatform platform{fake};
    // The renamer gets raw pointers to these records through Pointers. The tests read FontPath and
    // MetricsPath back from them, so Rename and Undo are expected to write to the records.
    std::vector<std::unique_ptr<TGvFont>> records;

    std::string Path(const std::string& name) const { return dir.file(name); }

    // Writes a file whose contents carry its own name, so a later read shows which original file
    // ended up under a new name. Then adds a record pointing at it, passing the type and
    // loadPending to MakeRecord.
    TGvFont* AddFile(const std::string& name, const std::string& fontName,
                     std::int16_t type = FontTypeTrueType, bool loadPending = true)
    {
        EXPECT_TRUE(WriteFile(Path(name), "contents of " + name));
        records.push_back(MakeRecord(fontName, Path(name), type, loadPending));
        return records.back().get();
    }

    std::vector<std::string> Statuses(const FontRenamer& renamer) const
    {
        std::vector<std::string> statuses;
        for (const RenameRow& row : renamer.rows())
            statuses.push_back(row.status);
        return statuses;
    }
};

TEST_F(RenamerOnDisk, FillMakesOneRowPerFileAndPairsType1Files)
{
    namespace fs = std::filesystem;
    AddFile("arialbd.ttf", "Arial Bold");
    AddFile("x.otf", "Serif Italic", FontTypeOpenType);
    // Each Type 1 outline file gets a metrics row after it: the .pfm beside the .pfb if there is
    // one, else one in a PFM subfolder.
    AddFile("bk.pfb", "Book", FontTypeType1);
    WriteFile(Path("bk.pfm"), "metrics");
    fs::create_directories(Path("PFM"));
    AddFile("sub.pfb", "Sub Font", FontTypeType1);
    WriteFile(Path("PFM/sub.pfm"), "metrics");
    AddFile("lone.pfb", "Lone", FontTypeType1);
    AddFile("old.fon", "Raster", FontTypeRaster);
    // Neither this pathless record nor the raster font above appears among the expected rows, so
    // seven records give eight rows.
    records.push_back(MakeRecord("No File", "", FontTypeTrueType));

    FontRenamer renamer(platform);
    int served = 0;
    ProgressFunctions<> filling;
    // Each progress call reports the number of rows made so far, one more each time.
    filling.advanced = [&](std::size_t rows, std::size_t) { EXPECT_EQ(rows, static_cast<std::size_t>(++served)); };
    renamer.Fill(Pointers(records), filling);

    struct Expected {
        std::string fontName, fileName, folder, newFileName, status;
        bool metrics;
    };
    const std::string folder = dir.path() + "/";
    const std::vector<Expected> expected = {
        {"Arial Bold", "arialbd.ttf", folder, "Arial Bold.ttf", "<>", false},
        {"Serif Italic", "x.otf", folder, "Serif Italic.otf", "<>", false},
        {"Book", "bk.pfb", folder, "Book.pfb", "<>", false},
        {"Book", "bk.pfm", folder, "Book.pfm", "<>", true},
        {"Sub Font", "sub.pfb", folder, "Sub Font.pfb", "<>", false},
        {"Sub Font", "sub.pfm", folder + "PFM/", "Sub Font.pfm", "<>", true},
        {"Lone", "lone.pfb", folder, "Lone.pfb", "<>", false},
        // No metrics file anywhere: the row names the one in PFM/ anyway.
        {"Lone", "lone.pfm", folder + "PFM/", "Lone.pfm", "<>", true},
    };
    ASSERT_EQ(renamer.rows().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const RenameRow& row = renamer.rows()[i];
        EXPECT_EQ(row.fontName, expected[i].fontName) << i;
        EXPECT_EQ(row.fileName, expected[i].fileName) << i;
        EXPECT_EQ(row.folder, expected[i].folder) << i;
        EXPECT_EQ(row.newFileName, expected[i].newFileName) << i;
        EXPECT_EQ(row.status, expected[i].status) << i;
        EXPECT_EQ(row.isMetricsRow, expected[i].metrics) << i;
        // After Fill, each row's id is its position in the table.
        EXPECT_EQ(row.id, i);
    }
    EXPECT_EQ(served, 8);

    // Refresh recomputes the proposed names under the new options, and upper case changes the
    // extension too.
    renamer.SetOptions({false, false, true});
    renamer.Refresh();
    EXPECT_EQ(renamer.rows()[0].newFileName, "ARIAL BOLD.TTF");
    AddFile("Same.ttf", "Same");
    renamer.SetOptions({});
    // Fill builds the rows anew from all records. A file already named after its font gets "="
    // instead of "<>".
    renamer.Fill(Pointers(records));
    EXPECT_EQ(renamer.rows().back().status, "=");
}

TEST_F(RenamerOnDisk, RenamesAfterFontNamesAndUpdatesRecords)
{
    TGvFont* arial = AddFile("arialbd.ttf", "Arial Bold");
    TGvFont* same = AddFile("Same.ttf", "Same");
    TGvFont* type1 = AddFile("bk.pfb", "Book", FontTypeType1);
    WriteFile(Path("bk.pfm"), "metrics of bk");
    // The metrics path is set on the record. The rename moves it to Book.pfm and writes the new
    // path back to MetricsPath.
    type1->MetricsPath = Path("bk.pfm");

    FontRenamer renamer(platform);
    renamer.Fill(Pointers(records));
    std::vector<std::size_t> progress;
    ProgressFunctions<> renaming;
    renaming.advanced = [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, 4u);
        progress.push_back(done);
    };
    // Four rows are renamed: three files plus the metrics file, with progress reported 1 to 4 of
    // 4. Same.ttf already has its wanted name, so its row is "ok" but it is not moved. That leaves
    // three entries in lastRenames, with the metrics move last.
    const std::string message = renamer.Rename(renaming);

    EXPECT_EQ(message, " 4 Filenames successfully renamed.");
    EXPECT_EQ(progress, (std::vector<std::size_t>{1, 2, 3, 4}));
    EXPECT_EQ(Statuses(renamer), (std::vector<std::string>{"ok", "ok", "ok", "ok"}));
    EXPECT_EQ(ReadFileBytes(Path("Arial Bold.ttf")), "contents of arialbd.ttf");
    EXPECT_FALSE(Exists(Path("arialbd.ttf")));
    EXPECT_EQ(ReadFileBytes(Path("Same.ttf")), "contents of Same.ttf");
    EXPECT_EQ(ReadFileBytes(Path("Book.pfm")), "metrics of bk");
    EXPECT_EQ(arial->FontPath, Path("Arial Bold.ttf"));
    EXPECT_EQ(same->FontPath, Path("Same.ttf"));
    // The outline file's path stays in FontPath, the metrics in MetricsPath.
    EXPECT_EQ(type1->FontPath, Path("Book.pfb"));
    EXPECT_EQ(type1->MetricsPath, Path("Book.pfm"));
    // The file name column keeps the names the files had.
    EXPECT_EQ(renamer.rows()[0].fileName, "arialbd.ttf");
    EXPECT_TRUE(renamer.undoEnabled());
    // Unchanged files are not moved at all, and nothing is ever replaced.
    for (const FakePlatform::FileCall& call : fake.fileCalls()) {
        EXPECT_NE(call.source, call.target);
        EXPECT_FALSE(call.overwrite);
    }
    ASSERT_EQ(renamer.lastRenames().size(), 3u);
    EXPECT_EQ(renamer.lastRenames()[2].oldPath, Path("bk.pfm"));
    EXPECT_EQ(renamer.lastRenames()[2].newPath, Path("Book.pfm"));
}

struct CollisionCase {
    std::string name;
    std::vector<std::string> taken; // existing files that the font's name collides with
    std::string expectedName;
};

TEST_F(RenamerOnDisk, TakenNamesGetNumbersAndStayUntouched)
{
    // A taken name gets the lowest free number from 1 up, filling gaps. The existing files keep
    // their contents, and the status becomes "ok(dup)".
    const std::vector<CollisionCase> cases = {
        {"free", {}, "Arial Bold.ttf"},
        {"taken", {"Arial Bold.ttf"}, "Arial Bold(1).ttf"},
        {"taken twice", {"Arial Bold.ttf", "Arial Bold(1).ttf"}, "Arial Bold(2).ttf"},
        {"gap", {"Arial Bold.ttf", "Arial Bold(2).ttf"}, "Arial Bold(1).ttf"},
    };
    for (const CollisionCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        FakePlatform localFake;
        const std::string old = folder.file("arialbd.ttf");
        WriteFile(old, "new font");
        for (const std::string& name : c.taken)
            WriteFile(folder.file(name), "existing " + name);
        auto record = MakeRecord("Arial Bold", old, FontTypeTrueType);
        // This renamer uses the bare fake with no event wrapper, and Rename is called without
        // progress callbacks.
        FontRenamer renamer(localFake);
        renamer.Fill({record.get()});
        renamer.Rename();

        const RenameRow& row = renamer.rows()[0];
        EXPECT_EQ(row.status, c.taken.empty() ? "ok" : "ok(dup)");
        EXPECT_EQ(row.newFileName, c.expectedName);
        EXPECT_EQ(record->FontPath, folder.file(c.expectedName));
        EXPECT_EQ(ReadFileBytes(folder.file(c.expectedName)), "new font");
        for (const std::string& name : c.taken)
            EXPECT_EQ(ReadFileBytes(folder.file(name)), "existing " + name);
        EXPECT_EQ(renamer.message(), " 1 Filenames successfully renamed.");
    }
}

TEST_F(RenamerOnDisk, FailedRowsShowErrorAndTheRunGoesOn)
{
    AddFile("first.ttf", "First");
    TGvFont* missing = AddFile("gone.ttf", "Gone");
    // The file is removed after its record is made, so the move fails with the system's
    // no-such-file text.
    std::filesystem::remove(missing->FontPath);
    TGvFont* refused = AddFile("refused.ttf", "Refused");
    fake.FailFileOp(FakePlatform::FileOp::Move, refused->FontPath);
    // The wanted name is taken and every numbered name is refused too.
    TGvFont* crowded = AddFile("crowded.ttf", "Crowd");
    WriteFile(Path("Crowd.ttf"), "someone else");
    fake.FailFileOp(FakePlatform::FileOp::Move, crowded->FontPath);
    AddFile("last.ttf", "Last");

    FontRenamer renamer(platform);
    renamer.Fill(Pointers(records));
    renamer.Rename();

    EXPECT_EQ(Statuses(renamer), (std::vector<std::string>{"ok", "error", "error", "error", "ok"}));
    // Each failed row keeps why; the others have no reason.
    std::vector<std::string> reasons;
    for (const RenameRow& row : renamer.rows())
        reasons.push_back(row.reason);
    const std::string noFile = "Cannot rename \"" + Path("gone.ttf") + "\": No such file or directory";
    EXPECT_EQ(reasons, (std::vector<std::string>{"", noFile, "injected failure", "injected failure", ""}));
    // Only the row that ran out of numbers counts as an error in the message.
    EXPECT_EQ(renamer.message(), " 2 Filenames successfully renamed.  (1 Errors)");
    // lastFailures counts all three error rows, although the message counts one. The crowded row
    // keeps its wanted name, its file stays where it was, and no numbered file is left behind.
    EXPECT_EQ(renamer.lastFailures(), 3);
    EXPECT_EQ(renamer.rows()[3].newFileName, "Crowd.ttf");
    EXPECT_EQ(crowded->FontPath, Path("crowded.ttf"));
    EXPECT_EQ(ReadFileBytes(Path("crowded.ttf")), "contents of crowded.ttf");
    EXPECT_EQ(ReadFileBytes(Path("Crowd.ttf")), "someone else");
    EXPECT_FALSE(Exists(Path("Crowd(1).ttf")));
    // The missing file is not retried under numbered names.
    for (const FakePlatform::FileCall& call : fake.fileCalls())
        EXPECT_NE(call.target, Path("Gone(1).ttf"));
}

TEST_F(RenamerOnDisk, LoadedFontsLeaveTheTableAroundTheirRename)
{
    TGvFont* loaded = AddFile("loaded.ttf", "Loaded", FontTypeTrueType, false);
    AddFile("pending.ttf", "Pending", FontTypeTrueType, true);
    TGvFont* type1 = AddFile("t1.pfb", "Tee", FontTypeType1, false);
    WriteFile(Path("t1.pfm"), "m");
    TGvFont* refused = AddFile("refused.ttf", "Refused", FontTypeTrueType, false);
    fake.FailFileOp(FakePlatform::FileOp::Move, refused->FontPath);
    // Loaded by the user; the others were only drawn by this program.
    loaded->IsActive = true;
    fake.PutInTable(loaded->FontPath);
    for (const TGvFont* drawn : {type1, refused})
        fake.LoadForDrawing(drawn->FontPath);

    FontRenamer renamer(platform);
    renamer.Fill(Pointers(records));
    renamer.Rename();

    // A font in the table is unloaded, moved and loaded again under its new name. A pending font
    // is only moved. A drawn font is undrawn, moved and drawn again. After a failed move, the font
    // is drawn again at its old path. One broadcast ends the run.
    const std::vector<std::string> expected = {
        "unload " + Path("loaded.ttf"),
        "move " + Path("loaded.ttf") + " -> " + Path("Loaded.ttf"),
        "load " + Path("Loaded.ttf"),
        "move " + Path("pending.ttf") + " -> " + Path("Pending.ttf"),
        "undraw " + Path("t1.pfb"),
        "move " + Path("t1.pfb") + " -> " + Path("Tee.pfb"),
        "draw " + Path("Tee.pfb"),
        // The metrics file is never in the font table.
        "move " + Path("t1.pfm") + " -> " + Path("Tee.pfm"),
        "undraw " + Path("refused.ttf"),
        "move " + Path("refused.ttf") + " -> " + Path("Refused.ttf") + " (failed)",
        "draw " + Path("refused.ttf"),
        "broadcast",
    };
    EXPECT_EQ(platform.events, expected);
    // A font that was only drawn never reaches the font table of other programs.
    EXPECT_EQ(fake.table(), (std::set<std::string>{Path("Loaded.ttf")}));
    EXPECT_EQ(fake.drawn(), (std::set<std::string>{Path("Tee.pfb"), Path("refused.ttf")}));
    EXPECT_EQ(type1->FontPath, Path("Tee.pfb"));

    // Undo puts them back under their old names, one broadcast again.
    platform.events.clear();
    renamer.Undo();
    // Undo runs the same unload, move and load steps back to the old name for the table font, with
    // a single broadcast at the end.
    EXPECT_EQ(platform.events.front(), "unload " + Path("Loaded.ttf"));
    EXPECT_EQ(platform.events[2], "load " + Path("loaded.ttf"));
    EXPECT_EQ(std::count(platform.events.begin(), platform.events.end(), "broadcast"), 1);
    EXPECT_EQ(platform.events.back(), "broadcast");
    EXPECT_EQ(fake.table(), (std::set<std::string>{Path("loaded.ttf")}));
    EXPECT_EQ(fake.drawn(), (std::set<std::string>{Path("t1.pfb"), Path("refused.ttf")}));
}

TEST_F(RenamerOnDisk, NothingLoadedMeansNoBroadcast)
{
    // The only font is pending, not loaded or drawn, so the run makes no table calls and no
    // broadcast.
    AddFile("a.ttf", "A");
    FontRenamer renamer(platform);
    renamer.Fill(Pointers(records));
    renamer.Rename();
    EXPECT_EQ(fake.broadcastCount(), 0);
    EXPECT_TRUE(fake.loadCalls().empty());
    EXPECT_TRUE(fake.unloadCalls().empty());
}

TEST_F(RenamerOnDisk, UndoRevertsOkRowsAndKeepsNumberedOnes)
{
    TGvFont* plain = AddFile("plain.ttf", "Plain Font");
    TGvFont* dup = AddFile("dup.ttf", "Dup");
    WriteFile(Path("Dup.ttf"), "other");
    TGvFont* blocked = AddFile("blocked.ttf", "Blocked");
    AddFile("Same.ttf", "Same");

    FontRenamer renamer(platform);
    // Spaces become underscores for the rename. Dup.ttf is taken, so dup.ttf becomes Dup(1).ttf.
    renamer.SetOptions({false, true, false});
    renamer.Fill(Pointers(records));
    renamer.Rename();
    ASSERT_EQ(Statuses(renamer), (std::vector<std::string>{"ok", "ok(dup)", "ok", "ok"}));
    // Someone takes the old name of one file before the undo.
    WriteFile(Path("blocked.ttf"), "newcomer");

    renamer.SetOptions({false, false, false}); // the proposal after undo follows the options of then
    const std::string message = renamer.Undo();

    EXPECT_EQ(message, " 2 Filenames successfully reverted.  (1 Errors)");
    // Undo moves back only "ok" rows. Plain returns and its status clears. Same had no move and
    // simply clears. Those two make up the message's count of two. Dup(1) keeps its numbered name
    // and status, and Blocked fails because blocked.ttf is taken again.
    EXPECT_EQ(Statuses(renamer), (std::vector<std::string>{"", "ok(dup)", "error", ""}));
    EXPECT_EQ(renamer.rows()[0].newFileName, "Plain Font.ttf");
    EXPECT_EQ(renamer.rows()[1].newFileName, "Dup(1).ttf");
    EXPECT_EQ(plain->FontPath, Path("plain.ttf"));
    EXPECT_EQ(ReadFileBytes(Path("plain.ttf")), "contents of plain.ttf");
    EXPECT_EQ(dup->FontPath, Path("Dup(1).ttf"));
    EXPECT_EQ(ReadFileBytes(Path("Dup(1).ttf")), "contents of dup.ttf");
    EXPECT_EQ(blocked->FontPath, Path("Blocked.ttf"));
    EXPECT_EQ(ReadFileBytes(Path("blocked.ttf")), "newcomer");
    EXPECT_EQ(ReadFileBytes(Path("Blocked.ttf")), "contents of blocked.ttf");
    EXPECT_EQ(ReadFileBytes(Path("Same.ttf")), "contents of Same.ttf");
}

TEST_F(RenamerOnDisk, RegistryValuesFollowTheirFilesThroughRenameAndUndo)
{
    // The fonts folder is the test folder: one value by bare file name, one
    // by full path, and one for a file the run does not touch.
    fake.SetFontsFolder(dir.path());
    AddFile("sans.ttf", "Sans Font");
    AddFile("serif.ttf", "Serif Font");
    ASSERT_TRUE(fake.WriteFontsKeyValue("Sans Font (TrueType)", "sans.ttf"));
    ASSERT_TRUE(fake.WriteFontsKeyValue("Serif Font (TrueType)", Path("serif.ttf")));
    ASSERT_TRUE(fake.WriteFontsKeyValue("Other (TrueType)", "other.ttf"));

    FontRenamer renamer(platform);
    renamer.SetOptions({false, false, false});
    renamer.Fill(Pointers(records));
    renamer.Rename();
    // A value holding a bare name gets the bare new name, and one holding a full path gets the new
    // full path. The value for an untouched file stays as it was.
    EXPECT_EQ(fake.FontsKeyValue("Sans Font (TrueType)"), "Sans Font.ttf");
    EXPECT_EQ(fake.FontsKeyValue("Serif Font (TrueType)"), Path("Serif Font.ttf"));
    EXPECT_EQ(fake.FontsKeyValue("Other (TrueType)"), "other.ttf");

    renamer.Undo();
    // Undo restores each value in the form it had before.
    EXPECT_EQ(fake.FontsKeyValue("Sans Font (TrueType)"), "sans.ttf");
    EXPECT_EQ(fake.FontsKeyValue("Serif Font (TrueType)"), Path("serif.ttf"));
}

// --- sorting ---------------------------------------------------------------

struct SortCase {
    std::vector<Column> clicks;
    std::vector<std::string> expectedFontNames;
    bool ascending;
};

TEST(FontRenamerSort, HeaderClicksFollowTheColumnRules)
{
    FakePlatform fake;
    std::vector<std::unique_ptr<TGvFont>> records;
    records.push_back(MakeRecord("beta", "/f/B.ttf", FontTypeTrueType));
    records.push_back(MakeRecord("Alpha", "/g/c.ttf", FontTypeTrueType));
    records.push_back(MakeRecord("gamma", "/e/a.ttf", FontTypeTrueType));
    records.push_back(MakeRecord("delta", "/d/delta.ttf", FontTypeTrueType)); // status "="

    // Font Name sorts ascending ignoring case, so "Alpha" comes before "beta". File Name and New
    // File Name start descending. Status and Path keep the current direction on a first click. A
    // click on the current column reverses it. Equal texts keep their previous order, as the three
    // "<>" rows do under Status.
    const std::vector<SortCase> cases = {
        {{Column::FontName}, {"Alpha", "beta", "delta", "gamma"}, true},
        {{Column::FontName, Column::FontName}, {"gamma", "delta", "beta", "Alpha"}, false},
        // File names sort descending first, ignoring case.
        {{Column::FileName}, {"delta", "Alpha", "beta", "gamma"}, false},
        {{Column::NewFileName}, {"gamma", "delta", "beta", "Alpha"}, false},
        // Other columns keep the current direction; equal texts keep their order.
        {{Column::Status}, {"beta", "Alpha", "gamma", "delta"}, true},
        {{Column::FileName, Column::Status}, {"delta", "Alpha", "beta", "gamma"}, false},
        {{Column::FileName, Column::Path}, {"Alpha", "beta", "gamma", "delta"}, false},
        {{Column::FontName, Column::FontName, Column::Path, Column::Path}, {"delta", "gamma", "beta", "Alpha"}, true},
    };
    for (const SortCase& c : cases) {
        FontRenamer renamer(fake);
        renamer.Fill(Pointers(records));
        for (Column column : c.clicks)
            renamer.HeaderClick(column);
        std::vector<std::string> names;
        for (const RenameRow& row : renamer.rows())
            names.push_back(row.fontName);
        EXPECT_EQ(names, c.expectedFontNames) << "clicks: " << c.clicks.size() << " first "
                                              << static_cast<int>(c.clicks.front());
        EXPECT_EQ(renamer.sortAscending(), c.ascending);
        // The sort column is the last one clicked.
        EXPECT_EQ(renamer.sortColumn(), static_cast<int>(c.clicks.back()));
    }
}

} // namespace
} // namespace glyvant::test
