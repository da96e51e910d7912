// Replays the inputs the fuzzers kept (tests/fuzz/corpus) through the same
// entry points, so every shape of damaged file they reached stays covered by
// the normal test run, sanitizer builds included.
#include "fuzz/FontInfoChecks.h"
#include "support/TestEnvironment.h"

#include "chars/ReportCharacterTables.h"
#include "fontinfo/CmapTable.h"
#include "fontinfo/FontReport.h"
#include "fontinfo/FontSource.h"
#include "state/LanguageTable.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "fontinfo/Type1Metrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace glyvant {
namespace {

// The error_code form turns a missing directory into an empty list rather than an exception, which
// the callers' ASSERT_FALSE then reports. Sorting fixes the replay order, since directory
// iteration order is unspecified.
std::vector<std::string> CorpusFiles(const std::string& name)
{
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(test::SourceDir() + "/tests/fuzz/corpus/" + name, error)) {
        if (entry.is_regular_file())
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Converts a file's text to bytes for the memory-based readers.
std::vector<std::uint8_t> Bytes(const std::string& path)
{
    const std::string text = test::ReadFileBytes(path);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

TEST(FuzzCorpus, FontInputsReadSanelyInBothModes)
{
    const std::vector<std::string> files = CorpusFiles("read_font");
    ASSERT_FALSE(files.empty()) << "tests/fuzz/corpus/read_font is missing";
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        const std::vector<std::uint8_t> data = Bytes(path);
        // One source serves both reads, so reading it must not change what a later read sees.
        MemoryFontSource source(data);
        TTrueTypeInfo quick;
        quick.ReadFontData(source, true);
        TTrueTypeInfo full;
        full.ReadFontData(source, false);
        EXPECT_EQ(fuzz::CheckFontValues(quick.values()), "");
        EXPECT_EQ(fuzz::CheckFontValues(full.values()), "");
        // Besides each read being sane alone, the quick read must agree with the full one on the
        // values it keeps.
        EXPECT_EQ(fuzz::CheckQuickMatchesFull(quick.values(), full.values()), "");

        // The file path reads the same bytes through pread, and must agree.
        TTrueTypeInfo fromFile;
        fromFile.ReadFontFile(path, false);
        // Only a subset of values is compared here, covering status, names, code pages and glyph
        // count.
        EXPECT_EQ(fromFile.values().Status, full.values().Status);
        EXPECT_EQ(fromFile.values().Tables, full.values().Tables);
        EXPECT_EQ(fromFile.values().FullName, full.values().FullName);
        EXPECT_EQ(fromFile.values().Copyright, full.values().Copyright);
        EXPECT_EQ(fromFile.values().CodePageString, full.values().CodePageString);
        EXPECT_EQ(fromFile.values().NumGlyphs, full.values().NumGlyphs);
    }
}

TEST(FuzzCorpus, EveryFontInputGetsAWholeReport)
{
    // The language and character tables are built once and reused for every input.
    const LanguageTable language;
    const ReportTables tables = ReportCharacterTables(language);
    for (const std::string& path : CorpusFiles("read_font")) {
        SCOPED_TRACE(path);
        TTrueTypeInfo info;
        info.ReadFontFile(path, false);
        ReportFont font;
        font.FontPath = path;
        font.FontType = 1;
        const std::vector<ReportLine> lines = FullFontReport(font, info.values(), tables, {}, QLocale());
        const bool read = info.values().Status == TTrueTypeInfo::StatusOk;
        // Even an unreadable file must yield more than 40 lines.
        ASSERT_GT(lines.size(), 40u);
        // The "Font Names" heading is the first line when the read succeeded and the second when
        // it failed.
        EXPECT_EQ(lines[read ? 0 : 1].text(), "Font Names\t\t");
        for (const ReportLine& line : lines)
            EXPECT_TRUE(fuzz::IsValidUtf8(line.text())) << line.text();
        const auto has = [&](const char* text) {
            return std::any_of(lines.begin(), lines.end(), [&](const ReportLine& line) { return line.text() == text; });
        };
        EXPECT_TRUE(has("Version\t\t\t"));
        // The "Embedding rights unknown" line must appear exactly when the read failed or the
        // table list has no OS/2.
        EXPECT_EQ(has("Embedding rights unknown"), !read || info.values().Tables.end()
                      == std::find(info.values().Tables.begin(), info.values().Tables.end(), "OS/2"));
    }
}

TEST(FuzzCorpus, MetricsInputsParseSanely)
{
    const std::vector<std::string> files = CorpusFiles("read_metrics");
    ASSERT_FALSE(files.empty()) << "tests/fuzz/corpus/read_metrics is missing";
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        const std::vector<std::uint8_t> data = Bytes(path);
        EXPECT_EQ(fuzz::CheckMetrics(ParseMetricsData(data)), "");
    }
}

TEST(FuzzCorpus, CmapInputsMapWithinTheBmp)
{
    const std::vector<std::string> files = CorpusFiles("read_cmap");
    ASSERT_FALSE(files.empty()) << "tests/fuzz/corpus/read_cmap is missing";
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        const std::vector<std::uint8_t> data = Bytes(path);
        const CmapTable table(data);
        std::size_t inRanges = 0;
        for (const auto& range : table.ranges())
            inRanges += range[1] - range[0] + 1;
        EXPECT_EQ(inRanges, table.count());
        CmapRanges coverage;
        CmapCoverage(data, coverage);
        // Computing coverage straight from the bytes must give the same ranges as the parsed
        // table.
        EXPECT_EQ(coverage, table.ranges());
        MemoryFontSource source(data);
        CmapTable fromFont;
        // The result is not checked; reading the same bytes as a font file must only complete
        // without faults.
        ReadCmap(source, fromFont);
    }
}

} // namespace
} // namespace glyvant
