// `glyvant rename`, run as a user would run it.
#include "GlyvantRun.h"
#include "support/TestEnvironment.h"
#include "tools/RenamerTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <filesystem>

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
    };
    for (const Case& c : cases) {
        const CommandRun run = Rename(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
        EXPECT_NE(run.err.find(c.errorText), std::string::npos) << c.arguments << ": " << run.err;
    }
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
