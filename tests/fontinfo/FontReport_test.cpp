// The information report's texts and blocks, from values as a read leaves
// them.
#include "fontinfo/FontReport.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace glyvant::test {
namespace {

// Prefixes headings with "H " so one string comparison checks both the heading flag and the text.
std::vector<std::string> Texts(const std::vector<ReportLine>& lines)
{
    std::vector<std::string> texts;
    for (const ReportLine& line : lines)
        texts.push_back((line.heading ? "H " : "") + line.text());
    return texts;
}

// The lines after the heading that starts with title, up to the next blank.
std::vector<std::string> Block(const std::vector<ReportLine>& lines, const std::string& title)
{
    std::vector<std::string> block;
    auto at = std::find_if(lines.begin(), lines.end(),
                           [&](const ReportLine& line) { return line.heading && line.text().starts_with(title); });
    if (at == lines.end())
        return {"(no " + title + " heading)"};
    for (++at; at != lines.end() && !at->text().empty(); ++at)
        block.push_back(at->text());
    return block;
}

// Describes a successful read that includes an OS/2 table. The bit strings hold one character per
// bit, with the highest bit first: 128 for Unicode ranges and 64 for code pages, all '0' here.
TrueTypeValues ReadValues()
{
    TrueTypeValues values;
    values.Status = TTrueTypeInfo::StatusOk;
    values.Tables = {"OS/2", "cmap", "name"};
    values.FullName = "Sample Sans";
    values.UnicodePages = std::string(128, '0');
    values.CodePageString = std::string(64, '0');
    return values;
}

TEST(FontReportTexts, IbmClassesPanoseFamilyAndStyle)
{
    // Each value has the class in its high byte and the subclass in its low byte. 0x0805 is class
    // 8, subclass 5. Classes 6, 13 and 255 give empty texts. Class 0 gives an empty subclass text
    // whatever its low byte. Subclass 11 of class 1 reads "other".
    const std::tuple<std::uint16_t, const char*, const char*> classes[] = {
        {0x0805, "Sans Serif", "Neo-grotesque Gothic"},
        {0x0600, "", ""},
        {0x0100, "Oldstyle Serifs", "No classification"},
        {0x010B, "Oldstyle Serifs", "other"},
        {0x0000, "No Classification", ""},
        {0x0007, "No Classification", ""},
        {0x0C07, "Symbolic", "Neo-grotesque Sans Serif"},
        {0x0D00, "", ""},
        {0xFF01, "", ""},
    };
    for (const auto& [familyClass, klass, subclass] : classes) {
        EXPECT_EQ(IbmClassText(familyClass), klass) << std::hex << familyClass;
        EXPECT_EQ(IbmSubclassText(familyClass), subclass) << std::hex << familyClass;
    }

    // Each entry is a PANOSE digit index, a value and the expected text. Values past a digit's
    // table give "", as does digit index 10, which lies past the ten digits.
    const std::tuple<std::size_t, std::uint16_t, const char*> panose[] = {
        {0, 0, "Any"},         {2, 1, "No Fit"},  {2, 8, "Bold"},          {2, 12, ""},
        {0, 5, "Pictorial"},   {0, 6, ""},        {9, 7, "Ducking/Large"}, {9, 8, ""},
        {1, 15, "Rounded"},    {7, 15, "Oblique/Square"}, {8, 13, "Low/Serifed"}, {3, 9, "Monospaced"},
        {10, 2, ""},
    };
    for (const auto& [digit, value, text] : panose)
        EXPECT_EQ(PanoseText(digit, value), text) << digit << " " << value;
    EXPECT_EQ(PanoseLabel(2), "Weight :\t\t");

    EXPECT_EQ(FontFamilyText(0), "Unknown (Other)");
    EXPECT_EQ(FontFamilyText(5), "Decorative");
    EXPECT_EQ(FontFamilyText(6), "");
    // Family values are looked up in a table; 6 and -1 fall outside it and give "".
    EXPECT_EQ(FontFamilyText(-1), "");

    // Set bits are named in one fixed order whatever their positions, so 0x007F lists all seven
    // names. Bits 7 and 8 alone (0x0180) give no text.
    const std::pair<std::uint16_t, const char*> styles[] = {
        {0x0021, "Bold, Italic"}, {0x0040, "Regular"}, {0x0000, ""}, {0x007F, "Regular, Bold, Strikeout, Outlined, Negative, Underscore, Italic"},
        {0x0180, ""},
    };
    for (const auto& [style, text] : styles)
        EXPECT_EQ(FontStyleText(style), text) << std::hex << style;
}

TEST(FontReportTexts, SizesInKilobytesRoundHalfToEven)
{
    const QLocale english(QLocale::English);
    // The size is bytes / 1024, shown with at most one decimal and no trailing ".0". For example
    // 12345 / 1024 = 12.06, which gives "12.1". Exact halves round to even: 256 gives 0.25, which
    // becomes "0.2", and 768 gives 0.75, which becomes "0.8". 51 gives 0.0498, which rounds to
    // "0". The last entry needs more than 32 bits.
    const std::pair<std::uint64_t, const char*> sizes[] = {
        {1536, "1.5"}, {10240, "10"}, {12345, "12.1"}, {0, "0"},
        // 2.5 tenths and 7.5 tenths: halves go to the even neighbour.
        {256, "0.2"}, {768, "0.8"}, {102, "0.1"}, {51, "0"}, {4294967296ULL * 1024, "4294967296"},
    };
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(ReportSizeText(bytes, english), text) << bytes;
    // The decimal separator comes from the locale passed in.
    EXPECT_EQ(ReportSizeText(1536, QLocale(QLocale::French)), "1,5");
}

TEST(FontReport, EmbeddingNamesTheWidestRightFirst)
{
    // Only one of the rights bits 0x2, 0x4 and 0x8 is named, the widest one set. 0x000C names
    // Editable over Preview, and 0x0106 names Preview over Restricted. Bits 0x100 and 0x200 add
    // their own lines after it, and a value of 0 reads as Installable.
    const std::pair<std::uint16_t, std::vector<std::string>> cases[] = {
        {0x0000, {"Installable Embedding"}},
        {0x0002, {"Restricted Embedding"}},
        {0x0004, {"Preview & Print Embedding"}},
        {0x000C, {"Editable Embedding"}},
        {0x0300, {"Installable Embedding", "No Subsetting prior to Embedding", "Bitmap Embedding only"}},
        {0x0106, {"Preview & Print Embedding", "No Subsetting prior to Embedding"}},
    };
    for (const auto& [flags, expected] : cases) {
        TrueTypeValues values = ReadValues();
        values.EmbeddingFlags = flags;
        // The report's other inputs are left empty, so only the values decide the Embedding block.
        EXPECT_EQ(Block(FullFontReport({}, values, {}, {}, QLocale()), "Embedding"), expected) << flags;
    }
}

TEST(FontReport, EmbeddingRightsOfAFileNeverReadAreUnknown)
{
    // Without "OS/2" in Tables, the zero EmbeddingFlags are not reported as Installable; the
    // report says the rights are unknown instead.
    TrueTypeValues noOs2 = ReadValues();
    noOs2.Tables = {"cmap", "name"};
    EXPECT_EQ(Block(FullFontReport({}, noOs2, {}, {}, QLocale()), "Embedding"),
              std::vector<std::string>{"Embedding rights unknown"});

    // A default-constructed value set with a failed status. The report must still open with a
    // plain error line, followed by a heading.
    TrueTypeValues failed;
    failed.Status = TTrueTypeInfo::StatusCannotOpen;
    const std::vector<ReportLine> lines = FullFontReport({}, failed, {}, {}, QLocale());
    EXPECT_EQ(Block(lines, "Embedding"), std::vector<std::string>{"Embedding rights unknown"});
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().text(), "The font file could not be read: the file could not be opened");
    EXPECT_FALSE(lines.front().heading);
    EXPECT_TRUE(lines[1].heading);
}

