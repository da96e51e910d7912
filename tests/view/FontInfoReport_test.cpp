// The information report of a record: the full one read from the font file,
// line by line, and what a file that cannot be read shows.
#include "view/FontInfoReport.h"

#include "fontinfo/TTrueTypeInfo.h"
#include "state/LanguageTable.h"
#include "support/SfntBuilder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace glyvant::test {
namespace {

// Turns each line into its text, with "H " in front of headings, so one list comparison checks
// both the heading marks and the wording.
std::vector<std::string> Texts(const std::vector<ReportLine>& lines)
{
    std::vector<std::string> texts;
    for (const ReportLine& line : lines)
        texts.push_back((line.heading ? "H " : "") + line.text());
    return texts;
}

Bytes SampleFont()
{
    // Each field is chosen to show up in the expected report: weight class 700 as Bold, width
    // class 5 as Medium (normal), fsType 0x0008 as Editable Embedding, and sFamilyClass 0x0805 as
    // Sans Serif and Neo-grotesque Gothic, with class 8 in the high byte and subclass 5 in the
    // low.
    Os2Fields os2;
    os2.usWeightClass = 700;
    os2.usWidthClass = 5;
    os2.fsType = 0x0008;
    os2.sFamilyClass = 0x0805;
    // Read digit by digit in the Panose section: 2, 11, 8, 3 give Text and Display, Normal Sans,
    // Bold and Modern, 12 gives an empty contrast value, 1 gives No Fit, and each 0 gives Any.
    os2.panose = {2, 11, 8, 3, 12, 1, 0, 0, 0, 0};
    os2.ulUnicodeRange = {0x00000003, 0, 0, 0}; // Basic Latin, Latin-1 Supplement
    os2.ulCodePageRange = {0x80000001, 0};        // 1252 and Symbol
    os2.fsSelection = 0x0020;
    // The expected Supported tables line names the tables in the order they are added here. maxp's
    // count 42 becomes the Glyphs line, and DSIG holds eight zero bytes only so that it is listed.
    return SfntBuilder()
        .add("OS/2", BuildOs2(os2))
        .add("name", BuildName({
                         WindowsName(0, "(c) Glyvant tests"),
                         WindowsName(1, "Sample"),
                         WindowsName(2, "Bold"),
                         WindowsName(3, "Sample Bold 1.0"),
                         WindowsName(4, "Sample Bold"),
                         WindowsName(5, "Version 1.0"),
                         WindowsName(6, "Sample-Bold"),
                         WindowsName(8, "Maker"),
                         WindowsName(10, "A <b>bold</b>\tsample"),
                         WindowsName(11, "https://vendor.example"),
                         WindowsName(13, "Licence text"),
                         WindowsName(14, "https://licence.example"),
                     }))
        .add("maxp", BuildMaxp(42))
        .add("DSIG", Bytes(8, 0))
        .build();
}

TEST(FontInfoReport, TheFullReportOfAFontFile)
{
    TempDir dir;
    const std::string path = dir.file("Sample-Bold.ttf");
    const Bytes image = SampleFont();
    ASSERT_TRUE(WriteBytes(path, image));
    TGvFont record;
    record.FontName = "Sample Bold";
    record.FontPath = path;
    record.FontType = FontTypeOpenType;
    record.FontFamily = 2;
    record.Style = 0x0020;
    // Not installed but active gives the two Status lines "not installed" and "loaded".
    record.IsInstalled = false;
    record.IsActive = true;

    TTrueTypeInfo reader;
    LanguageTable language;
    const QLocale english(QLocale::English);
    // The collection lists the font in lower case, yet the report names it under Favourites, so
    // the match with the record's "Sample Bold" ignores case.
    const std::vector<ReportCollection> collections = {{"Favourites", {"sample bold"}}};
    // Size is the written image's byte count formatted by ReportSizeText for English; the
    // description keeps its markup and tab exactly as stored.
    const std::vector<std::string> expected = {
        "H Font Names\t\t",
        "Full Font Name :          \tSample Bold",
        "Font Family Name :   \tSample",
        "Font SubFamily Name :\tBold",
        "Font Unique Name :   \tSample Bold 1.0",
        "PostScript Font Name : \tSample-Bold",
        "",
        "H Collections\t\t",
        "This font belongs to the following Font Collections :",
        "- Favourites",
        "",
        "H IBM Font Class",
        "Class :\t\tSans Serif",
        "Subclass :\tNeo-grotesque Gothic",
        "",
        "H Panose Classification",
        "Family kind :\tText and Display",
        "Serif Style :\tNormal Sans",
        "Weight :\t\tBold",
        "Proportion :\tModern",
        "Contrast :\t\t",
        "Stroke Variation :\tNo Fit",
        "Arm Style :\tAny",
        "Letter Form :\tAny",
        "Midline :\t\tAny",
        "X-Height :\t\tAny",
        "",
        "Font Family : \tSwiss (Sans Serif)",
        "Font Style : \tBold",
        "",
        "H Status\t\t",
        "This font is not installed.",
        "This font is loaded.",
        "",
        "H Font File(s)\t\t",
        "Path :\t" + path,
        "Size :\t" + ReportSizeText(image.size(), english) + " kb",
        "",
        "H Font Characteristics\t",
        "Glyphs : \t\t42",
        "Width Class :\tMedium (normal)",
        "Weight Class :\tBold",
        "",
        "H Type\t\t\t",
        "This is an Opentype (Truetype Outlines) Font.",
        "",
        "H Embedding\t\t",
        "Editable Embedding",
        "",
        "H Supported Code Pages\t",
        "Default Codepage",
        "1252 (ANSI (Western))",
        "Symbol Charset",
        "",
        "H Supported Unicode Pages",
        "- Basic Latin ( bit 0 )",
        "- Latin-1 Supplement ( bit 1 )",
        "",
        "H Supported tables\t",
        "OS/2, name, maxp, DSIG",
        "",
        "H Version\t\t\t",
        "Version 1.0",
        "",
        "H Copyright\t\t",
        "(c) Glyvant tests",
        "",
        "H Description\t\t",
        "A <b>bold</b>\tsample",
        "",
        "H Manufacturer\t\t",
        "Maker",
        "https://vendor.example",
        "",
        "H License\t\t\t",
        "Licence text",
        "https://licence.example",
        "",
    };
    EXPECT_EQ(Texts(FontInfoReport(record, reader, collections, language, english)), expected);

    // Code page row 0 follows the interface language; the rest stays English.
    language.SetLanguage(1);
    const std::vector<std::string> french = Texts(FontInfoReport(record, reader, collections, language, english));
    // Same number of lines: switching the language adds or drops nothing.
    ASSERT_EQ(french.size(), expected.size());
    for (std::size_t i = 0; i < french.size(); ++i)
        EXPECT_EQ(french[i], expected[i] == "Default Codepage" ? "Page code par défaut" : expected[i]);
}

TEST(FontInfoReport, AFileThatCannotBeReadShowsClearedValues)
{
    TempDir dir;
    TTrueTypeInfo reader;
    LanguageTable language;
    // Empty, not a font, truncated, and missing.
    ASSERT_TRUE(WriteFile(dir.file("empty.ttf"), ""));
    ASSERT_TRUE(WriteFile(dir.file("text.ttf"), "<html>\x1b[31m not a font</html>"));
    Bytes truncated = SampleFont();
    // 40 bytes is the 12-byte sfnt header, one 16-byte table record and 12 bytes of the next. The
    // directory names four tables but holds fewer than two whole records.
    truncated.resize(40);
    ASSERT_TRUE(WriteBytes(dir.file("cut.ttf"), truncated));
    // Every case expects 0 kb, including files that hold bytes: a file that cannot be read is
    // reported with cleared values.
    const std::pair<std::string, const char*> cases[] = {
        {dir.file("empty.ttf"), "Size :\t0 kb"},
        {dir.file("text.ttf"), "Size :\t0 kb"},
        {dir.file("cut.ttf"), "Size :\t0 kb"},
        {dir.file("missing.ttf"), "Size :\t0 kb"},
    };
    for (const auto& [path, size] : cases) {
        SCOPED_TRACE(path);
        TGvFont record;
        record.FontPath = path;
        record.FontType = FontTypeTrueType;
        const std::vector<std::string> texts = Texts(FontInfoReport(record, reader, {}, language, QLocale(QLocale::English)));
        ASSERT_FALSE(texts.empty());
        // The reason comes first; the usual sections then follow with empty values rather than
        // being left out.
        EXPECT_TRUE(texts[0].starts_with("The font file could not be read: ")) << texts[0];
        const auto has = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
        EXPECT_TRUE(has("Full Font Name :          \t"));
        // Without a readable fsType the embedding line says the rights are unknown, and the code
        // page section keeps only its default row.
        EXPECT_TRUE(has("Embedding rights unknown"));
        EXPECT_FALSE(has("Installable Embedding"));
        EXPECT_TRUE(has("Default Codepage"));
        EXPECT_FALSE(has("1252 (ANSI (Western))"));
        EXPECT_TRUE(has("Path :\t" + path));
        EXPECT_TRUE(has(size));
        EXPECT_TRUE(has("Glyphs : \t\t0"));
        // Like the full report, it ends with a blank line.
        EXPECT_EQ(texts.back(), "");
    }
}

TEST(FontInfoReport, TheRecordTypeChoosesTheReport)
{
    TTrueTypeInfo reader;
    LanguageTable language;
    TGvFont record;
    record.FontName = "Small Fonts";
    record.FontType = FontTypeRaster;
    // A raster record with no path still gets a report, ending with a fixed notice.
    EXPECT_EQ(Texts(FontInfoReport(record, reader, {}, language, QLocale())).back(), "No more info available");
    record.FontType = FontTypeUnknown;
    // An unknown type gives no lines at all.
    EXPECT_TRUE(FontInfoReport(record, reader, {}, language, QLocale()).empty());
}

} // namespace
} // namespace glyvant::test
