/*
 * Tests the undo journal for font renames from both ends: RenameJournal reads, saves and reverts a
 * journal, and RenameJournalWriter appends to one line by line during a run. The tests cover both
 * on-disk forms, a single JSON document and a header line followed by one line per entry. They
 * also cover refusal of damaged or foreign input and of paths that are not regular files, the hold
 * a live writer keeps on its journal, and what a torn line leaves behind. The revert test wraps
 * FakePlatform in SequencePlatform, so both the files that result and the order of platform events
 * can be checked.
 */
#include "tools/RenameJournal.h"

#include "tools/RenameJournalWriter.h"
#include "tools/RenamerTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace glyvant::test {
namespace {

// Round trip through Save and Load. The third entry holds bytes that are not valid UTF-8, so an
// exact match shows such paths survive. The nested target shows Save succeeds where parent folders
// do not yet exist.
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
    // Each document fails for its own reason: empty, not JSON, wrong format tag, unknown version,
    // an entry without its new path, an empty new path, and a newBase64 value holding characters
    // outside base64.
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
        // Seeded with one entry, so the size check below shows that a refused document leaves the
        // output as it was rather than cleared or half filled.
        std::vector<RenameJournalEntry> entries = {{"/keep", "/me", false}};
        std::string reason;
        EXPECT_FALSE(RenameJournal::FromJson(document, entries, reason)) << document;
        EXPECT_FALSE(reason.empty()) << document;
        EXPECT_EQ(entries.size(), 1u) << document;
    }
    RenameJournal missing("/nonexistent/journal.json");
    EXPECT_FALSE(missing.Load());
}

TEST(RenameJournal, ReadsBothFormsAndPassesOverATornLastLine)
{
    const RenameJournalEntry a{"/f/a.ttf", "/f/A.ttf", true};
    const RenameJournalEntry b{std::string("/f/\xFF.ttf"), "/f/B.ttf", false};
    const std::string header = RenameJournal::HeaderLine() + "\n";
    const std::string lineA = RenameJournal::EntryLine(a) + "\n";
    const std::string lineB = RenameJournal::EntryLine(b) + "\n";
    struct Case {
        const char* what;
        std::string text;
        bool readable;
        std::vector<RenameJournalEntry> entries;
    };
    // In the line form only the last line may be torn, and it is then dropped; a whole last line
    // still counts without its line break. A damaged earlier line, a torn header, or a header with
    // another format or version makes the whole text unreadable, with no entries.
    const std::vector<Case> cases = {
        {"the older form", R"({
    "format": "glyvant-rename-journal", "version": 1,
    "renames": [{"old": "/f/a.ttf", "new": "/f/A.ttf", "reload": true}]
})", true, {a}},
        {"lines", header + lineA + lineB, true, {a, b}},
        {"header only", header, true, {}},
        {"a torn last line", header + lineA + R"({"old":"/f/b.ttf","newBa)", true, {a}},
        {"a torn header", header.substr(0, 20), false, {}},
        {"a whole last line without its line break", header + lineA + lineB.substr(0, lineB.size() - 1), true, {a, b}},
        {"a damaged line before the last", header + "garbage\n" + lineA, false, {}},
        {"a newer version", R"({"format":"glyvant-rename-journal","version":3})" "\n" + lineA, false, {}},
        {"another format", R"({"format":"other","version":2})" "\n" + lineA, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<RenameJournalEntry> entries;
        std::string reason;
        EXPECT_EQ(RenameJournal::FromText(c.text, entries, reason), c.readable) << reason;
        // The reason is set exactly when reading fails, and left empty when it succeeds.
        EXPECT_EQ(reason.empty(), c.readable);
        EXPECT_EQ(entries, c.entries);
    }
}

// Load must name both the path and the kind of thing it found. The symlink to the FIFO reports the
// FIFO's kind, so the kind is taken from the link's target.
TEST(RenameJournal, RefusesWhatIsNotARegularFileByItsKind)
{
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink(dir.file("pipe"), dir.file("link to pipe"));
    std::filesystem::create_directories(dir.file("folder"));
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir.file("socket");
    // Strict less-than keeps room for the terminating zero, which comes from the value-initialised
    // address since copy writes none.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding creates the socket's entry in the folder, which is what Load is pointed at.
    ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    const std::pair<std::string, std::string> cases[] = {
        {"pipe", "is not a regular file"},
        {"link to pipe", "is not a regular file"},
        {"socket", "is not a regular file"},
        {"folder", "is a folder"},
        {"missing", "No such file or directory"},
    };
    for (const auto& [name, expected] : cases) {
        RenameJournal journal(dir.file(name));
        const Status loaded = journal.Load();
        EXPECT_FALSE(loaded) << name;
        EXPECT_NE(loaded.message().find(expected), std::string::npos) << name << ": " << loaded.message();
        EXPECT_NE(loaded.message().find(dir.file(name)), std::string::npos) << loaded.message();
    }
    close(listening);
}

