// `glyvant collection` as a user would run it: every action, names and paths
// of every kind, damaged files, instances running together, a kill in the
// middle of an add, and the --filter keys of list, scan and collection show.
#include "GlyvantRun.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace glyvant::test {
namespace {

// Whether another program's fontconfig lists the file (loaded fonts show
// through links in the session folder).
bool Listed(const std::string& file)
{
    // fc-list prints one font file path per line, taken from the fontconfig of an outside program.
    std::string output;
    RunCommand("fc-list --format '%{file}\\n'", &output);
    std::istringstream lines(output);
    std::error_code ec;
    // weakly_canonical resolves symlinks in the parts that exist, so a link in the session folder
    // compares equal to its target. The error_code overload keeps a bad path from throwing.
    const std::string wanted = fs::weakly_canonical(file, ec).string();
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && fs::weakly_canonical(line, ec).string() == wanted)
            return true;
    return false;
}

// Each test gets a fresh XDG environment and a font tree: a TrueType font at the top, a bold
// TrueType in a subfolder, and an OpenType font at the top.
class CollectionCommand : public testing::Test {
protected:
    void SetUp() override
    {
        // The folder path holds spaces, &, double quotes and non-ASCII letters, and every command
        // given it must carry these through unchanged.
        m_fonts = m_env.root() + "/my fonts & \"more\"/été";
        fs::create_directories(m_fonts + "/sub");
        m_sans = Copy("GlyvantTestSans-Regular.ttf", m_fonts + "/sans 'quoted'.ttf");
        m_bold = Copy("GlyvantTestSans-Bold.ttf", m_fonts + "/sub/bold.ttf");
        m_serif = Copy("GlyvantTestSerif-Italic.otf", m_fonts + "/serif.otf");
    }

    // With default options, copy_file fails if the target already exists, so each target path is
    // used only once per test.
    static std::string Copy(const std::string& fixture, const std::string& target)
    {
        fs::copy_file(FixtureDir() + "/" + fixture, target);
        return target;
    }

    // Collections live as <name>.gfl under the data home's Glyvant/Collections folder.
    std::string File(const std::string& name) const { return m_env.dataHome() + "/Glyvant/Collections/" + name + ".gfl"; }

    ScopedXdgEnvironment m_env;
    std::string m_fonts;
    std::string m_sans;
    std::string m_bold;
    std::string m_serif;
};

