// Real files of the formats the sfnt reference does not cover: Type 1 fonts
// with metrics files (TeX Live) and Windows bitmap fonts (Wine).
#include "fontinfo/TTrueTypeInfo.h"
#include "fontinfo/Type1Metrics.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

namespace glyvant::test {
namespace {

namespace fs = std::filesystem;

// Walks root recursively and keeps regular files whose extension equals extension exactly, dot
// included and case-sensitive. An error from the iterator or a missing root ends the walk, so such
// a root gives an empty list rather than an exception. The result is sorted so the tests visit
// files in a stable order.
std::vector<std::string> FilesWithExtension(const std::string& root, const std::string& extension)
{
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == extension)
            files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The /FontName of a Type 1 font, from the cleartext part at its start.
std::string FontNameInHeader(const std::string& pfbPath)
{
    std::ifstream in(pfbPath, std::ios::binary);
    // Only the first 8192 bytes are searched. gcount() then trims head to what was actually read,
    // so a short or unopenable file leaves a shorter or empty buffer and the function returns an
    // empty name.
    std::string head(8192, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    std::smatch match;
    // Captures the name token after /FontName, stopping at whitespace or a slash, and only when
    // def follows.
    static const std::regex fontName(R"(/FontName\s*/([^\s/]+)\s+def)");
    return std::regex_search(head, match, fontName) ? match[1].str() : std::string();
}

TEST(DebianFontData, Type1MetricsBesideTeXLiveFonts)
{
    std::size_t checked = 0;
    for (const std::string& pfb : FilesWithExtension("/usr/share/texlive", ".pfb")) {
        // Swaps the four-character ".pfb" suffix for ".pfm", e.g. /x/font.pfb becomes /x/font.pfm.
        // Fonts without a metrics file beside them are skipped and not counted.
        const std::string pfm = pfb.substr(0, pfb.size() - 4) + ".pfm";
        if (!fs::exists(pfm))
            continue;
        SCOPED_TRACE(pfb);
        ASSERT_EQ(FindMetricsFile(pfb), pfm);
        const Type1Metrics metrics = ReadMetricsFile(pfb);
        EXPECT_TRUE(metrics.Found);
        EXPECT_FALSE(metrics.FaceName.empty());
        // The name read from the metrics file must match the /FontName found in the font's own
        // cleartext header.
        EXPECT_EQ(metrics.PostScriptName, FontNameInHeader(pfb));
        ++checked;
    }
    // texlive-fonts-recommended ships well over a hundred such pairs.
    EXPECT_GE(checked, 50U);
}

TEST(DebianFontData, WindowsBitmapFontsAreNotReadAsSfnt)
{
    const std::vector<std::string> fonFiles = FilesWithExtension("/usr/share/wine/fonts", ".fon");
    // Fewer than five .fon files fails the test instead of skipping it.
    ASSERT_GE(fonFiles.size(), 5U);
    // A single reader is reused for every file and both read modes, so each failed read must reset
    // Status and clear FullName left by the previous one.
    TTrueTypeInfo info;
    for (const std::string& fon : fonFiles) {
        SCOPED_TRACE(fon);
        for (bool namesOnly : {false, true}) {
            EXPECT_FALSE(info.ReadFontFile(fon, namesOnly));
            EXPECT_EQ(info.values().Status, TTrueTypeInfo::StatusNoNameTable);
            EXPECT_TRUE(info.values().FullName.empty());
        }
    }
}

} // namespace
} // namespace glyvant::test
