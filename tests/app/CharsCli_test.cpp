// `glyvant charsearch` and `glyvant report`, run as a user would run them.
#include "GlyvantRun.h"
#include "support/SfntBuilder.h"
#include "support/TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>

namespace glyvant::test {
namespace {

// Looks for an exact whole-line match, so a report line counts only when its full text agrees. It
// is used where a line's position in the report varies from file to file.
bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Each search text prints its own hits and then its own "N Characters found" line, so two texts
// give two count lines. A hit line holds four tab-separated fields: U+hex code, decimal code, name
// and block.
TEST(CharsCli, CharSearchPrintsOneLinePerHitThenTheCount)
{
    ScopedXdgEnvironment environment;
    // Under --number, "Euro" parses as no code and gives 0 hits, while 8364 is 0x20AC, the Euro
    // Sign.
    const CommandRun run = Glyvant("charsearch Euro 8364 --number");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "0 Characters found\n"
                       "U+20AC\t8364\tEuro Sign\tCurrency Symbols\n"
                       "1 Characters found\n");
    // With no mode option, a text matches by name first (the two Euro names) and then as
    // characters, one hit per letter in text order (E, u, r, o). That gives 2 + 4 = 6 hits.
    const CommandRun all = Glyvant("charsearch Euro");
    EXPECT_EQ(Lines(all.out), (std::vector<std::string>{
                                  "U+20A0\t8352\tEuro-Currency Sign\tCurrency Symbols",
                                  "U+20AC\t8364\tEuro Sign\tCurrency Symbols",
                                  "U+0045\t69\tLatin Capital Letter E\tBasic Latin",
                                  "U+0075\t117\tLatin Small Letter U\tBasic Latin",
                                  "U+0072\t114\tLatin Small Letter R\tBasic Latin",
                                  "U+006F\t111\tLatin Small Letter O\tBasic Latin",
                                  "6 Characters found",
                              }));
    // A leading $ marks hex, so $FFFD is 65533. The block field is empty here, but its tab stays,
    // so the line still has four fields.
    EXPECT_EQ(Glyvant("charsearch '$FFFD' --number").out, "U+FFFD\t65533\tReplacement Character\t\n1 Characters found\n");
}

// The JSON output is one object per search text, in argument order. Each object holds the text,
// its hits and an error that is null unless the text failed.
TEST(CharsCli, CharSearchJsonHoldsEachTextWithItsHits)
{
    ScopedXdgEnvironment environment;
    // '(' is not a valid --name pattern, so the run exits 1. Its error names the offset and goes
    // to stderr as one line, while "euro sign" still finds its hit.
    const CommandRun run = Glyvant("charsearch --json --name 'euro sign' '('");
    EXPECT_EQ(run.exitCode, 1);
    const QJsonArray searches = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).array();
    ASSERT_EQ(searches.size(), 2);
    const QJsonObject euro = searches[0].toObject();
    EXPECT_EQ(euro["text"].toString(), "euro sign");
    EXPECT_TRUE(euro["error"].isNull());
    const QJsonArray hits = euro["hits"].toArray();
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits[0].toObject()["code"].toInt(), 0x20AC);
    EXPECT_EQ(hits[0].toObject()["name"].toString(), "Euro Sign");
    EXPECT_EQ(hits[0].toObject()["block"].toString(), "Currency Symbols");
    EXPECT_EQ(searches[1].toObject()["hits"].toArray().size(), 0);
    EXPECT_TRUE(searches[1].toObject()["error"].toString().contains("offset 1"));
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
}