TEST(FontReport, CollectionsListTheFontOnceEachInListOrder)
{
    // "SAMPLE SANS" matches the full name without regard to case. The font listed twice in one
    // collection still yields a single line. Collections keep their list order, markup in a name
    // is passed through as text, and "Unrelated" is left out.
    const std::vector<ReportCollection> collections = {
        {"Headlines", {"Other", "SAMPLE SANS"}},
        {"Unrelated", {"Other"}},
        {"Body <b>text</b>", {"Sample Sans", "Sample Sans"}},
    };
    const std::vector<ReportLine> lines = FullFontReport({}, ReadValues(), {}, collections, QLocale());
    EXPECT_EQ(Block(lines, "Collections"),
              (std::vector<std::string>{"This font belongs to the following Font Collections :", "- Headlines",
                                        "- Body <b>text</b>"}));
    // With no matching collection, the block holds a single sentence instead of a list.
    EXPECT_EQ(Block(FullFontReport({}, ReadValues(), {}, {collections[1]}, QLocale()), "Collections"),
              std::vector<std::string>{"This font does not belong to any collection."});
}

TEST(FontReport, CoverageListsCodePagesByPositionAndBlocksByBit)
{
    TrueTypeValues values = ReadValues();
    // Index 63 - bit holds a code-page bit, and index 127 - bit holds a Unicode bit.
    values.CodePageString[63] = '1'; // bit 0: position 64
    values.CodePageString[32] = '1'; // bit 31: position 33
    values.UnicodePages[127] = '1';  // bit 0
    values.UnicodePages[127 - 57] = '1'; // bit 57
    values.UnicodePages[0] = '1'; // bit 127
    // Code-page entries pair a name with a position: character position - 1 of the string, so 64
    // means index 63. Position 0 is always listed, and "1250" at index 62 stays unset, so it is
    // omitted. Unicode entries are keyed by bit number; bit 255 is outside the 128 bits and never
    // listed, and both names on bit 57 appear.
    const ReportTables tables{
        {{"Default Codepage", 0}, {"1252 (ANSI (Western))", 64}, {"1250 (Central Europe)", 63}, {"Symbol Charset", 33}},
        {{255, "Show All Characters"},
         {0, "Basic Latin"},
         {1, "Latin-1 Supplement"},
         {57, "High Surrogates"},
         {57, "Low Surrogates"},
         {127, "Last Bit"}},
    };
    const std::vector<ReportLine> lines = FullFontReport({}, values, tables, {}, QLocale());
    EXPECT_EQ(Block(lines, "Supported Code Pages"),
              (std::vector<std::string>{"Default Codepage", "1252 (ANSI (Western))", "Symbol Charset"}));
    EXPECT_EQ(Block(lines, "Supported Unicode Pages"),
              (std::vector<std::string>{"- Basic Latin ( bit 0 )", "- High Surrogates ( bit 57 )",
                                        "- Low Surrogates ( bit 57 )", "- Last Bit ( bit 127 )"}));
}

