// `glyvant chars`, run as a user would run it: the cells of a block or of a
// code page from the font's own cmap, the coverage, and the errors.
#include "GlyvantRun.h"
#include "support/SfntBuilder.h"
#include "support/TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace glyvant::test {
namespace {

QJsonArray JsonOf(const CommandRun& run)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).array();
}

std::string Regular()
{
    return ShellQuote(FixtureDir() + "/GlyvantTestSans-Regular.ttf");
}

TEST(CharMapCli, BlockCellsCarryCharacterGlyphAndName)
{
    ScopedXdgEnvironment environment;
    const CommandRun run = Glyvant("chars " + Regular() + " --block 'basic latin' --json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject font = JsonOf(run).at(0).toObject();
    EXPECT_EQ(font["block"].toString(), "Basic Latin");
    EXPECT_TRUE(font["bold"].toBool()); // the fixture sets Unicode range bit 0
    const QJsonArray cells = font["cells"].toArray();
    ASSERT_EQ(cells.size(), 0x7F - 0x20 + 1);
    const QJsonObject a = cells.at(0x41 - 0x20).toObject();
    EXPECT_EQ(a["code"].toInt(), 0x41);
    EXPECT_EQ(a["char"].toString(), "A");
    EXPECT_GT(a["glyph"].toInt(), 0);
    EXPECT_EQ(a["name"].toString(), "Latin Capital Letter A");
    // A character the font lacks draws its missing glyph.
    EXPECT_EQ(cells.at(1)["glyph"].toInt(-1), 0);

    const CommandRun plain = Glyvant("chars " + Regular() + " --block 1");
    EXPECT_EQ(Lines(plain.out).at(1), "U+0020\tU+0020\t1\tSpace");
    // No option: block 0, the whole plane from U+0020.
    EXPECT_EQ(Lines(Glyvant("chars " + Regular()).out).size(), 1u + 0xFFFF - 0x20 + 1);
}

TEST(CharMapCli, CodePagesOfTheFontAndASymbolFont)
{
    ScopedXdgEnvironment environment;
    TempDir dir;
    // Only a (3,0) subtable with glyphs at U+F020..U+F0FF, and the Symbol bit.
    Os2Fields os2;
    os2.ulCodePageRange = {0x80000000, 0};
    SfntBuilder symbol;
    symbol.add("OS/2", BuildOs2(os2))
        .add("cmap", BuildCmap({{3, 0, CmapFormat4({{0xF020, 0xF0FF, static_cast<std::int16_t>(3 - 0xF020)}})}}));
    const std::string symbolPath = dir.file("symbol.ttf");
    ASSERT_TRUE(WriteBytes(symbolPath, symbol.build()));

    const CommandRun run = Glyvant("chars " + ShellQuote(symbolPath) + " --codepage symbol --json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject font = JsonOf(run).at(0).toObject();
    EXPECT_EQ(font["codepage"].toString(), "Symbol Charset");
    EXPECT_TRUE(font["bold"].isNull());
    const QJsonArray cells = font["cells"].toArray();
    ASSERT_EQ(cells.size(), 256);
    EXPECT_EQ(cells.at(0x41)["glyph"].toInt(), 3 + 0x21);
    EXPECT_TRUE(cells.at(0x41)["char"].isNull());
    // The Unicode block reaches the same glyphs at the low codes.
    const QJsonArray basic = JsonOf(Glyvant("chars " + ShellQuote(symbolPath) + " --block 1 --json"))
                                 .at(0)["cells"].toArray();
    EXPECT_EQ(basic.at(0x41 - 0x20)["glyph"].toInt(), 3 + 0x21);

    // 1252 is listed by the fixture; a byte 1252 leaves unassigned draws nothing.
    const QJsonArray western =
        JsonOf(Glyvant("chars " + Regular() + " --codepage 1252 --json")).at(0)["cells"].toArray();
    EXPECT_TRUE(western.at(0x81)["glyph"].isNull());
    EXPECT_EQ(western.at(0x80)["char"].toString(), QString::fromUtf8("\u20AC"));
    EXPECT_EQ(western.at(0x80)["glyph"].toInt(-1), 0);

    // A code page the font does not list is an error; the other files go on.
    const CommandRun missing = Glyvant("chars " + Regular() + " " + ShellQuote(symbolPath) + " --codepage 1251");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(Lines(missing.err).size(), 2u);
    EXPECT_NE(missing.err.find("does not list code page 1251"), std::string::npos);
    EXPECT_EQ(Glyvant("chars " + Regular() + " --codepage 9999").exitCode, 2);
    EXPECT_EQ(Glyvant("chars " + Regular() + " --codepage 1252 --coverage").exitCode, 2);
}

TEST(CharMapCli, CoverageAndBadFiles)
{
    ScopedXdgEnvironment environment;
    TempDir dir;
    SfntBuilder bare;
    bare.add("OS/2", BuildOs2(Os2Fields()));
    const std::string noCmap = dir.file("nocmap.ttf");
    ASSERT_TRUE(WriteBytes(noCmap, bare.build()));
    const std::string text = dir.file("text.ttf");
    ASSERT_TRUE(WriteBytes(text, ToBytes("plain text, not a font")));

    const CommandRun run = Glyvant("chars --coverage --json " + Regular() + " " + ShellQuote(noCmap) + " "
                                   + ShellQuote(text) + " " + ShellQuote(dir.file("missing.ttf")));
    EXPECT_EQ(run.exitCode, 1);
    const QJsonArray fonts = JsonOf(run);
    ASSERT_EQ(fonts.size(), 2);
    EXPECT_EQ(fonts.at(0)["count"].toInt(), 63);
    EXPECT_EQ(QJsonDocument(fonts.at(0)["ranges"].toArray()).toJson(QJsonDocument::Compact),
              "[[32,32],[48,57],[65,90],[97,122]]");
    // A font without a cmap maps nothing, and that is no error.
    EXPECT_EQ(fonts.at(1)["count"].toInt(-1), 0);
    const std::vector<std::string> errors = Lines(run.err);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("not a TrueType or OpenType font"), std::string::npos);
}

} // namespace
} // namespace glyvant::test
