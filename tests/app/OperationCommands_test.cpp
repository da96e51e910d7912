// install, uninstall, load, unload and archive on the command line, checked
// with a separate fc-list and unzip run in the same temporary XDG folders.
#include "GlyvantRun.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace glyvant::test {
namespace {

// Asks fontconfig, run as its own process, for the file path of every font it lists, one per line,
// and compares each with the wanted file after weakly_canonical on both sides. A relative or
// differently spelled path to the same file still matches. The error_code overload keeps a path
// that cannot be resolved from throwing.
bool Listed(const std::string& file)
{
    std::string output;
    // The format prints only the file path. The backslash is doubled for C++, and the single
    // quotes keep the shell from reading the percent sign or braces.
    RunCommand("fc-list --format '%{file}\\n'", &output);
    std::istringstream lines(output);
    std::error_code ec;
    const std::string wanted = fs::weakly_canonical(file, ec).string();
    // Empty lines are skipped so that they are never compared with the wanted path.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && fs::weakly_canonical(line, ec).string() == wanted)
            return true;
    return false;
}

// Each test gets its own XDG folders plus a downloads folder under their root that holds a copy of
// the fixture font. Installs, moves and trashing then act on that copy and never on the fixture
// itself.
class OperationCommands : public testing::Test {
protected:
    void SetUp() override
    {
        m_downloads = m_env.root() + "/downloads";
        fs::create_directories(m_downloads);
        m_font = m_downloads + "/GlyvantTestSans-Regular.ttf";
        fs::copy_file(FixtureDir() + "/GlyvantTestSans-Regular.ttf", m_font);
        // The fonts folder under the data home. A plain install copies the font here, as the
        // FontsTrash case expects.
        m_fonts = m_env.dataHome() + "/fonts";
    }

    ScopedXdgEnvironment m_env;
    std::string m_downloads;
    std::string m_font;
    std::string m_fonts;
};

TEST_F(OperationCommands, InstallAndUninstallInEachWay)
{
    struct Case {
        const char* name;
        std::string install; // options
        std::string uninstall;
        std::string installed;   // the file fontconfig lists
        // For LeaveKeep this is the downloaded file itself, so the check below proves that an
        // uninstall in leave mode does not touch it.
        std::string leftAt;      // where the installed file is afterwards ("" : gone)
    };
    const std::string folder = m_env.root() + "/installed";
    const std::string away = m_env.root() + "/away";
    fs::create_directories(folder);
    fs::create_directories(away);
    const std::string name = "GlyvantTestSans-Regular.ttf";
    // Three pairings run one after the other in the same environment. A default install copies
    // into the fonts folder and --trash sends the copy to Trash/files. Leave mode registers the
    // downloaded file where it lies and a plain uninstall keeps it. Folder mode copies into a
    // chosen folder and --move carries the copy to another one.
    const std::vector<Case> cases = {
        {"FontsTrash", "", "--trash", m_fonts + "/" + name, m_env.dataHome() + "/Trash/files/" + name},
        {"LeaveKeep", "--mode leave", "", m_font, m_font},
        {"FolderMove", "--mode folder " + ShellQuote(folder), "--move " + ShellQuote(away), folder + "/" + name,
         away + "/" + name},
    };
    // Read once so every case can check that the file left behind is byte for byte the font. It
    // also shows the downloaded original never changes.
    const std::string bytes = ReadFileBytes(m_font);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandRun install = Glyvant("install " + ShellQuote(m_font) + " " + c.install);
        ASSERT_EQ(install.exitCode, 0) << install.err;
        EXPECT_NE(install.out.find("installed Glyvant Test Sans: " + c.installed), std::string::npos) << install.out;
        // Checking through a separate fc-list shows the install is visible to fontconfig outside
        // the glyvant process, not just reported by it.
        EXPECT_TRUE(Listed(c.installed));

        const CommandRun uninstall = Glyvant("uninstall 'Glyvant Test Sans' " + c.uninstall);
        ASSERT_EQ(uninstall.exitCode, 0) << uninstall.err;
        EXPECT_NE(uninstall.out.find("uninstalled Glyvant Test Sans"), std::string::npos) << uninstall.out;
        EXPECT_FALSE(Listed(c.installed));
        EXPECT_EQ(ReadFileBytes(c.leftAt), bytes);
        EXPECT_EQ(ReadFileBytes(m_font), bytes) << "the downloaded file stays";
    }
}