TEST(FontReport, TrailingBlocksAppearOnlyWithTheirTexts)
{
    // Only Version and a licence URL are set, so the version block must be the last one and no
    // License heading may appear for the URL alone.
    TrueTypeValues values = ReadValues();
    values.Version = "Version 1.0";
    values.LicenseURL = "https://example.org/licence";
    std::vector<ReportLine> lines = FullFontReport({}, values, {}, {}, QLocale());
    // Nothing after the version block: no licence without its text.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3].text(), "Version\t\t\t");
    EXPECT_EQ(lines[lines.size() - 2].text(), "Version 1.0");
    EXPECT_EQ(lines.back().text(), "");

    values.Designer = "";
    values.DesignerURL = "https://example.org/designer";
    values.License = "Free";
    values.Trademark = "Mark";
    lines = FullFontReport({}, values, {}, {}, QLocale());
    EXPECT_EQ(Block(lines, "Designer"), std::vector<std::string>{"https://example.org/designer"});
    EXPECT_EQ(Block(lines, "License"), (std::vector<std::string>{"Free", "https://example.org/licence"}));
    EXPECT_EQ(Block(lines, "Trademark"), std::vector<std::string>{"Mark"});
    EXPECT_EQ(Block(lines, "Copyright"), std::vector<std::string>{"(no Copyright heading)"});
}

