// Renaming a large tree and putting it back must leave every name and every
// byte as it was: nothing lost, nothing replaced.
#include "fontinfo/TTrueTypeInfo.h"
#include "tools/FontRenamer.h"
#include "tools/RenameJournal.h"
#include "tools/RenamerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace glyvant::test {
namespace {

struct Fixture {
    std::string fullName;
    std::string bytes;
    std::string extension;
    std::int16_t type;
};

std::vector<Fixture> ReadFixtures()
{
    std::vector<Fixture> fixtures;
    TTrueTypeInfo reader;
    for (const char* name : {"GlyvantTestSans-Regular.ttf", "GlyvantTestSans-Bold.ttf", "GlyvantTestSerif-Italic.otf",
                             "GlyvantTestSigned.ttf", "GlyvantTestPair.ttc"}) {
        const std::string path = FixtureDir() + "/" + name;
        reader.ReadFontFile(path, true);
        const std::string file = name;
        fixtures.push_back({reader.values().FullName, ReadFileBytes(path), file.substr(file.rfind('.')),
                            file.find(".otf") != std::string::npos ? FontTypeOpenType : FontTypeTrueType});
    }
    return fixtures;
}

// A tree of font files in three folders: copies of the fixtures with
// distinct contents, names that collide within a folder, names already
// taken by other files, Type 1 pairs (metrics beside or in PFM/), files
// already named right, loaded and unloaded fonts, and one missing file.
class RenameTree {
public:
    RenameTree(const std::string& root, std::size_t count, bool collisions)
    {
        namespace fs = std::filesystem;
        const std::vector<Fixture> fixtures = ReadFixtures();
        const std::vector<std::string> folders = {root + "/a", root + "/b", root + "/c d"};
        for (const std::string& folder : folders)
            fs::create_directories(folder + "/PFM");
        for (std::size_t i = 0; i < count; ++i) {
            const std::string folder = folders[(i / 10) % folders.size()];
            const std::string number = std::to_string(i);
            // Without collisions every record gets a font name of its own.
            const std::string fontName = collisions ? fixtures[i % 5].fullName + " " + std::to_string(i / 10)
                                                    : fixtures[i % 5].fullName + " " + number;
            const bool loaded = i % 7 == 0;
            if (i % 50 == 3) {
                const std::string pfb = folder + "/t1-" + number + ".pfb";
                const std::string pfm = (i % 100 == 3 ? folder + "/PFM" : folder) + "/t1-" + number + ".pfm";
                WriteFile(pfb, "outline " + number);
                WriteFile(pfm, "metrics " + number);
                Add("Type One " + number, pfb, FontTypeType1, loaded);
                records.back()->MetricsPath = pfm;
                continue;
            }
            const Fixture& fixture = fixtures[i % 5];
            std::string path = folder + "/font-" + number + fixture.extension;
            if (i % 97 == 5) // already named after its font
                path = folder + "/" + fontName + fixture.extension;
            WriteFile(path, fixture.bytes + "#" + number);
            Add(fontName, path, fixture.type, loaded);
            if (collisions && i % 40 == 0) // a stranger holds the wanted name
                WriteFile(folder + "/" + fontName + fixture.extension, "stranger " + number);
        }
        Add("Gone", folders[0] + "/gone.ttf", FontTypeTrueType, true);
    }