TEST_F(OperationCommands, ExistingFilesAreFailuresUnlessOverwriteIsGiven)
{
    // Puts a file with foreign content where a default install would copy the font. The install
    // must refuse, point at --overwrite and leave that content as it was.
    ASSERT_TRUE(WriteFile(m_fonts + "/GlyvantTestSans-Regular.ttf", "someone else's file"));
    const CommandRun refused = Glyvant("install " + ShellQuote(m_font));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("cannot install Glyvant Test Sans"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("--overwrite"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(m_fonts + "/GlyvantTestSans-Regular.ttf"), "someone else's file");

    // With --overwrite the foreign file is replaced by exactly the downloaded bytes.
    const CommandRun replaced = Glyvant("install --overwrite " + ShellQuote(m_font));
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_EQ(ReadFileBytes(m_fonts + "/GlyvantTestSans-Regular.ttf"), ReadFileBytes(m_font));

    const std::string away = m_env.root() + "/away";
    // A file of the same name already waits in the move target. The uninstall must fail with exit
    // 1 rather than replace it.
    ASSERT_TRUE(WriteFile(away + "/GlyvantTestSans-Regular.ttf", "old"));
    const CommandRun kept = Glyvant("uninstall 'Glyvant Test Sans' --move " + ShellQuote(away));
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_NE(kept.err.find("Glyvant Test Sans"), std::string::npos) << kept.err;
    EXPECT_EQ(ReadFileBytes(away + "/GlyvantTestSans-Regular.ttf"), "old");
    // The installed copy is still in the fonts folder, so the failed move removed nothing.
    EXPECT_TRUE(fs::exists(m_fonts + "/GlyvantTestSans-Regular.ttf"));
}

TEST_F(OperationCommands, LoadAndUnloadForTheSession)
{
    // One existing font and one missing path. Exit 1 reports the missing one, yet the existing
    // font is still loaded, so one failure does not stop the other argument.
    const CommandRun load = Glyvant("load " + ShellQuote(m_font) + " " + ShellQuote(m_downloads + "/none.ttf"));
    EXPECT_EQ(load.exitCode, 1);
    EXPECT_NE(load.out.find("loaded " + m_font), std::string::npos);
    EXPECT_NE(load.err.find("none.ttf"), std::string::npos);
    EXPECT_TRUE(Listed(m_font));
    const CommandRun unload = Glyvant("unload " + ShellQuote(m_font));
    EXPECT_EQ(unload.exitCode, 0) << unload.err;
    EXPECT_FALSE(Listed(m_font));
    // Unloading only takes the font out of fontconfig's list; the file stays on disk.
    EXPECT_TRUE(fs::exists(m_font));
}

TEST_F(OperationCommands, JustUninstallKeepsTheFontOutAfterANewLoginUntilItIsInstalledAgain)
{
    const std::string installed = m_fonts + "/GlyvantTestSans-Regular.ttf";
    // Removing the glyvant folder in the runtime directory discards the per-session state, as a
    // new login would.
    const auto newLogin = [&] { fs::remove_all(m_env.runtimeDir() + "/glyvant"); };
    ASSERT_EQ(Glyvant("install " + ShellQuote(m_font)).exitCode, 0);
    const CommandRun uninstall = Glyvant("uninstall 'Glyvant Test Sans'");
    ASSERT_EQ(uninstall.exitCode, 0) << uninstall.err;
    ASSERT_TRUE(fs::exists(installed)) << "the file stays";
    // A plain uninstall keeps the file in the fonts folder, yet fontconfig must stop listing it.
    // Because the exclusion survives newLogin, it does not live in the runtime folder.
    EXPECT_FALSE(Listed(installed));
    newLogin();
    EXPECT_FALSE(Listed(installed));

    // Installing the very file that already sits in the fonts folder, so source and target are the
    // same path.
    const CommandRun again = Glyvant("install " + ShellQuote(installed)); // the kept file itself
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_TRUE(Listed(installed));
    newLogin();
    EXPECT_TRUE(Listed(installed));
}

TEST_F(OperationCommands, LoadAndUnloadSayWhyTheyFailed)
{
    // A runtime folder that is a file: no session folder can be made there.
    const std::string notAFolder = m_env.root() + "/runtime-file";
    ASSERT_TRUE(WriteFile(notAFolder, ""));
    const CommandRun load = Glyvant("load " + ShellQuote(m_font) + " " + ShellQuote(m_downloads),
                                    "", 0, "XDG_RUNTIME_DIR=" + ShellQuote(notAFolder) + " ");
    EXPECT_EQ(load.exitCode, 1);
    EXPECT_NE(load.err.find("cannot load " + m_font + ": cannot create the folder \"" + notAFolder
                            + "/glyvant\": Not a directory"),
              std::string::npos)
        << load.err;
    // A folder given to load is reported as a folder, and it is never read as a font, as the
    // following check shows.
    EXPECT_NE(load.err.find("cannot load " + m_downloads + ": is a folder"), std::string::npos) << load.err;
    EXPECT_EQ(load.err.find("not a font"), std::string::npos) << load.err;
    EXPECT_FALSE(Listed(m_font));

    const CommandRun unload = Glyvant("unload " + ShellQuote(m_font));
    EXPECT_EQ(unload.exitCode, 1);
    // Nothing was loaded in the failed run above, so unload must say the font is not loaded.
    EXPECT_NE(unload.err.find("cannot unload " + m_font + ": it is not loaded"), std::string::npos) << unload.err;
}

TEST_F(OperationCommands, ArchiveHoldsEachFileWithItsMetricsAndNamesFailures)
{
    const std::string pfb = "/usr/share/texlive/texmf-dist/fonts/type1/public/rsfs/rsfs10.pfb";
    const std::string pfm = "/usr/share/texlive/texmf-dist/fonts/type1/public/rsfs/rsfs10.pfm";
    // A Type 1 font from texlive with its metrics file is used when present. Without both files
    // the test is skipped.
    if (!fs::exists(pfb) || !fs::exists(pfm))
        GTEST_SKIP() << "texlive-fonts-recommended is not installed";
    // The metrics sit in a PFM subfolder next to the .pfb. The archive must still find them and
    // add them.
    fs::create_directories(m_downloads + "/PFM");
    fs::copy_file(pfb, m_downloads + "/rsfs10.pfb");
    fs::copy_file(pfm, m_downloads + "/PFM/rsfs10.pfm");
    const std::string zip = m_env.root() + "/fonts.zip";
    const std::string files = ShellQuote(m_font) + " " + ShellQuote(m_downloads + "/rsfs10.pfb");

    // The missing gone.ttf makes the run exit 1, yet the zip is still written with the other
    // files.
    const CommandRun run = Glyvant("archive " + ShellQuote(zip) + " " + files + " " + ShellQuote(m_downloads + "/gone.ttf"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("gone.ttf"), std::string::npos) << run.err;
    // The -tqq flags test every entry quietly; exit 0 means the archive is intact.
    EXPECT_EQ(RunCommand("unzip -tqq " + ShellQuote(zip) + " >/dev/null"), 0);
    std::string listing;
    RunCommand("unzip -Z1 " + ShellQuote(zip), &listing);
    std::set<std::string> names;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);)
        names.insert("/" + line);
    EXPECT_EQ(names, (std::set<std::string>{m_font, m_downloads + "/rsfs10.pfb", m_downloads + "/PFM/rsfs10.pfm"}));

    const std::string before = ReadFileBytes(zip);
    // The zip exists now. Without --overwrite the archive is refused and the old bytes stay.
    const CommandRun again = Glyvant("archive " + ShellQuote(zip) + " " + ShellQuote(m_font));
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("--overwrite"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(zip), before);
    EXPECT_EQ(Glyvant("archive --overwrite " + ShellQuote(zip) + " " + ShellQuote(m_font)).exitCode, 0);
    // The new zip holds only the one font, so its bytes differ from the three-file zip.
    EXPECT_NE(ReadFileBytes(zip), before);
}

TEST_F(OperationCommands, BadUsage)
{
    // Each list is a usage error: missing operands, an unknown mode, a nonexistent folder for
    // --mode folder or --move, and unknown options. Every one must give exit 2 with the usage line
    // on stderr.
    for (const char* arguments : {"install", "install --mode nowhere x.ttf", "install --mode folder /nonexistent x.ttf",
                                  "uninstall", "uninstall X --move /nonexistent", "load", "unload --frob x",
                                  "archive out.zip", "uninstall --bogus X"}) {
        const CommandRun run = Glyvant(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.err.find("usage: glyvant"), std::string::npos) << arguments;
    }
    EXPECT_NE(Glyvant("--help").out.find("--overwrite"), std::string::npos);
}

} // namespace
} // namespace glyvant::test
