// A rename run that is killed part way must leave a journal that puts back
// exactly what was done: the journal is written as the run goes, each line
// on disk before its rename.
#include "tools/FontRenamer.h"
#include "tools/RenameJournal.h"
#include "tools/RenameJournalWriter.h"
#include "tools/RenamerTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace glyvant::test {
namespace {

constexpr std::size_t kFiles = 30;

struct KillCase {
    const char* what;
    std::size_t killAtMove; // 1-based
    bool afterMove;         // killed once that move is done, else just before it
    bool tornTail;          // the kill also tore a line being written
};

// Thirty files, font names in pairs so that every second file takes a
// numbered name, one name already taken by a stranger, every third font
// in the font table.
class KilledRun : public testing::Test {
protected:
    TempDir dir;
    TempDir journals;
    std::vector<std::unique_ptr<TGvFont>> records;

    void SetUp() override
    {
        WriteFile(dir.file("Font 3.ttf"), "stranger");
        for (std::size_t i = 0; i < kFiles; ++i) {
            const std::string name = "f" + std::to_string(i) + ".ttf";
            WriteFile(dir.file(name), "contents " + std::to_string(i));
            const bool loaded = i % 3 == 0;
            records.push_back(MakeRecord("Font " + std::to_string(i / 2), dir.file(name), FontTypeTrueType, !loaded));
        }
    }

    // Runs the renamer in a child process that is killed as the case says;
    // returns the journal it left.
    std::string RunAndKill(const KillCase& c)
    {
        const pid_t child = fork();
        if (child == 0) {
            FakePlatform fake;
            SequencePlatform platform(fake);
            std::size_t moves = 0;
            platform.onMove = [&](const std::string&, const std::string&, bool done) {
                if (!done)
                    ++moves;
                if (moves == c.killAtMove && done == c.afterMove)
                    raise(SIGKILL);
            };
            RenameJournalWriter journal;
            if (!journal.Create(journals.path()))
                _exit(3);
            FontRenamer renamer(platform);
            renamer.Fill(Pointers(records));
            renamer.SetBeforeRename([&](const DoneRename& planned) {
                return journal.Append({planned.oldPath, planned.newPath, planned.reloaded});
            });
            renamer.Rename();
            _exit(4); // never killed
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(journals.path()))
            found.push_back(entry.path().string());
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? std::string() : found.front();
    }
};

TEST_F(KilledRun, UndoPutsBackExactlyWhatWasRenamed)
{
    const std::vector<KillCase> cases = {
        {"before the first rename", 1, false, false},
        {"after the first rename", 1, true, false},
        {"before the 12th rename", 12, false, false},
        {"after the 12th rename, a line torn", 12, true, true},
        {"before the 12th rename, a line torn", 12, false, true},
        {"after the last rename", kFiles, true, false},
    };
    const auto before = TreeSnapshot(dir.path());
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = RunAndKill(c);
        ASSERT_FALSE(path.empty());
        const std::size_t renamed = c.afterMove ? c.killAtMove : c.killAtMove - 1;
        EXPECT_EQ(TreeSnapshot(dir.path()).size(), before.size());
        EXPECT_NE(TreeSnapshot(dir.path()) == before, renamed > 0);
        if (c.tornTail) {
            ASSERT_TRUE(WriteFile(path, ReadFileBytes(path) + R"({"old":"/some/font.ttf","ne)"));
        }

        RenameJournal journal(path);
        ASSERT_TRUE(journal.Load());
        FakePlatform fake;
        const RenameJournal::RevertOutcome outcome = journal.Revert(fake);
        EXPECT_TRUE(outcome.failed.empty()) << outcome.failed.front().reason;
        EXPECT_EQ(outcome.reverted.size(), renamed);
        // The line written just before the kill names a rename that never came.
        EXPECT_EQ(outcome.notDone.size(), c.afterMove ? 0u : 1u);
        EXPECT_TRUE(journal.entries().empty());
        EXPECT_EQ(TreeSnapshot(dir.path()), before);
        // The fonts that left the table around their rename come back under
        // their old names.
        for (const std::string& loaded : fake.loadCalls())
            EXPECT_EQ(before.count(std::filesystem::path(loaded).filename().string()), 1u) << loaded;
        std::filesystem::remove(path);
    }
}

TEST_F(KilledRun, AJournalThatCannotTakeALineStopsEveryRenameFromThere)
{
    FakePlatform fake;
    RenameJournalWriter journal;
    ASSERT_TRUE(journal.Create(journals.path()));
    std::size_t noted = 0;
    FontRenamer renamer(fake);
    renamer.Fill(Pointers(records));
    // The fifth line cannot be written (a full disk, say); the journal
    // refuses every line after it too.
    renamer.SetBeforeRename([&](const DoneRename& planned) -> Status {
        if (++noted == 5)
            return Status::Error("Cannot write the undo journal: No space left on device");
        return journal.Append({planned.oldPath, planned.newPath, planned.reloaded});
    });
    renamer.Rename();
    journal.Finish(true);

    ASSERT_EQ(renamer.lastRenames().size(), 4u);
    std::size_t failed = 0;
    for (const RenameRow& row : renamer.rows()) {
        if (row.status != "error")
            continue;
        ++failed;
        EXPECT_NE(row.reason.find("undo journal"), std::string::npos) << row.reason;
        EXPECT_EQ(FontRenamer::RecordPath(row), row.folder + row.fileName);
        EXPECT_TRUE(Exists(row.folder + row.fileName));
    }
    EXPECT_EQ(failed, kFiles - 4);
    // Nothing moved without its line: undo puts back all that was done.
    RenameJournal written(journal.path());
    ASSERT_TRUE(written.Load());
    const auto outcome = written.Revert(fake);
    EXPECT_EQ(outcome.reverted.size(), 4u);
    EXPECT_TRUE(outcome.failed.empty());
    for (std::size_t i = 0; i < kFiles; ++i)
        EXPECT_EQ(ReadFileBytes(dir.file("f" + std::to_string(i) + ".ttf")), "contents " + std::to_string(i));
}

} // namespace
} // namespace glyvant::test