TEST(CharsCli, CharSearchBadInputGivesNoHitsOrOneErrorLine)
{
    ScopedXdgEnvironment environment;
    struct Case {
        std::string arguments;
        int exitCode;
        std::size_t errorLines;
        std::string lastLine;
    };
    // Numbers that are negative, above U+10FFFF, too big to parse or empty give no hits and no
    // error; "--" lets -1 pass as a text. The two bytes 0xFF 0xFE are not valid UTF-8 and give one
    // error. A four-byte UTF-8 character under --char finds nothing without error. The last case
    // shows that a failed text does not stop the ones after it.
    const Case cases[] = {
        {"--number -- -1 '$110000' 99999999999 ''", 0, 0, "0 Characters found"},
        {"--name '('", 1, 1, ""},
        // A runaway expression stops at the match limit instead of hanging.
        {"--name '^(\\w+\\s?)*$'", 1, 1, ""},
        {"\"$(printf '\\377\\376')\"", 1, 1, ""},
        {"--char \"$(printf '\\360\\237\\230\\200')\"", 0, 0, "0 Characters found"},
        {"'(' Euro", 1, 1, "6 Characters found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CommandRun run = Glyvant("charsearch " + c.arguments, {}, 20);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(Lines(run.err).size(), c.errorLines) << run.err;
        // An empty lastLine means the tail of stdout is not checked for that case.
        if (!c.lastLine.empty()) {
            ASSERT_FALSE(Lines(run.out).empty());
            EXPECT_EQ(Lines(run.out).back(), c.lastLine);
        }
    }
    // The text in an error line is escaped.
    const CommandRun escaped = Glyvant("charsearch --name \"$(printf '\\033[31m(')\"");
    // The ESC byte never reaches stderr raw; it is written as \x1B with uppercase hex, followed by
    // the rest of the text.
    EXPECT_EQ(escaped.err.find('\x1b'), std::string::npos) << escaped.err;
    EXPECT_NE(escaped.err.find("\\x1B[31m("), std::string::npos) << escaped.err;
}

// One file is copied into the user font folder so it reports as installed, and one has an ESC
// sequence in its name. The other files fail in three ways: missing, not a font, and a .pfb with
// no metrics file beside it.
TEST(CharsCli, ReportPrintsThePageForEachFile)
{
    ScopedXdgEnvironment environment;
    TempDir dir;
    const std::string installed = environment.dataHome() + "/fonts/sans.ttf";
    ASSERT_TRUE(WriteFile(installed, ReadFileBytes(FixtureDir() + "/GlyvantTestSans-Regular.ttf")));
    const std::string browsed = dir.file("bold\x1b[2J.ttf");
    ASSERT_TRUE(WriteFile(browsed, ReadFileBytes(FixtureDir() + "/GlyvantTestSans-Bold.ttf")));
    ASSERT_TRUE(WriteFile(dir.file("broken.ttf"), "<b>not</b> a font"));
    ASSERT_TRUE(WriteFile(dir.file("lonely.pfb"), "%!PS-AdobeFont-1.0"));

    const CommandRun run = Glyvant("report " + ShellQuote(installed) + " " + ShellQuote(browsed) + " "
                                   + ShellQuote(dir.file("missing.ttf")) + " " + ShellQuote(dir.file("broken.ttf")) + " "
                                   + ShellQuote(dir.file("lonely.pfb")));
    // Errors set exit code 1, yet every file is still handled, and the error lines come in
    // argument order.
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<std::string> errors = Lines(run.err);
    ASSERT_EQ(errors.size(), 3u) << run.err;
    EXPECT_NE(errors[0].find("missing.ttf"), std::string::npos);
    EXPECT_NE(errors[1].find("broken.ttf: not a TrueType or OpenType font"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("lonely.pfb: no metrics file found"), std::string::npos) << errors[2];

    const std::vector<std::string> lines = Lines(run.out);
    // The first file's report opens with its path, then the "Font Names" heading with two trailing
    // tabs, then labels padded before a tab and the value.
    EXPECT_EQ(lines[0], "File: " + installed);
    EXPECT_EQ(lines[1], "Font Names\t\t");
    EXPECT_EQ(lines[2], "Full Font Name :          \tGlyvant Test Sans");
    EXPECT_TRUE(Has(lines, "This font is installed."));
    // The escaped name appears in both the File and Path lines, and no raw ESC byte is left
    // anywhere in stdout.
    EXPECT_TRUE(Has(lines, "File: " + dir.file("bold\\x1B[2J.ttf")));
    EXPECT_TRUE(Has(lines, "Path :\t" + dir.file("bold\\x1B[2J.ttf")));
    EXPECT_TRUE(Has(lines, "This font is not installed."));
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
    // The broken file still gets its report.
    EXPECT_TRUE(Has(lines, "File: " + dir.file("broken.ttf")));
    // A file that exists but cannot be parsed still gets a report holding the read error and
    // unknown embedding rights. A missing file gets no report at all.
    EXPECT_TRUE(Has(lines, "The font file could not be read: not a TrueType or OpenType font (no usable name table)"));
    EXPECT_TRUE(Has(lines, "Embedding rights unknown"));
    EXPECT_FALSE(Has(lines, "File: " + dir.file("missing.ttf")));
}

// In JSON each file is an object with its path and its lines, and each line carries its text and a
// heading flag.
TEST(CharsCli, ReportJsonMarksTheHeadings)
{
    ScopedXdgEnvironment environment;
    const std::string font = FixtureDir() + "/GlyvantTestSerif-Italic.otf";
    const CommandRun run = Glyvant("report --json " + ShellQuote(font));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonArray files = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).array();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].toObject()["file"].toString().toStdString(), font);
    const QJsonArray lines = files[0].toObject()["lines"].toArray();
    ASSERT_GT(lines.size(), 50);
    EXPECT_EQ(lines[0].toObject()["text"].toString(), "Font Names\t\t");
    EXPECT_TRUE(lines[0].toObject()["heading"].toBool());
    EXPECT_FALSE(lines[1].toObject()["heading"].toBool());
    bool typeLine = false;
    // The loop scans every line for the font type line, because its index is not fixed.
    for (const QJsonValue& line : lines)
        typeLine = typeLine || line.toObject()["text"].toString() == "This is an OpenType (Postscript Outlines) Font.";
    EXPECT_TRUE(typeLine);
}

} // namespace
} // namespace glyvant::test
