// `glyvant rename`, run as a user would run it.
#include "GlyvantRun.h"
#include "platform/Unprivileged.h"
#include "support/TestEnvironment.h"
#include "tools/RenamerTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace glyvant::test {
namespace {

// Runs in folder when one is given.
CommandRun Rename(const std::string& arguments, const std::string& folder = {})
{
    return Glyvant("rename " + arguments, folder);
}

// A folder with two fonts, a stray file and a sub-folder that is not entered.
class RenameCommandTest : public testing::Test {
protected:
    ScopedXdgEnvironment environment;
    TempDir dir;

    void SetUp() override
    {
        namespace fs = std::filesystem;
        fs::copy_file(FixtureDir() + "/GlyvantTestSans-Regular.ttf", dir.file("regular.ttf"));
        fs::copy_file(FixtureDir() + "/GlyvantTestSerif-Italic.otf", dir.file("italic.OTF"));
        WriteFile(dir.file("notes.txt"), "not a font");
        fs::create_directories(dir.file("deeper"));
        fs::copy_file(FixtureDir() + "/GlyvantTestSans-Bold.ttf", dir.file("deeper/bold.ttf"));
    }
};

TEST_F(RenameCommandTest, DryRunChangesNothing)
{
    const auto before = TreeSnapshot(dir.path());
    const CommandRun run = Rename("--dry-run --underscore " + ShellQuote(dir.path()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(TreeSnapshot(dir.path()), before);
    EXPECT_NE(run.out.find(dir.file("regular.ttf") + "\tGlyvant_Test_Sans.ttf\t<>\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("italic.OTF\t"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("bold"), std::string::npos) << run.out;
    EXPECT_FALSE(std::filesystem::exists(environment.dataHome() + "/Glyvant/rename-journals"));
}

TEST_F(RenameCommandTest, RenamesWritesAJournalAndUndoesIt)
{
    const auto before = TreeSnapshot(dir.path());
    // The wanted name of one font is taken: it gets a number, the other
    // file stays as it was.
    WriteFile(dir.file("Glyvant Test Sans.ttf"), "someone else");

    // Given as a relative name; the undo runs from elsewhere.
    const CommandRun run = Rename("--json .", dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject document = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    const QJsonArray files = document["files"].toArray();
    ASSERT_EQ(files.size(), 3) << run.out; // the taken name is a font file too
    EXPECT_EQ(ReadFileBytes(dir.file("Glyvant Test Sans.ttf")), "someone else");
    EXPECT_TRUE(Exists(dir.file("Glyvant Test Sans(1).ttf")));
    const std::string journal = document["journal"].toString().toStdString();
    ASSERT_EQ(journal.rfind(environment.dataHome() + "/Glyvant/rename-journals/", 0), 0u) << journal;
    ASSERT_TRUE(Exists(journal));

    const CommandRun undo = Rename("--undo " + ShellQuote(journal));
    ASSERT_EQ(undo.exitCode, 0) << undo.err << undo.out;
    std::filesystem::remove(dir.file("Glyvant Test Sans.ttf"));
    EXPECT_EQ(TreeSnapshot(dir.path()), before);
    EXPECT_FALSE(Exists(journal));
}

TEST_F(RenameCommandTest, ProblemsGiveNonZeroExits)
{
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
    struct Case {
        std::string arguments;
        int exitCode;
        std::string errorText;
    };
    const std::vector<Case> cases = {
        {"", 2, "no file or folder given"},
        {"--frobnicate " + ShellQuote(dir.path()), 2, "unknown option"},
        {"--undo", 2, "--undo needs"},
        {"--dry-run " + ShellQuote(dir.file("missing")), 1, "cannot read"},
        {"--dry-run " + ShellQuote(dir.file("notes.txt")), 1, "not a TrueType"},
        {"--undo " + ShellQuote(dir.file("notes.txt")), 1, "not JSON"},
        // Never waits on a pipe; says what a path is rather than "missing".
        {"--undo " + ShellQuote(dir.file("pipe")), 1, "is not a regular file"},
        {"--dry-run " + ShellQuote(dir.file("pipe")), 1, "is not a regular file"},
        {"--undo " + ShellQuote(dir.file("deeper")), 1, "is a folder"},
        {"--undo " + ShellQuote(dir.file("missing")), 1, "No such file or directory"},
    };
    for (const Case& c : cases) {
        const CommandRun run = Rename(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
        EXPECT_NE(run.err.find(c.errorText), std::string::npos) << c.arguments << ": " << run.err;
    }
}

// Runs check as the user "nobody" when root runs the tests, so that folder
// permissions hold; false when privileges cannot be dropped.
bool RunAsUser(const std::vector<std::string>& trees, const std::function<Status()>& check, bool unprivileged)
{
    if (!unprivileged) {
        const Status status = check();
        EXPECT_TRUE(status) << status.message();
        return true;
    }
    const std::optional<Status> outcome = RunUnprivileged(trees, check);
    if (outcome) {
        EXPECT_TRUE(outcome->ok()) << outcome->message();
    }
    return outcome.has_value();
}

TEST_F(RenameCommandTest, WithoutAJournalNothingIsRenamed)
{
    struct Case {
        const char* what;
        bool unprivileged;
        std::function<void(const std::string& folder)> spoil;
    };
    const std::vector<Case> cases = {
        {"a file where the journal folder goes", false, [](const std::string& folder) { WriteFile(folder, "x"); }},
        {"a journal folder that cannot be written", true, [](const std::string& folder) {
             std::filesystem::create_directories(folder);
             chmod(folder.c_str(), 0555);
         }},
    };
    const std::string journals = environment.dataHome() + "/Glyvant/rename-journals";
    const auto before = TreeSnapshot(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(journals);
        c.spoil(journals);
        const bool ran = RunAsUser({environment.root(), dir.path()}, [&] {
            const CommandRun run = Rename(ShellQuote(dir.path()));
            if (run.exitCode != 1 || run.err.find("undo journal") == std::string::npos ||
                run.err.find(journals) == std::string::npos ||
                run.err.find("nothing was renamed") == std::string::npos || !run.out.empty())
                return Status::Error("exit " + std::to_string(run.exitCode) + "\nout: " + run.out +
                                     "\nerr: " + run.err);
            return Status::Ok();
        }, c.unprivileged);
        if (!ran)
            continue; // privileges cannot be dropped here
        EXPECT_EQ(TreeSnapshot(dir.path()), before);
    }
}

TEST_F(RenameCommandTest, AFailedRowSaysWhy)
{
    // The folder cannot be written: no file can be renamed.
    chmod(dir.path().c_str(), 0555);
    const std::string journals = environment.dataHome() + "/Glyvant/rename-journals";
    const bool ran = RunAsUser({environment.root(), dir.path()}, [&] {
        const CommandRun run = Rename(ShellQuote(dir.file("regular.ttf")));
        const std::string line = dir.file("regular.ttf") + "\tGlyvant Test Sans.ttf\terror: ";
        if (run.exitCode != 1 || run.out.find(line) == std::string::npos ||
            run.out.find("Permission denied") == std::string::npos)
            return Status::Error("exit " + std::to_string(run.exitCode) + "\nout: " + run.out + "\nerr: " + run.err);
        const CommandRun json = Rename("--json " + ShellQuote(dir.file("regular.ttf")));
        const QJsonObject row =
            QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object()["files"].toArray()[0].toObject();
        if (!row["reason"].toString().contains("Permission denied") || row["status"].toString() != "error")
            return Status::Error("json: " + json.out);
        return Status::Ok();
    }, true);
    chmod(dir.path().c_str(), 0755);
    if (!ran)
        GTEST_SKIP() << "cannot drop privileges";
    // Nothing was renamed, so no journal is kept.
    EXPECT_TRUE(std::filesystem::is_empty(journals));
}

TEST_F(RenameCommandTest, AFailedUndoKeepsWhatIsLeft)
{
    const CommandRun run =
        Rename("--uppercase " + ShellQuote(dir.file("regular.ttf")) + " " + ShellQuote(dir.file("italic.OTF")));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string marker = "Undo journal: ";
    const std::size_t at = run.out.find(marker);
    ASSERT_NE(at, std::string::npos) << run.out;
    const std::string journal = run.out.substr(at + marker.size(), run.out.find('\n', at) - at - marker.size());
    WriteFile(dir.file("regular.ttf"), "newcomer");

    const CommandRun undo = Rename("--undo " + ShellQuote(journal));
    EXPECT_EQ(undo.exitCode, 1);
    EXPECT_EQ(ReadFileBytes(dir.file("regular.ttf")), "newcomer");
    EXPECT_TRUE(Exists(dir.file("italic.OTF")));
    EXPECT_TRUE(Exists(dir.file("GLYVANT TEST SANS.TTF")));
    EXPECT_TRUE(Exists(journal));
}

} // namespace
} // namespace glyvant::test