TEST_F(CollectionCommand, EveryActionOnNamesAndPathsOfEveryKind)
{
    const std::string name = "Été & 'Co' x";
    // Leading and trailing spaces are trimmed from the name. A new collection file holds only its
    // header line, ended by CRLF.
    ASSERT_EQ(Glyvant("collection create " + ShellQuote("  " + name + " ")).exitCode, 0);
    EXPECT_EQ(ReadFileBytes(File(name)), "Glyvant Collection\r\n");

    // A folder without -r, a file, and a font that is already there.
    const CommandRun add = Glyvant("collection add " + ShellQuote("ÉTÉ & 'co' X") + " " + ShellQuote(m_fonts) + " "
                                   + ShellQuote(m_bold) + " " + ShellQuote(m_sans));
    // The name is matched case-insensitively, accents included. Without -r a folder adds only its
    // top-level fonts (sans, serif), and not sub/bold.ttf. Adding sans again reports "already in"
    // under the stored name and does not fail.
    EXPECT_EQ(add.exitCode, 0) << add.err;
    EXPECT_EQ(Lines(add.out), (std::vector<std::string>{
                                  "added " + m_sans + " (Glyvant Test Sans)",
                                  "added " + m_serif + " (Glyvant Test Serif Italic)",
                                  "added " + m_bold + " (Glyvant Test Sans Bold)",
                                  "already in " + name + ": " + m_sans + " (Glyvant Test Sans)",
                              }));
    // Each member is stored as path|full name plus CRLF, in the order it was added; the duplicate
    // is not written.
    EXPECT_EQ(ReadFileBytes(File(name)), "Glyvant Collection\r\n" + m_sans + "|Glyvant Test Sans\r\n" + m_serif
                                             + "|Glyvant Test Serif Italic\r\n" + m_bold + "|Glyvant Test Sans Bold\r\n");

    ASSERT_EQ(Glyvant("collection create Second").exitCode, 0);
    // list prints name, a tab and the member count, one collection per line.
    EXPECT_EQ(Glyvant("collection list").out, "Second\t0\n" + name + "\t3\n");

    // A member whose file is gone stays, as "Font not Found".
    fs::remove(m_serif);
    const CommandRun show = Glyvant("collection show " + ShellQuote(name));
    EXPECT_EQ(show.exitCode, 0) << show.err;
    const std::vector<std::string> rows = Lines(show.out);
    // Three member rows plus a summary line.
    ASSERT_EQ(rows.size(), 4u) << show.out;
    EXPECT_EQ(rows[0].substr(0, rows[0].find('\t')), "Glyvant Test Sans");
    // The missing file keeps its stored name, with status "Font not Found". The folder field ends
    // in a slash, and an empty last field follows.
    EXPECT_EQ(rows[2], "Glyvant Test Serif Italic\tFont not Found\tUnknown (Other)\tOpenType\tserif.otf\t" + m_fonts
                           + "/\t");
    // The count includes the member whose file is gone.
    EXPECT_EQ(rows[3], "3 fonts of 3 members");

    // One path that is not a member makes the exit code 1, but the real member is still removed
    // and the file rewritten.
    const CommandRun removed = Glyvant("collection remove " + ShellQuote(name) + " " + ShellQuote(m_serif) + " /nowhere.ttf");
    EXPECT_EQ(removed.exitCode, 1);
    EXPECT_EQ(removed.out, "removed " + m_serif + " (Glyvant Test Serif Italic)\n");
    EXPECT_NE(removed.err.find("/nowhere.ttf: not in collection"), std::string::npos) << removed.err;
    EXPECT_EQ(ReadFileBytes(File(name)),
              "Glyvant Collection\r\n" + m_sans + "|Glyvant Test Sans\r\n" + m_bold + "|Glyvant Test Sans Bold\r\n");

    // Load and unload take every member, for the session.
    const CommandRun load = Glyvant("collection load " + ShellQuote(name));
    // load prints one line per member (two are left), and fontconfig can then see them.
    EXPECT_EQ(load.exitCode, 0) << load.err;
    EXPECT_EQ(Lines(load.out).size(), 2u);
    EXPECT_TRUE(Listed(m_bold));
    EXPECT_EQ(Glyvant("collection unload " + ShellQuote(name)).exitCode, 0);
    EXPECT_FALSE(Listed(m_bold));

    // "second" clashes with "Second", because names compare case-insensitively.
    EXPECT_EQ(Glyvant("collection rename " + ShellQuote(name) + " second").err,
              "glyvant collection: This Collection Name already exists.\n");
    ASSERT_EQ(Glyvant("collection rename " + ShellQuote(name) + " Third").exitCode, 0);
    EXPECT_TRUE(fs::exists(File("Third")));
    // delete finds Third from the lowercase "third".
    ASSERT_EQ(Glyvant("collection delete third").exitCode, 0);
    EXPECT_FALSE(fs::exists(File("Third")));
    EXPECT_EQ(Glyvant("collection list").out, "Second\t0\n");
}