TEST(FontReport, DiagnosticsEndTheReport)
{
    // With diagnostics passed, the report ends with seven lines: the system text, a blank line,
    // the font count, and the fonts numbered from 1.
    const ReportDiagnostics diagnostics{"Debian GNU/Linux 12 (bookworm)", {"DejaVu Sans", "Liberation Serif"}};
    const std::vector<ReportLine> lines = FullFontReport({}, ReadValues(), {}, {}, QLocale(), &diagnostics);
    const std::vector<std::string> texts = Texts(lines);
    const std::vector<std::string> tail(texts.end() - 7, texts.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"H System Info\t\t\t", "Debian GNU/Linux 12 (bookworm)", "",
                                              "H Screen Fonts\t\t\t", "2", "1 DejaVu Sans", "2 Liberation Serif"}));
}

TEST(FontReport, ShortReportsOfType1RasterAndVectorFonts)
{
    // The metrics file is found in a PFM subdirectory beside the .pfb file. The sizes give 1536
    // bytes as "1.5 kb" and 10240 bytes as "10 kb", and the report has 19 lines in all.
    TempDir dir;
    ASSERT_TRUE(WriteFile(dir.file("Font.pfb"), std::string(1536, 'x')));
    ASSERT_TRUE(WriteFile(dir.file("PFM/Font.pfm"), std::string(10240, 'y')));
    ReportFont type1{"Sample-Roman", "Sample", dir.file("Font.pfb"), 3, 0, 0, false, false};
    const std::vector<ReportCollection> collections = {{"Mine", {"sample-roman"}}};
    const std::vector<std::string> texts = Texts(ShortFontReport(type1, collections, QLocale(QLocale::English)));
    ASSERT_EQ(texts.size(), 19u);
    const std::vector<std::string> head(texts.begin(), texts.begin() + 10);
    EXPECT_EQ(head, (std::vector<std::string>{"H Font Properties\t\t", "Full Font Name :   \tSample-Roman",
                                              "Font Family Name :\tSample", "Font Type :   \tPostscript Font (Type 1)", "",
                                              "H Font File(s)\t\t", "Path :\t" + dir.file("Font.pfb"), "Size :\t1.5 kb",
                                              "", "Path :\t" + dir.file("PFM/Font.pfm")}));
    // The date depends on the file's time, so only its prefix and that it is non-empty are
    // checked.
    EXPECT_TRUE(texts[10].starts_with("Date :\t")) << texts[10];
    EXPECT_GT(texts[10].size(), std::string("Date :\t").size());
    const std::vector<std::string> tail(texts.begin() + 11, texts.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Size :\t10 kb", "", "H Collections\t\t",
                                              "This font belongs to the following Font Collections :", "- Mine", "",
                                              "", "No more info available"}));

    // With these field values and a file that does not exist, the report gives the font type but
    // no file block.
    ReportFont raster{"Small Fonts", "Small Fonts", dir.file("missing.fon"), 4, 0, 0, true, true};
    EXPECT_EQ(Texts(ShortFontReport(raster, {}, QLocale())),
              (std::vector<std::string>{"H Font Properties\t\t", "Full Font Name :   \tSmall Fonts",
                                        "Font Type :   \tRaster Font", "", "No more info available"}));
    // With an empty path and these values, the report has neither a type line nor a file block.
    ReportFont vector{"Modern", "Modern", "", 5, 0, 0, true, true};
    EXPECT_EQ(Texts(ShortFontReport(vector, {}, QLocale())),
              (std::vector<std::string>{"H Font Properties\t\t", "Full Font Name :   \tModern", "",
                                        "No more info available"}));
}

} // namespace
} // namespace glyvant::test
