// Compares the reader with an independent one (fontTools, through
// tests/fixtures/reference_dump.py) on every sfnt font of the system and on
// the fixtures.
#include "fontinfo/TTrueTypeInfo.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace glyvant::test {
namespace {

namespace fs = std::filesystem;

// Compares extensions without regard to case, so .TTF counts too. The cast to unsigned char keeps
// std::tolower defined for bytes above 127.
bool IsSfntFileName(const fs::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".ttf" || extension == ".otf" || extension == ".ttc" || extension == ".otc";
}

std::vector<std::string> FontFilesUnder(const std::vector<std::string>& roots)
{
    std::vector<std::string> files;
    for (const std::string& root : roots) {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec) && IsSfntFileName(it->path()))
                files.push_back(it->path().string());
        }
    }
    // Sorting and removing duplicates means a path reached from two roots as the same string is
    // read and compared once.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

QJsonObject RunReference(const std::vector<std::string>& files, const TempDir& dir)
{
    const std::string listPath = dir.file("fonts.txt");
    const std::string outPath = dir.file("reference.json");
    {
        std::ofstream list(listPath);
        for (const std::string& file : files)
            list << file << "\n";
    }
    const std::string script = SourceDir() + "/tests/fixtures/reference_dump.py";
    // Each argument is quoted separately, so paths with spaces reach the script intact.
    const std::string command = ShellQuote(GLYVANT_FIXTURE_PYTHON) + " " + ShellQuote(script) + " "
        + ShellQuote(listPath) + " " + ShellQuote(outPath);
    // A non-zero exit records a failure but goes on. A missing output file then returns an empty
    // object, and the size assertion in the caller stops the test.
    EXPECT_EQ(RunCommand(command), 0) << command;
    QFile out(QString::fromStdString(outPath));
    if (!out.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(out.readAll()).object();
}

// The bits of the words, most significant word first, as "0"/"1" text.
std::string Bits(const QJsonArray& wordsLeastSignificantFirst)
{
    // Walks from the last word down and from bit 31 down within each word, giving 32 characters
    // per word. For example [1, 0] gives thirty-two '0', then thirty-one '0' and a final '1'. This
    // matches the reader's layout, where the last character is bit 0.
    std::string text;
    for (qsizetype i = wordsLeastSignificantFirst.size() - 1; i >= 0; --i) {
        const auto word = static_cast<std::uint32_t>(wordsLeastSignificantFirst[i].toInteger());
        for (int bit = 31; bit >= 0; --bit)
            text += ((word >> bit) & 1U) != 0 ? '1' : '0';
    }
    return text;
}

std::uint16_t U16(const QJsonObject& entry, const char* key)
{
    // Narrows to 16 bits, so a negative reference value such as -1 compares as 0xFFFF.
    return static_cast<std::uint16_t>(entry.value(QLatin1String(key)).toInteger());
}

std::string Text(const QJsonObject& entry, const char* key)
{
    return entry.value(QLatin1String(key)).toString().toStdString();
}

void CompareWithReference(const TrueTypeValues& v, const QJsonObject& ref)
{
    EXPECT_EQ(v.Status, TTrueTypeInfo::StatusOk);
    EXPECT_EQ(v.FamilyName, Text(ref, "FamilyName"));
    EXPECT_EQ(v.FullName, Text(ref, "FullName"));
    EXPECT_EQ(v.PostScriptName, Text(ref, "PostScriptName"));

    std::vector<std::string> tables;
    for (const QJsonValue& tag : ref.value("tables").toArray())
        tables.push_back(tag.toString().toStdString());
    // The reader must list the same tags in the same order as the reference.
    EXPECT_EQ(v.Tables, tables);
    // An sfntVersion text starting with "O" is taken as CFF outlines. OpenType is then expected
    // when the font has CFF outlines or when a DSIG table is present.
    const bool cffVersion = Text(ref, "sfntVersion").starts_with("O");
    EXPECT_EQ(v.HasPostScriptOutlines, cffVersion);
    EXPECT_EQ(v.IsOpenType, cffVersion || std::find(tables.begin(), tables.end(), "DSIG") != tables.end());

    EXPECT_EQ(v.Selection, U16(ref, "fsSelection"));
    EXPECT_EQ(v.EmbeddingFlags, U16(ref, "fsType"));
    EXPECT_EQ(v.WeightClass, U16(ref, "usWeightClass"));
    EXPECT_EQ(v.WidthClass, U16(ref, "usWidthClass"));
    EXPECT_EQ(v.AvgCharWidth, U16(ref, "xAvgCharWidth"));
    EXPECT_EQ(v.FamilyClass, U16(ref, "sFamilyClass"));
    EXPECT_EQ(v.Height, U16(ref, "sxHeight"));
    EXPECT_EQ(v.Capheight, U16(ref, "sCapHeight"));
    EXPECT_EQ(v.DefaultChar, U16(ref, "usDefaultChar"));
    EXPECT_EQ(v.BreakChar, U16(ref, "usBreakChar"));
    EXPECT_EQ(v.MaxContent, U16(ref, "usMaxContext"));
    EXPECT_EQ(v.NumGlyphs, U16(ref, "numGlyphs"));
    EXPECT_EQ(v.UnicodePages, Bits(ref.value("ulUnicodeRange").toArray()));
    EXPECT_EQ(v.CodePageString, Bits(ref.value("ulCodePageRange").toArray()));

    std::array<std::uint16_t, 10> panose{};
    const QJsonArray refPanose = ref.value("panose").toArray();
    for (std::size_t i = 0; i < panose.size(); ++i)
        panose[i] = static_cast<std::uint16_t>(refPanose[static_cast<qsizetype>(i)].toInteger());
    EXPECT_EQ(v.Panose, panose);
}

TEST(ReferenceCheck, ReaderAgreesWithFontToolsOnRealFonts)
{
    const std::vector<std::string> systemFonts = FontFilesUnder({"/usr/share/fonts", "/usr/share/wine/fonts"});
    const std::vector<std::string> fixtures = FontFilesUnder({FixtureDir()});
    std::vector<std::string> files = systemFonts;
    files.insert(files.end(), fixtures.begin(), fixtures.end());

    TempDir dir;
    const QJsonObject reference = RunReference(files, dir);
    // The script must write one entry per listed path, including entries for files it could not
    // read.
    ASSERT_EQ(static_cast<std::size_t>(reference.size()), files.size());

    std::size_t comparedSystemFonts = 0;
    std::size_t comparedFixtures = 0;
    TTrueTypeInfo info;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const QJsonObject ref = reference.value(QString::fromStdString(file)).toObject();
        if (ref.contains("error")) {
            // Not a font fontTools can read: nothing to compare with.
            std::cout << "reference skipped " << file << ": " << Text(ref, "error") << "\n";
            continue;
        }
        // The return value is not checked here; CompareWithReference checks Status instead. One
        // reader is reused for all files, so each read must replace the previous file's values.
        info.ReadFontFile(file, false);
        CompareWithReference(info.values(), ref);
        const bool isFixture =
            std::find(fixtures.begin(), fixtures.end(), file) != fixtures.end();
        ++(isFixture ? comparedFixtures : comparedSystemFonts);
    }
    // The machine's font packages hold dozens of such fonts; comparing only a
    // few would mean the search or the script went wrong.
    EXPECT_GE(comparedSystemFonts, 20U);
    // Six sfnt fixtures are expected exactly; a count above or below six would mean the fixture
    // search or the reference script did not cover them all.
    EXPECT_EQ(comparedFixtures, 6U);
}

} // namespace
} // namespace glyvant::test