TEST_F(CollectionCommand, BadNamesAndBadUsageAreOneLineEach)
{
    struct Case {
        std::string arguments;
        int exitCode;
        std::string error;
    };
    // Taken exists, so the duplicate-name case has something to clash with.
    ASSERT_EQ(Glyvant("collection create Taken").exitCode, 0);
    // Each bad name or missing collection exits 1 with exactly one stderr line. The long name is
    // 31 characters, one over the limit of 30.
    for (const Case& c : std::vector<Case>{
             {"collection create '  '", 1, "glyvant collection: No Collection Name entered.\n"},
             {"collection create 'a:b'", 1, "glyvant collection: Name contains invalid characters. (<>|\"\\/:*?)\n"},
             {"collection create TAKEN", 1, "glyvant collection: This Collection Name already exists.\n"},
             {"collection create 1234567890123456789012345678901", 1,
              "glyvant collection: The name is longer than 30 characters.\n"},
             {"collection show Nothing", 1, "glyvant collection: Collection Nothing does not exist.\n"},
             {"collection add Nothing /x.ttf", 1, "glyvant collection: Collection Nothing does not exist.\n"},
         }) {
        SCOPED_TRACE(c.arguments);
        const CommandRun run = Glyvant(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.err, c.error);
    }
    // Usage errors exit 2 with one line: no action, an unknown action, missing or extra arguments,
    // -r on create, --filter where it is not accepted, an unknown key or value, and a key with no
    // value.
    for (const char* arguments : {"collection", "collection frobnicate", "collection show", "collection add Taken",
                                  "collection list extra", "collection create Taken -r", "collection load Taken --filter type=raster",
                                  "collection show Taken --filter colour=red", "list --filter type=bitmap",
                                  "scan . --filter family"}) {
        SCOPED_TRACE(arguments);
        const CommandRun run = Glyvant(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    }
}

TEST_F(CollectionCommand, ADamagedFileIsReportedNeverWrittenAndTheOthersLoad)
{
    ASSERT_EQ(Glyvant("collection create Good").exitCode, 0);
    // The length 40 covers every byte of the 39-character literal plus its own terminating NUL,
    // because the constructor with a count does not stop at the embedded NULs.
    const std::string damaged = std::string("Glyvant Collection\r\n/a.ttf|A\r\n\0\0garbage", 40);
    ASSERT_TRUE(WriteFile(File("Damaged"), damaged));
    const CommandRun list = Glyvant("collection list");
    EXPECT_EQ(list.exitCode, 1);
    // The damaged collection is still listed with the one member read before the garbage. The run
    // exits 1 with one error naming the file.
    EXPECT_EQ(list.out, "Damaged\t1\nGood\t0\n");
    EXPECT_EQ(list.err, "glyvant collection: Error Reading File: Damaged.gfl\n");
    const CommandRun add = Glyvant("collection add Damaged " + ShellQuote(m_sans));
    EXPECT_EQ(add.exitCode, 1);
    EXPECT_EQ(add.err.rfind("glyvant collection: Error Reading File: Damaged.gfl", 0), 0u) << add.err;
    // The failed add leaves the damaged file byte for byte as it was.
    EXPECT_EQ(ReadFileBytes(File("Damaged")), damaged);
}

TEST_F(CollectionCommand, InstancesAddingTogetherKeepEveryFont)
{
    ASSERT_EQ(Glyvant("collection create Busy").exitCode, 0);
    std::vector<std::string> fonts;
    for (int i = 0; i < 20; ++i) {
        fonts.push_back(m_fonts + "/copy " + std::to_string(i) + ".ttf");
        // Hard links give 20 distinct paths to the same font data.
        fs::create_hard_link(m_sans, fonts.back());
    }
    std::string script;
    for (const std::string& font : fonts)
        script += ShellQuote(GLYVANT_BINARY) + " collection add Busy " + ShellQuote(font) + " >/dev/null & ";
    ASSERT_EQ(RunCommand(script + "wait"), 0);
    const std::string text = ReadFileBytes(File("Busy"));
    std::set<std::string> members;
    std::istringstream lines(text);
    std::string line;
    // The header line is skipped, and each member's path is the text before '|'. Set equality
    // means no add was lost.
    std::getline(lines, line);
    while (std::getline(lines, line))
        members.insert(line.substr(0, line.find('|')));
    EXPECT_EQ(members, std::set<std::string>(fonts.begin(), fonts.end()));
}

TEST_F(CollectionCommand, AKilledAddLeavesTheOldFileOrTheNewOneWhole)
{
    ASSERT_EQ(Glyvant("collection create Big").exitCode, 0);
    ASSERT_EQ(Glyvant("collection add Big " + ShellQuote(m_bold)).exitCode, 0);
    const std::string before = ReadFileBytes(File("Big"));
    const std::string many = m_env.root() + "/many";
    fs::create_directories(many);
    // 2000 links make the add long enough to be killed partway through.
    for (int i = 0; i < 2000; ++i)
        fs::create_hard_link(m_sans, many + "/font " + std::to_string(i) + ".ttf");

    for (const int delayMs : {5, 40, 150}) {
        SCOPED_TRACE(delayMs);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child's stdout goes to /dev/null. If execl fails, _exit(127) ends the child
            // without running the parent's test code.
            freopen("/dev/null", "w", stdout);
            execl(GLYVANT_BINARY, GLYVANT_BINARY, "collection", "add", "Big", many.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        // SIGKILL cannot be caught, so the add gets no chance to clean up.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const std::string after = ReadFileBytes(File("Big"));
        // Either nothing changed, or all 2,000 went in at once.
        if (after != before) {
            EXPECT_EQ(after.rfind(before, 0), 0u);
            // The changed file starts with the old contents and has 2002 lines: the header, bold,
            // and all 2000 new fonts. The test returns at the first change, since later adds would
            // find those 2000 already present.
            EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 2002);
            return;
        }
    }
}

TEST_F(CollectionCommand, FiltersNarrowScanListAndShow)
{
    const std::string fonts = ShellQuote(m_fonts);
    // Only lines with a tab are font rows, so summary lines are skipped, and each row's name is
    // its first field.
    const auto names = [](const CommandRun& run) {
        std::vector<std::string> found;
        for (const std::string& line : Lines(run.out))
            if (line.find('\t') != std::string::npos)
                found.push_back(line.substr(0, line.find('\t')));
        return found;
    };
    EXPECT_EQ(names(Glyvant("scan -r " + fonts + " --filter type=opentype")),
              (std::vector<std::string>{"Glyvant Test Serif Italic"}));
    EXPECT_EQ(names(Glyvant("scan -r " + fonts + " --filter style=bold")),
              (std::vector<std::string>{"Glyvant Test Sans Bold"}));
    // A repeated --filter narrows the result further, the name value matches case-insensitively,
    // the --filter=value form is accepted, and a comma lists several types.
    EXPECT_EQ(names(Glyvant("scan -r " + fonts + " --filter name=BOLD --filter=type=truetype,opentype")),
              (std::vector<std::string>{"Glyvant Test Sans Bold"}));
    EXPECT_EQ(names(Glyvant("scan -r " + fonts + " --filter name-differs")).size(), 3u);

    ASSERT_EQ(Glyvant("collection create Mixed").exitCode, 0);
    ASSERT_EQ(Glyvant("collection add Mixed -r " + fonts).exitCode, 0);
    EXPECT_EQ(names(Glyvant("collection show Mixed --filter type=opentype")),
              (std::vector<std::string>{"Glyvant Test Serif Italic"}));

    // The installed list, with the fonts installed for the user.
    fs::create_directories(m_env.dataHome() + "/fonts");
    fs::copy_file(m_bold, m_env.dataHome() + "/fonts/bold.ttf");
    // fc-cache refreshes fontconfig, so list sees the newly installed bold; only that installed
    // copy matches name=glyvant.
    RunCommand("fc-cache " + ShellQuote(m_env.dataHome() + "/fonts") + " >/dev/null 2>&1");
    const std::vector<std::string> bold = names(Glyvant("list --filter name=glyvant"));
    EXPECT_EQ(bold, (std::vector<std::string>{"Glyvant Test Sans Bold"}));
}

} // namespace
} // namespace glyvant::test
