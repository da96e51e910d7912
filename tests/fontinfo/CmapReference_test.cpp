// Compares the cmap reader with what an independent reader (fontTools'
// getBestCmap, through tests/fixtures/cmap_reference.py) makes of every
// TrueType and OpenType file on the machine and of the fixtures: every BMP
// code must give the same glyph.
#include "fontinfo/CmapTable.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace glyvant::test {
namespace {

namespace fs = std::filesystem;

// Collects regular .ttf and .otf files under each root in sorted order, so fonts are checked in
// the same order on every run.
std::vector<std::string> FontFilesUnder(const std::vector<std::string>& roots)
{
    std::vector<std::string> files;
    for (const std::string& root : roots) {
        std::error_code ec;
        // The error_code overloads keep a missing root or an unreadable entry from throwing. The
        // first error ends that root's walk but keeps the files already found.
        for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            std::string extension = it->path().extension().string();
            // Lower-casing lets ".TTF" and ".Otf" match too. The unsigned char parameter keeps
            // tolower defined for bytes above 127.
            std::transform(extension.begin(), extension.end(), extension.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if ((extension == ".ttf" || extension == ".otf") && it->is_regular_file(ec))
                files.push_back(it->path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(CmapReference, EveryBmpCodeHasTheGlyphFontToolsGivesOnEveryFontOfTheMachine)
{
    std::vector<std::string> files = FontFilesUnder({"/usr", "/opt"});
    // The count is taken before the fixtures are added, so the final check is against machine
    // fonts only.
    const std::size_t systemCount = files.size();
    for (const std::string& fixture : FontFilesUnder({FixtureDir()}))
        files.push_back(fixture);

    TempDir dir;
    {
        // The inner block closes the stream, flushing the list before the script reads it.
        std::ofstream list(dir.file("fonts.txt"));
        for (const std::string& file : files)
            list << file << "\n";
    }
    const std::string command = ShellQuote(GLYVANT_FIXTURE_PYTHON) + " "
        + ShellQuote(SourceDir() + "/tests/fixtures/cmap_reference.py") + " " + ShellQuote(dir.file("fonts.txt"))
        + " " + ShellQuote(dir.file("reference.json"));
    ASSERT_EQ(RunCommand(command), 0) << command;
    QFile out(QString::fromStdString(dir.file("reference.json")));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QJsonObject reference = QJsonDocument::fromJson(out.readAll()).object();
    // The script answers once per path, with an "error" entry for fonts it cannot read, so a count
    // mismatch means a file was lost.
    ASSERT_EQ(static_cast<std::size_t>(reference.size()), files.size());

    std::size_t compared = 0;
    // One buffer covering every BMP code is reused for each font and zeroed before use, so a code
    // no run names expects glyph 0.
    std::vector<std::uint32_t> expected(CmapTable::kLastBmpCode + 1);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const QJsonObject entry = reference.value(QString::fromStdString(file)).toObject();
        if (entry.contains("error")) {
            std::cout << "reference skipped " << file << ": " << entry["error"].toString().toStdString() << "\n";
            continue;
        }
        std::fill(expected.begin(), expected.end(), 0U);
        // Each run [first, last, glyph] maps consecutive codes to consecutive glyphs: [0x41, 0x43,
        // 10] gives 0x41 to 10, 0x42 to 11 and 0x43 to 12. Codes past the BMP are dropped.
        for (const QJsonValue& run : entry["runs"].toArray()) {
            const QJsonArray r = run.toArray();
            const auto first = static_cast<std::uint32_t>(r[0].toInteger());
            const auto last = static_cast<std::uint32_t>(r[1].toInteger());
            const auto glyph = static_cast<std::uint32_t>(r[2].toInteger());
            for (std::uint32_t code = first; code <= last && code <= CmapTable::kLastBmpCode; ++code)
                expected[code] = glyph + (code - first);
        }
        CmapTable cmap;
        ASSERT_TRUE(ReadCmapFile(file, cmap));
        std::size_t wrong = 0;
        for (std::uint32_t code = 0; code <= CmapTable::kLastBmpCode; ++code) {
            // Every mismatch is counted, but only the first five per font are reported, so one
            // broken font cannot flood the log.
            if (cmap.GlyphOf(code) != expected[code] && ++wrong <= 5)
                ADD_FAILURE() << "U+" << std::hex << code << ": glyph " << std::dec << cmap.GlyphOf(code)
                              << ", fontTools " << expected[code];
        }
        EXPECT_EQ(wrong, 0u);
        // The coverage read straight from the subtable names the same codes.
        FileFontSource source(file);
        CmapRanges ranges;
        std::vector<std::uint8_t> buffer;
        ASSERT_TRUE(ReadCmapCoverage(source, ranges, buffer));
        EXPECT_EQ(ranges, cmap.ranges());
        // Fonts skipped for a reference error never reach this line, so they do not count toward
        // the minimum.
        ++compared;
    }
    // The machine's font packages hold dozens of such files; only a few
    // would mean the search or the script went wrong.
    EXPECT_GE(compared, std::min<std::size_t>(systemCount, 20));
}

} // namespace
} // namespace glyvant::test
