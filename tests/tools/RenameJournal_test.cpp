#include "tools/RenameJournal.h"

#include "tools/RenamerTestSupport.h"

#include <gtest/gtest.h>

namespace glyvant::test {
namespace {

TEST(RenameJournal, SavesAndLoadsEveryEntry)
{
    TempDir dir;
    const std::vector<RenameJournalEntry> entries = {
        {"/fonts/arialbd.ttf", "/fonts/Arial Bold.ttf", false},
        {"/fonts/é \"quoted\".otf", "/fonts/Quoted.otf", true},
        // Linux names need not be UTF-8.
        {std::string("/fonts/latin1-\xE9.ttf"), std::string("/fonts/\xFF\xFE.ttf"), false},
    };
    RenameJournal journal(dir.file("deep/folder/journal.json"));
    journal.SetEntries(entries);
    ASSERT_TRUE(journal.Save());

    RenameJournal loaded(journal.path());
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.entries(), entries);
    // No temporary file is left beside it.
    EXPECT_EQ(TreeSnapshot(dir.path()).size(), 1u);
}

TEST(RenameJournal, RefusesWhatIsNotAJournal)
{
    const std::vector<std::string> documents = {
        "",
        "not json",
        R"({"format":"something-else","version":1,"renames":[]})",
        R"({"format":"glyvant-rename-journal","version":99,"renames":[]})",
        R"({"format":"glyvant-rename-journal","version":1,"renames":[{"old":"/a"}]})",
        R"({"format":"glyvant-rename-journal","version":1,"renames":[{"old":"/a","new":""}]})",
        R"({"format":"glyvant-rename-journal","version":1,"renames":[{"old":"/a","newBase64":"%%%"}]})",
    };
    for (const std::string& document : documents) {
        std::vector<RenameJournalEntry> entries = {{"/keep", "/me", false}};
        std::string reason;
        EXPECT_FALSE(RenameJournal::FromJson(document, entries, reason)) << document;
        EXPECT_FALSE(reason.empty()) << document;
        EXPECT_EQ(entries.size(), 1u) << document;
    }
    RenameJournal missing("/nonexistent/journal.json");
    EXPECT_FALSE(missing.Load());
}

TEST(RenameJournal, NewPathsNeverReuseAFile)
{
    ScopedXdgEnvironment environment;
    EXPECT_EQ(RenameJournal::DefaultFolder(), environment.dataHome() + "/Glyvant/rename-journals");
    TempDir dir;
    const std::string first = RenameJournal::NewPath(dir.path());
    ASSERT_TRUE(WriteFile(first, "{}"));
    const std::string second = RenameJournal::NewPath(dir.path());
    EXPECT_NE(first, second);
    EXPECT_EQ(second.rfind(dir.path() + "/rename-", 0), 0u);
}

TEST(RenameJournal, RevertGoesNewestFirstAndNeverReplacesAFile)
{
    TempDir dir;
    FakePlatform fake;
    SequencePlatform platform(fake);
    // After the run: A.ttf became B.ttf, then x.ttf took the name A.ttf;
    // p.ttf became P.ttf but someone has made a new p.ttf since; q.ttf's
    // new file is gone.
    WriteFile(dir.file("B.ttf"), "first A");
    WriteFile(dir.file("A.ttf"), "was x");
    WriteFile(dir.file("P.ttf"), "was p");
    WriteFile(dir.file("p.ttf"), "newcomer");
    RenameJournal journal(dir.file("journal.json"));
    journal.SetEntries({
        {dir.file("A.ttf"), dir.file("B.ttf"), true},
        {dir.file("x.ttf"), dir.file("A.ttf"), false},
        {dir.file("p.ttf"), dir.file("P.ttf"), false},
        {dir.file("q.ttf"), dir.file("Q.ttf"), false},
    });
    // Installed fonts follow their files back, without mixing up the two
    // that traded names.
    fake.SetFontsFolder(dir.path());
    ASSERT_TRUE(fake.WriteFontsKeyValue("Alpha (TrueType)", "B.ttf"));
    ASSERT_TRUE(fake.WriteFontsKeyValue("Ex (TrueType)", dir.file("A.ttf")));

    const RenameJournal::RevertOutcome outcome = journal.Revert(platform);
    EXPECT_EQ(fake.FontsKeyValue("Alpha (TrueType)"), "A.ttf");
    EXPECT_EQ(fake.FontsKeyValue("Ex (TrueType)"), dir.file("x.ttf"));

    EXPECT_EQ(ReadFileBytes(dir.file("A.ttf")), "first A");
    EXPECT_EQ(ReadFileBytes(dir.file("x.ttf")), "was x");
    EXPECT_FALSE(Exists(dir.file("B.ttf")));
    EXPECT_EQ(ReadFileBytes(dir.file("p.ttf")), "newcomer");
    EXPECT_EQ(ReadFileBytes(dir.file("P.ttf")), "was p");
    ASSERT_EQ(outcome.reverted.size(), 2u);
    ASSERT_EQ(outcome.failed.size(), 2u);
    EXPECT_EQ(outcome.failed[0].entry.newPath, dir.file("Q.ttf"));
    EXPECT_EQ(outcome.failed[1].entry.newPath, dir.file("P.ttf"));
    EXPECT_FALSE(outcome.failed[1].reason.empty());
    // What failed stays, in the order of the run, for another try.
    ASSERT_EQ(journal.entries().size(), 2u);
    EXPECT_EQ(journal.entries()[0].oldPath, dir.file("p.ttf"));
    EXPECT_EQ(journal.entries()[1].oldPath, dir.file("q.ttf"));
    for (const FakePlatform::FileCall& call : fake.fileCalls())
        EXPECT_FALSE(call.overwrite);
    // The loaded file leaves the table under its new name and comes back
    // under the old one; one broadcast.
    const std::vector<std::string> expectedTail = {
        "unload " + dir.file("B.ttf"),
        "move " + dir.file("B.ttf") + " -> " + dir.file("A.ttf"),
        "load " + dir.file("A.ttf"),
        "broadcast",
    };
    ASSERT_GE(platform.events.size(), expectedTail.size());
    EXPECT_EQ(std::vector<std::string>(platform.events.end() - 4, platform.events.end()), expectedTail);
}

} // namespace
} // namespace glyvant::test
