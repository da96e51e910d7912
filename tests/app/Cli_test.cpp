// The headless command line, run as a user would run it.
#include "GlyvantRun.h"
#include "support/TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace glyvant::test {
namespace {

// Built once, at static initialisation, from FixtureDir(), and shared by every test here.
const std::string kFixture = FixtureDir() + "/GlyvantTestSans-Regular.ttf";

TEST(Cli, VersionAndHelp)
{
    CommandRun version = Glyvant("--version");
    EXPECT_EQ(version.exitCode, 0);
    // The version line is matched exactly, trailing newline included.
    EXPECT_EQ(version.out, "Glyvant 6.3\n");

    CommandRun help = Glyvant("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("info FILE"), std::string::npos);

    CommandRun unknown = Glyvant("frobnicate");
    EXPECT_NE(unknown.exitCode, 0);
    // An unknown command exits nonzero and prints exactly two stderr lines.
    EXPECT_EQ(Lines(unknown.err).size(), 2u) << unknown.err;
}

TEST(Cli, InfoPrintsEveryPropertyInTextAndJson)
{
    // Text mode prints "Key: value" lines, and JSON mode prints an array with one report per file,
    // using camelCase keys.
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
    EXPECT_EQ(report["familyName"].toString(), "Glyvant Test Sans");
    EXPECT_EQ(report["path"].toString().toStdString(), kFixture);
    EXPECT_EQ(report["type"].toString(), "trueType");
    EXPECT_EQ(report["status"].toInt(), 0);
    EXPECT_TRUE(report.contains("copyright"));
    EXPECT_EQ(report["weightClass"].toInt(), 400);
    EXPECT_EQ(report["embedding"].toObject()["usage"].toString(), "editable");
    // Bits 0 and 29 of ulCodePageRange1, by number and by name.
    EXPECT_EQ(report["codePageBits"].toArray(), QJsonArray({0, 29}));
    EXPECT_EQ(report["codePages"].toArray(), QJsonArray({"Latin 1", "Macintosh Character Set (US Roman)"}));
    // Signed values read as signed.
    EXPECT_EQ(report["typoDescender"].toInt(), -200);

    // Quick mode leaves out what it does not read.
    CommandRun quick = Glyvant("info --quick --json " + ShellQuote(kFixture));
    // The quick report is parsed the same way, taking the first and only element.
    QJsonObject quickReport = QJsonDocument::fromJson(QByteArray::fromStdString(quick.out)).array()[0].toObject();
    EXPECT_EQ(quickReport["fullName"].toString(), report["fullName"].toString());
    EXPECT_EQ(quickReport["weightClass"].toInt(), 400);
    EXPECT_FALSE(quickReport.contains("copyright"));
    EXPECT_FALSE(quickReport.contains("numGlyphs"));
}

// Each bad file gives one error line, and the good fixture placed after them is still reported.
TEST(Cli, BadFilesGiveOneLineErrorsAndTheRestIsStillRead)
{
    TempDir dir;
    const std::string notFont = dir.file("notes.ttf");
    WriteFile(notFont, "this is not a font at all, just some text\n");
    const std::string empty = dir.file("empty.otf");
    WriteFile(empty, "");
    const std::string unreadable = dir.file("locked.ttf");
    WriteFile(unreadable, ReadFileBytes(kFixture));
    // Mode 0 makes the copy unreadable to anyone but root.
    chmod(unreadable.c_str(), 0);
    const bool root = geteuid() == 0; // root reads files whatever their mode

    // The order of this list matches the order of the error lines. The unreadable copy follows the
    // good fixture, so its error, when there is one, is the last line and falls outside the
    // indexed check.
    const std::vector<std::string> bad = {dir.file("missing.ttf"), notFont, empty, dir.path()};
    std::string arguments = "info";
    for (const std::string& file : bad)
        arguments += " " + ShellQuote(file);
    arguments += " " + ShellQuote(kFixture) + " " + ShellQuote(unreadable);

    CommandRun run = Glyvant(arguments);
    EXPECT_NE(run.exitCode, 0);
    std::vector<std::string> errors = Lines(run.err);
    // Root can read the mode-0 file, so the unreadable copy only adds an error line for other
    // users.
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
    // A .pfb alone fails, and the error names the .pfm it looked for beside it.
    CommandRun run = Glyvant("info " + ShellQuote(pfb));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("orphan.pfm"), std::string::npos) << run.err;
}

} // namespace
} // namespace glyvant::test