TEST(RenameJournalWriter, LinesAreOnDiskAsTheyComeAndARunHoldsItsJournal)
{
    TempDir dir;
    RenameJournalWriter writer;
    ASSERT_TRUE(writer.Create(dir.file("new/folder")));
    // The journal gets a name beginning with rename- inside the requested folder, and Create made
    // that folder because it did not exist.
    ASSERT_EQ(writer.path().rfind(dir.file("new/folder/rename-"), 0), 0u);
    // Read while the run goes: what is there already counts, but an undo
    // must wait until the run is over.
    std::vector<RenameJournalEntry> entries = {{"/x", "/y", false}};
    std::string reason;
    // FromText reads the file while the writer still holds it. The stale seeded entry is gone
    // afterwards, so FromText replaces the output rather than adding to it.
    ASSERT_TRUE(RenameJournal::FromText(ReadFileBytes(writer.path()), entries, reason)) << reason;
    EXPECT_TRUE(entries.empty());
    ASSERT_TRUE(writer.Append({"/f/a.ttf", "/f/A.ttf", false}));
    ASSERT_TRUE(RenameJournal::FromText(ReadFileBytes(writer.path()), entries, reason)) << reason;
    EXPECT_EQ(entries.size(), 1u);
    // Load, unlike FromText, refuses a journal whose writer has not finished, and its message says
    // the journal is in use.
    RenameJournal during(writer.path());
    const Status busy = during.Load();
    EXPECT_NE(busy.message().find("in use"), std::string::npos) << busy.message();
    // Once Finish has run, Load accepts the same file and sees the same entries that FromText read
    // during the run.
    writer.Finish(true);
    RenameJournal after(writer.path());
    ASSERT_TRUE(after.Load());
    EXPECT_EQ(after.entries(), entries);

    // A run that renamed nothing leaves nothing.
    RenameJournalWriter unused;
    ASSERT_TRUE(unused.Create(dir.path()));
    const std::string unusedPath = unused.path();
    // Finish(false) removes the file that Create made when no line was appended.
    unused.Finish(false);
    EXPECT_FALSE(Exists(unusedPath));

    // A folder that cannot be made: no journal, and it says why.
    WriteFile(dir.file("a file"), "x");
    RenameJournalWriter refused;
    // A regular file stands where a folder must go, so Create fails, and its message names the
    // folder it could not make.
    const Status created = refused.Create(dir.file("a file/journals"));
    EXPECT_FALSE(created);
    EXPECT_NE(created.message().find(dir.file("a file/journals")), std::string::npos) << created.message();
}

TEST(RenameJournalWriter, ALineThatCouldNotBeWrittenWholeEndsTheJournal)
{
    TempDir dir;
    RenameJournalWriter writer;
    ASSERT_TRUE(writer.Create(dir.path()));
    const RenameJournalEntry first{"/f/a.ttf", "/f/A.ttf", false};
    ASSERT_TRUE(writer.Append(first));

    // The file may grow by a few bytes only, as on a full disk: the next
    // line is torn.
    const auto previous = signal(SIGXFSZ, SIG_IGN);
    // SIGXFSZ was ignored just before, so going past the limit gives a failed or short write
    // instead of killing the test. The new limit is the current size plus ten bytes, too little
    // for a whole entry line.
    rlimit limit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    rlimit small = limit;
    small.rlim_cur = std::filesystem::file_size(writer.path()) + 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Status torn = writer.Append({"/f/b.ttf", "/f/B.ttf", false});
    // The old limit and signal handling come back at once, so the next Append has room and only
    // the journal's own refusal can stop it.
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, previous);
    EXPECT_FALSE(torn);
    EXPECT_NE(torn.message().find(writer.path()), std::string::npos) << torn.message();

    // No line may follow a torn one, even once there is room again.
    EXPECT_FALSE(writer.Append({"/f/c.ttf", "/f/C.ttf", false}));
    // After the failed Append the file still loads, and it holds only the first entry.
    writer.Finish(true);
    RenameJournal journal(writer.path());
    ASSERT_TRUE(journal.Load());
    EXPECT_EQ(journal.entries(), std::vector<RenameJournalEntry>{first});
}

TEST(RenameJournal, NewPathsNeverReuseAFile)
{
    // DefaultFolder is built from the data home that the scoped XDG environment provides.
    ScopedXdgEnvironment environment;
    EXPECT_EQ(RenameJournal::DefaultFolder(), environment.dataHome() + "/Glyvant/rename-journals");
    TempDir dir;
    const std::string first = RenameJournal::NewPath(dir.path());
    ASSERT_TRUE(WriteFile(first, "{}"));
    // Once the first path exists as a file, NewPath must give a different one with the same
    // rename- prefix.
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
    // Revert walks these from the last. q fails because Q.ttf is gone. p fails because a new p.ttf
    // exists and is never replaced. x.ttf gets its file back from A.ttf, and only then is A.ttf
    // free for B.ttf to move back to.
    journal.SetEntries({
        {dir.file("A.ttf"), dir.file("B.ttf"), true},
        {dir.file("x.ttf"), dir.file("A.ttf"), false},
        {dir.file("p.ttf"), dir.file("P.ttf"), false},
        {dir.file("q.ttf"), dir.file("Q.ttf"), false},
    });
    // Installed fonts follow their files back, without mixing up the two
    // that traded names.
    fake.SetFontsFolder(dir.path());
    // One value is a bare file name in the fonts folder, the other a full path. After revert each
    // keeps its own form but points at its old name.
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
    // Failures are listed in the order Revert met them, newest first, the reverse of the journal
    // order kept below.
    EXPECT_EQ(outcome.failed[0].entry.newPath, dir.file("Q.ttf"));
    EXPECT_EQ(outcome.failed[1].entry.newPath, dir.file("P.ttf"));
    EXPECT_FALSE(outcome.failed[1].reason.empty());
    // What failed stays, in the order of the run, for another try.
    ASSERT_EQ(journal.entries().size(), 2u);
    EXPECT_EQ(journal.entries()[0].oldPath, dir.file("p.ttf"));
    EXPECT_EQ(journal.entries()[1].oldPath, dir.file("q.ttf"));
    // Every file operation asked not to overwrite, including the moves that succeeded.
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
    // Only the last four events are compared. The B.ttf entry, reverted last, has reload set, so
    // it is unloaded, moved and loaded again. A single broadcast follows for the whole revert.
    EXPECT_EQ(std::vector<std::string>(platform.events.end() - 4, platform.events.end()), expectedTail);
}

} // namespace
} // namespace glyvant::test
