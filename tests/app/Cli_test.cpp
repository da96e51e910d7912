// The headless command line, run as a user would run it.
#include "GlyvantRun.h"
#include "support/TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace glyvant::test {
namespace {

const std::string kFixture = FixtureDir() + "/GlyvantTestSans-Regular.ttf";

TEST(Cli, VersionAndHelp)
{
    CommandRun version = Glyvant("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "Glyvant 6.3\n");

    CommandRun help = Glyvant("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("info FILE"), std::string::npos);

    CommandRun unknown = Glyvant("frobnicate");
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_EQ(Lines(unknown.err).size(), 2u) << unknown.err;
}

TEST(Cli, InfoPrintsEveryPropertyInTextAndJson)
{
    CommandRun text = Glyvant("info " + ShellQuote(kFixture));
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("FamilyName: Glyvant Test Sans\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("NumGlyphs: "), std::string::npos);
    EXPECT_NE(text.out.find("Panose: "), std::string::npos);

    CommandRun json = Glyvant("info --json " + ShellQuote(kFixture));
    ASSERT_EQ(json.exitCode, 0) << json.err;
    QJsonArray reports = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).array();
    ASSERT_EQ(reports.size(), 1);
    QJsonObject report = reports[0].toObject();
    EXPECT_EQ(report["FamilyName"].toString(), "Glyvant Test Sans");
    EXPECT_EQ(report["Status"].toInt(), 0);
    EXPECT_TRUE(report.contains("Copyright"));
    EXPECT_EQ(report["CodePageString"].toString().size(), 64);

    // Quick mode leaves out what it does not read.
    CommandRun quick = Glyvant("info --quick --json " + ShellQuote(kFixture));
    QJsonObject quickReport = QJsonDocument::fromJson(QByteArray::fromStdString(quick.out)).array()[0].toObject();
    EXPECT_EQ(quickReport["FullName"].toString(), report["FullName"].toString());
    EXPECT_FALSE(quickReport.contains("Copyright"));
    EXPECT_FALSE(quickReport.contains("NumGlyphs"));
}

TEST(Cli, BadFilesGiveOneLineErrorsAndTheRestIsStillRead)
{
    TempDir dir;
    const std::string notFont = dir.file("notes.ttf");
    WriteFile(notFont, "this is not a font at all, just some text\n");
    const std::string empty = dir.file("empty.otf");
    WriteFile(empty, "");
    const std::string unreadable = dir.file("locked.ttf");
    WriteFile(unreadable, ReadFileBytes(kFixture));
    chmod(unreadable.c_str(), 0);
    const bool root = geteuid() == 0; // root reads files whatever their mode

    const std::vector<std::string> bad = {dir.file("missing.ttf"), notFont, empty, dir.path()};
    std::string arguments = "info";
    for (const std::string& file : bad)
        arguments += " " + ShellQuote(file);
    arguments += " " + ShellQuote(kFixture) + " " + ShellQuote(unreadable);

    CommandRun run = Glyvant(arguments);
    EXPECT_NE(run.exitCode, 0);
    std::vector<std::string> errors = Lines(run.err);
    ASSERT_EQ(errors.size(), bad.size() + (root ? 0 : 1)) << run.err;
    for (size_t i = 0; i < bad.size(); ++i)
        EXPECT_NE(errors[i].find(bad[i]), std::string::npos) << errors[i];
    EXPECT_NE(run.out.find("FamilyName: Glyvant Test Sans"), std::string::npos);
}

TEST(Cli, Type1FontsReportTheirMetricsFile)
{
    TempDir dir;
    const std::string pfb = dir.file("orphan.pfb");
    WriteFile(pfb, "%!PS-AdobeFont-1.0: Orphan\n");
    CommandRun run = Glyvant("info " + ShellQuote(pfb));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("orphan.pfm"), std::string::npos) << run.err;
}

TEST(Cli, TheReadmeListsEveryCommandAsHelpDoes)
{
    // --help: a usage line per command, its description indented below it.
    const std::vector<std::string> help = Lines(Glyvant("--help").out);
    std::set<std::string> commands;
    for (std::size_t i = 0; i + 1 < help.size(); ++i)
        if (help[i].starts_with("  ") && std::islower(static_cast<unsigned char>(help[i][2]))
            && help[i + 1].starts_with("      "))
            commands.insert(help[i].substr(2));
    EXPECT_GE(commands.size(), 10u);

    // The README: the first cell of each row of the command table.
    const std::string readme = ReadFileBytes(SourceDir() + "/README.md");
    const std::size_t section = readme.find("## Command line");
    ASSERT_NE(section, std::string::npos);
    std::set<std::string> listed;
    for (const std::string& line : Lines(readme.substr(section, readme.find("\n## ", section + 1) - section))) {
        if (!line.starts_with("| `glyvant ") || line.starts_with("| `glyvant --"))
            continue;
        std::string cell = line.substr(11, line.find('`', 11) - 11);
        for (std::size_t at = cell.find("\\|"); at != std::string::npos; at = cell.find("\\|", at))
            cell.erase(at, 1);
        listed.insert(cell);
    }
    EXPECT_EQ(listed, commands);
}

} // namespace
} // namespace glyvant::test