    std::vector<std::unique_ptr<TGvFont>> records;

private:
    void Add(const std::string& fontName, const std::string& path, std::int16_t type, bool loaded)
    {
        records.push_back(MakeRecord(fontName, path, type, !loaded));
    }
};

// Every content exactly once: nothing was lost or written over.
std::multiset<std::string> Contents(const std::map<std::string, std::string>& snapshot)
{
    std::multiset<std::string> hashes;
    for (const auto& entry : snapshot)
        hashes.insert(entry.second);
    return hashes;
}

std::size_t CountStatus(const FontRenamer& renamer, const std::string& status)
{
    return static_cast<std::size_t>(std::count_if(renamer.rows().begin(), renamer.rows().end(),
                                                  [&](const RenameRow& row) { return row.status == status; }));
}

// Every rename syncs its folder, which costs milliseconds on a real disk, so
// the suite keeps the tree small; bench/check_rename_roundtrip.sh runs 2,000
// files and more through the command line.
constexpr std::size_t kTreeFiles = 200;

TEST(RenameRoundTrip, JournalPutsAWholeTreeBackByteForByte)
{
    TempDir root;
    RenameTree tree(root.path(), kTreeFiles, true);
    FakePlatform platform;
    for (const auto& record : tree.records)
        if (!record->LoadPending)
            platform.PutInTable(record->FontPath);
    const std::set<std::string> loadedBefore = platform.table();
    const std::map<std::string, std::string> before = TreeSnapshot(root.path());
    ASSERT_GE(before.size(), kTreeFiles);

    FontRenamer renamer(platform);
    renamer.Fill(Pointers(tree.records));
    renamer.Rename();

    const std::map<std::string, std::string> renamed = TreeSnapshot(root.path());
    EXPECT_EQ(Contents(renamed), Contents(before));
    EXPECT_NE(renamed, before);
    EXPECT_GT(CountStatus(renamer, rename_status::OkDup), kTreeFiles / 3);
    EXPECT_GT(CountStatus(renamer, rename_status::Ok), kTreeFiles / 3);
    EXPECT_EQ(CountStatus(renamer, "error"), 1u); // the missing file
    EXPECT_EQ(platform.broadcastCount(), 1);
    for (const RenameRow& row : renamer.rows()) {
        if (row.status == "error")
            continue;
        EXPECT_EQ(FontRenamer::RecordPath(row), row.folder + row.newFileName);
        EXPECT_TRUE(Exists(row.folder + row.newFileName)) << row.newFileName;
    }

    TempDir journals;
    RenameJournal journal(RenameJournal::NewPath(journals.path()));
    std::vector<RenameJournalEntry> entries;
    for (const DoneRename& done : renamer.lastRenames())
        entries.push_back({done.oldPath, done.newPath, done.reloaded});
    journal.SetEntries(entries);
    ASSERT_TRUE(journal.Save());
    RenameJournal loaded(journal.path());
    ASSERT_TRUE(loaded.Load());

    const RenameJournal::RevertOutcome outcome = loaded.Revert(platform);
    EXPECT_TRUE(outcome.failed.empty());
    EXPECT_EQ(outcome.reverted.size(), entries.size());
    EXPECT_EQ(TreeSnapshot(root.path()), before);
    EXPECT_EQ(platform.broadcastCount(), 2);
    // Loaded fonts are back in the table under their old names.
    EXPECT_EQ(platform.table(), loadedBefore);
}

TEST(RenameRoundTrip, UndoPutsATreeWithoutCollisionsBack)
{
    TempDir root;
    RenameTree tree(root.path(), kTreeFiles / 2, false);
    FakePlatform platform;
    const std::map<std::string, std::string> before = TreeSnapshot(root.path());
    std::vector<std::string> paths;
    for (const auto& record : tree.records)
        paths.push_back(record->FontPath + "|" + record->MetricsPath);

    FontRenamer renamer(platform);
    renamer.SetOptions({true, false, true});
    renamer.Fill(Pointers(tree.records));
    renamer.Rename();
    EXPECT_EQ(CountStatus(renamer, rename_status::OkDup), 0u);
    EXPECT_NE(TreeSnapshot(root.path()), before);
    renamer.Undo();

    EXPECT_EQ(TreeSnapshot(root.path()), before);
    std::vector<std::string> after;
    for (const auto& record : tree.records)
        after.push_back(record->FontPath + "|" + record->MetricsPath);
    EXPECT_EQ(after, paths);
}

} // namespace
} // namespace glyvant::test
