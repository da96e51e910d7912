// `glyvant print` and `glyvant fontbook` as a user runs them.
#include "GlyvantRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <signal.h>

namespace glyvant::test {
namespace {

// File turns a name into a path inside the test's temporary folder. Quoted shell-quotes that path,
// and Fonts quotes the fixture folder.
class OutputCommandsTest : public testing::Test {
protected:
    ScopedXdgEnvironment environment;
    TempDir folder;

    std::string File(const std::string& name) const { return folder.file(name); }
    std::string Quoted(const std::string& name) const { return ShellQuote(File(name)); }
    static std::string Fonts() { return ShellQuote(FixtureDir()); }
};

// A folder with one real font and one file that only has a font extension. The print still
// succeeds with one font, and the skipped file is named on stderr.
TEST_F(OutputCommandsTest, PrintWritesOnePdfAndNamesFilesLeftOut)
{
    ASSERT_TRUE(WriteFile(File("fonts/not-a-font.ttf"), "nothing"));
    std::filesystem::copy_file(FixtureDir() + "/GlyvantTestSans-Regular.ttf", File("fonts/Sans.ttf"));
    const CommandRun run = Glyvant("print " + Quoted("fonts") + " --pdf " + Quoted("out.pdf") + " --text abc --text ''");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, File("out.pdf") + ": 1 fonts, 1 pages\n");
    EXPECT_NE(run.err.find("not-a-font.ttf"), std::string::npos) << run.err;
    // rfind with position 0 only matches at the start, so this checks that the file begins with
    // the PDF header.
    EXPECT_EQ(ReadFileBytes(File("out.pdf")).rfind("%PDF", 0), 0u);

    // The charmap covers 32 to 500, above the 255 limit that holds without --unicode. The JSON
    // report gives the page count.
    const CommandRun map = Glyvant("print " + Fonts() + " --charmap --unicode --from 32 --to 500 --pdf " + Quoted("map.pdf") + " --json");
    EXPECT_EQ(map.exitCode, 0) << map.err;
    EXPECT_NE(map.out.find("\"report\":\"charmap\""), std::string::npos) << map.out;
    EXPECT_NE(map.out.find("\"pages\":" + std::to_string(6 * 3)), std::string::npos) << map.out; // 6 fonts, 3 pages each
}

TEST_F(OutputCommandsTest, PrintFailuresAreOneLineAndLeaveNoPdf)
{
    struct Case {
        std::string arguments;
        const char* fragment;
        int exitCode;
    };
    ASSERT_TRUE(WriteFile(File("there.pdf"), "old"));
    // The range rows show the limits. --to 256 is refused without --unicode, --to 65536 is refused
    // with it, and a negative --from is refused in both. More than three --text options is a usage
    // error with exit 2; every other row exits 1.
    const Case cases[] = {
        {"print " + Fonts() + " --charmap --from -1 --pdf " + Quoted("a.pdf"), "Please enter correct range numbers.", 1},
        {"print " + Fonts() + " --charmap --to 256 --pdf " + Quoted("a.pdf"), "Please enter correct range numbers.", 1},
        {"print " + Fonts() + " --charmap --unicode --to 65536 --pdf " + Quoted("a.pdf"), "Please enter correct range numbers.", 1},
        {"print " + Fonts() + " --text '' --text ' ' --pdf " + Quoted("a.pdf"), "No Text to Print", 1},
        {"print " + Quoted("empty") + " --pdf " + Quoted("a.pdf"), "No Fonts to Print.", 1},
        {"print " + Fonts() + " --pdf " + Quoted("there.pdf"), "exists already", 1},
        {"print " + Fonts() + " --pdf " + Quoted("no/such/folder/a.pdf"), "cannot write", 1},
        {"print " + Fonts() + " --text a --text b --text c --text d --pdf " + Quoted("a.pdf"), "at most three", 2},
    };
    // Made before the loop. The table above only builds strings, so the "empty" case finds a
    // folder with no fonts.
    std::filesystem::create_directory(File("empty"));
    for (const Case& c : cases) {
        const CommandRun run = Glyvant(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(c.fragment), std::string::npos) << c.arguments << "\n" << run.err;
    }
    // Not one of the failing runs left a.pdf behind, and the existing there.pdf kept its content.
    EXPECT_FALSE(std::filesystem::exists(File("a.pdf")));
    EXPECT_EQ(ReadFileBytes(File("there.pdf")), "old");
}

TEST_F(OutputCommandsTest, FontBookWritesTheBookAndRefusesToWriteOverAnyOfItsFiles)
{
    // One line per page makes a book of several pages: B3.html exists and the Images folder holds
    // fontbook6.gif. The title's angle brackets must come out as HTML entities.
    const CommandRun run = Glyvant("fontbook " + Fonts() + " -o " + Quoted("book/new") + " --name B.html --lines 1 --title '<T>'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(File("book/new/B3.html")));
    EXPECT_TRUE(std::filesystem::exists(File("book/new/Images/fontbook6.gif")));
    EXPECT_NE(ReadFileBytes(File("book/new/B.html")).find("<title>&lt;T&gt;</title>"), std::string::npos);

    // Only the main page is removed. The rerun must still refuse because the book's other files
    // exist.
    std::filesystem::remove(File("book/new/B.html"));
    const CommandRun again = Glyvant("fontbook " + Fonts() + " -o " + Quoted("book/new") + " --name B.html --lines 1");
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("exists already (use --overwrite"), std::string::npos) << again.err;
    // B.html is not recreated, so the refusal comes before any file is written.
    EXPECT_FALSE(std::filesystem::exists(File("book/new/B.html")));

    const CommandRun replaced = Glyvant("fontbook " + Fonts() + " -o " + Quoted("book/new") + " --name B.html --lines 1 --overwrite --json");
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_NE(replaced.out.find("\"fonts\":6,\"pages\":3"), std::string::npos) << replaced.out;

    // With --no-images-folder the pictures go next to the pages instead of into Images.
    const CommandRun beside = Glyvant("fontbook " + Fonts() + " -o " + Quoted("flat") + " --no-images-folder --name x.html");
    EXPECT_EQ(beside.exitCode, 0) << beside.err;
    EXPECT_TRUE(std::filesystem::exists(File("flat/fontbook1.gif")));
    // A nested --images path is a usage error, exit 2.
    EXPECT_EQ(Glyvant("fontbook " + Fonts() + " -o " + Quoted("f2") + " --images a/b").exitCode, 2);
}

} // namespace
} // namespace glyvant::test
