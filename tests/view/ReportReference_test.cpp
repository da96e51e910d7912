// Compares the information report with what an independent reader
// (fontTools, through tests/fixtures/report_reference.py) makes of every
// TrueType and OpenType file on the machine and of the fixtures: the name,
// glyph, class, PANOSE, code page, Unicode page and table lines.
#include "view/FontInfoReport.h"

#include "fontinfo/TTrueTypeInfo.h"
#include "state/LanguageTable.h"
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

// Walks each root recursively and skips directories it may not read. A root that is missing, or an
// error while iterating, ends that root early and leaves the files found so far.
std::vector<std::string> FontFilesUnder(const std::vector<std::string>& roots)
{
    std::vector<std::string> files;
    for (const std::string& root : roots) {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            std::string extension = it->path().extension().string();
            // The extension is lowercased so that ".TTF" and ".OTF" match as well.
            std::transform(extension.begin(), extension.end(), extension.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if ((extension == ".ttf" || extension == ".otf") && it->is_regular_file(ec))
                files.push_back(it->path().string());
        }
    }
    // Sorting gives the same order on every run, whatever order the directory listing returns.
    std::sort(files.begin(), files.end());
    return files;
}

// A value that is not an array gives an empty vector, and items that are not strings become empty
// strings.
std::vector<std::string> Strings(const QJsonValue& value)
{
    std::vector<std::string> texts;
    for (const QJsonValue& item : value.toArray())
        texts.push_back(item.toString().toStdString());
    return texts;
}

// The body lines under the heading that starts with title, up to the next
// blank line.
std::vector<std::string> Block(const std::vector<ReportLine>& lines, const std::string& title)
{
    std::vector<std::string> block;
    // When no heading matches, the result is empty. The heading line itself is never part of the
    // block.
    auto at = std::find_if(lines.begin(), lines.end(),
                           [&](const ReportLine& line) { return line.heading && line.text().starts_with(title); });
    for (at = at == lines.end() ? at : at + 1; at != lines.end() && !at->text().empty(); ++at)
        block.push_back(at->text());
    return block;
}

// Returns the first body line with this prefix, or "(none)", which must then equal the reference's
// glyphs value.
std::string LineStarting(const std::vector<ReportLine>& lines, const std::string& start)
{
    for (const ReportLine& line : lines)
        if (!line.heading && line.text().starts_with(start))
            return line.text();
    return "(none)";
}

TEST(ReportReference, TheReportAgreesWithFontToolsOnEveryFontOfTheMachine)
{
    // Fixtures are appended after the sorted system fonts without sorting again.
    const std::vector<std::string> system = FontFilesUnder({"/usr", "/opt"});
    std::vector<std::string> files = system;
    for (const std::string& fixture : FontFilesUnder({FixtureDir()}))
        files.push_back(fixture);

    TempDir dir;
    {
        // The inner scope closes the stream, so the list is complete on disk before the script
        // reads it.
        std::ofstream list(dir.file("fonts.txt"));
        for (const std::string& file : files)
            list << file << "\n";
    }
    // Each part is shell-quoted so paths with spaces reach the script intact. The script reads the
    // list and writes one JSON entry per path.
    const std::string command = ShellQuote(GLYVANT_FIXTURE_PYTHON) + " "
        + ShellQuote(SourceDir() + "/tests/fixtures/report_reference.py") + " " + ShellQuote(dir.file("fonts.txt"))
        + " " + ShellQuote(dir.file("reference.json"));
    ASSERT_EQ(RunCommand(command), 0) << command;
    QFile out(QString::fromStdString(dir.file("reference.json")));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QJsonObject reference = QJsonDocument::fromJson(out.readAll()).object();
    // The reference is keyed by path, so a path listed twice would leave fewer keys than files and
    // fail here.
    ASSERT_EQ(static_cast<std::size_t>(reference.size()), files.size());

    TTrueTypeInfo reader;
    LanguageTable language;
    std::size_t compared = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const QJsonObject expected = reference.value(QString::fromStdString(file)).toObject();
        // Files the script could not read are reported and skipped, and they do not count toward
        // compared.
        if (expected.contains("error")) {
            std::cout << "reference skipped " << file << ": " << expected["error"].toString().toStdString() << "\n";
            continue;
        }
        // The record carries only the path and type, so every reported value comes from the reader
        // parsing the file itself.
        TGvFont record;
        record.FontPath = file;
        record.FontType = FontTypeTrueType;
        // An English locale fixes the number and text formatting that the reference lines are
        // written in.
        const std::vector<ReportLine> lines = FontInfoReport(record, reader, {}, language, QLocale(QLocale::English));
        EXPECT_EQ(Block(lines, "Font Names"), Strings(expected["names"]));
        EXPECT_EQ(LineStarting(lines, "Glyphs : "), expected["glyphs"].toString().toStdString());
        EXPECT_EQ(Block(lines, "IBM Font Class"), Strings(expected["class"]));
        std::vector<std::string> panose = Block(lines, "Panose Classification");
        EXPECT_EQ(panose, Strings(expected["panose"]));
        EXPECT_EQ(Block(lines, "Supported Code Pages"), Strings(expected["codePages"]));
        EXPECT_EQ(Block(lines, "Supported Unicode Pages"), Strings(expected["unicodePages"]));
        // The reference holds the table list as one string, matching a single report line.
        EXPECT_EQ(Block(lines, "Supported tables"),
                  std::vector<std::string>{expected["tables"].toString().toStdString()});
        // Only files that went through every comparison are counted.
        ++compared;
    }
    // The machine's font packages hold dozens of such files; only a few
    // would mean the search or the script went wrong.
    EXPECT_GE(compared, 20u + FontFilesUnder({FixtureDir()}).size());
}

} // namespace
} // namespace glyvant::test
