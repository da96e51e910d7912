// The OS/2 and maxp values, and what the quick mode leaves out.
#include "fontinfo/TTrueTypeInfo.h"
#include "fontinfo/TrueTypeTestSupport.h"
#include "support/SfntBuilder.h"

#include <gtest/gtest.h>

namespace glyvant::test {
namespace {

// Every field different, so that a value read from the wrong offset shows.
Os2Fields DistinctFields()
{
    // Each value differs from every other field's and from 0, so a field read from a neighbour's
    // offset or left unread fails its own comparison below.
    Os2Fields f;
    f.xAvgCharWidth = 511;
    f.usWeightClass = 700;
    f.usWidthClass = 3;
    f.fsType = 0x0208;
    // The eight values fill subscript X size, Y size, X offset, Y offset, then the same four for
    // superscript, in the order the test compares them.
    f.subAndSuperscript = {101, 102, 103, 104, 105, 106, 107, 108};
    f.yStrikeoutSize = 51;
    f.yStrikeoutPosition = 0xFF38; // -200
    f.sFamilyClass = 0x0805;
    f.panose = {2, 11, 6, 4, 5, 6, 7, 8, 9, 10};
    // Five bits in all: bits 31 and 0 of range1, bit 1 of range2, bit 2 of range3 and bit 30 of
    // range4, one at each end of the first word so the bit order of the result string can be
    // checked.
    f.ulUnicodeRange = {0x80000001, 0x00000002, 0x00000004, 0x40000000};
    f.achVendID = "GlyV";
    f.fsSelection = 0x0021;
    f.usFirstCharIndex = 0x20;
    f.usLastCharIndex = 0xFFFC;
    f.sTypoAscender = 801;
    f.sTypoDescender = 0xFF37; // -201
    f.sTypoLineGap = 91;
    f.usWinAscent = 951;
    f.usWinDescent = 251;
    // The lowest bit of the first word and the highest bit of the second, the two ends of the 64
    // code page bits.
    f.ulCodePageRange = {0x00000001, 0x80000000};
    f.sxHeight = 481;
    f.sCapHeight = 681;
    f.usDefaultChar = 0x2E;
    f.usBreakChar = 0x20;
    f.usMaxContext = 3;
    return f;
}

TEST(TTrueTypeInfoOs2, FullModeTakesEveryField)
{
    // The font also carries 1234 glyphs in maxp; if the status is not OK every value below would
    // be meaningless, hence ASSERT rather than EXPECT.
    const TrueTypeValues v = ReadImage(BasicFont(EnglishNames(), DistinctFields(), 1234).build());
    ASSERT_EQ(v.Status, TTrueTypeInfo::StatusOk);
    // Both sides are uint16_t, so the signed fields are compared as raw bit patterns, e.g.
    // TypoDescender -201 as 0xFF37.
    const std::pair<std::uint16_t, std::uint16_t> fields[] = {
        {v.AvgCharWidth, 511},       {v.WeightClass, 700},        {v.WidthClass, 3},
        {v.EmbeddingFlags, 0x0208},  {v.SubscriptXSize, 101},     {v.SubscriptYSize, 102},
        {v.SubscriptXOffSet, 103},   {v.SubscriptYOffSet, 104},   {v.SuperscriptXSize, 105},
        {v.SuperscriptYSize, 106},   {v.SuperscriptXOffSet, 107}, {v.SuperscriptYOffSet, 108},
        {v.StrikeOutSize, 51},       {v.StrikeOutPosition, 0xFF38}, {v.FamilyClass, 0x0805},
        {v.Selection, 0x0021},       {v.FirstCharIndex, 0x20},    {v.LastCharIndex, 0xFFFC},
        {v.TypoAScender, 801},       {v.TypoDescender, 0xFF37},   {v.TypoLineGap, 91},
        {v.WinAscent, 951},          {v.WinDescent, 251},         {v.Height, 481},
        {v.Capheight, 681},          {v.DefaultChar, 0x2E},       {v.BreakChar, 0x20},
        {v.MaxContent, 3},           {v.NumGlyphs, 1234},
    };
    // The index in the message names the failing pair, which a loop of EXPECT_EQ would not
    // otherwise show.
    for (std::size_t i = 0; i < std::size(fields); ++i)
        EXPECT_EQ(fields[i].first, fields[i].second) << "field #" << i;
    // Weight class 700 maps to "Bold" and width class 3 to "Condensed".
    EXPECT_EQ(v.WeightName, "Bold");
    EXPECT_EQ(v.WidthName, "Condensed");
    EXPECT_EQ(v.VendorID, "GlyV");
    EXPECT_EQ(v.Panose, (std::array<std::uint16_t, 10>{2, 11, 6, 4, 5, 6, 7, 8, 9, 10}));

    // ulUnicodeRange4 comes first, bit 0 of ulUnicodeRange1 last.
    std::string pages(128, '0');
    // Index i holds overall bit 127 - i, counting range1 bit 0 as bit 0: range4 bit 30 is bit 126,
    // index 1; range3 bit 2 is bit 66, index 61; range2 bit 1 is bit 33, index 94.
    pages[1] = '1';         // range4 bit 30
    pages[61] = '1';        // range3 bit 2
    pages[96 - 2] = '1';    // range2 bit 1
    pages[96] = '1';        // range1 bit 31
    pages[127] = '1';       // range1 bit 0
    EXPECT_EQ(v.UnicodePages, pages);
    EXPECT_EQ(v.CodePageString, "1" + std::string(62, '0') + "1");
    // Names come in rising bit order, range1 bit 0 before range2 bit 31; the other test's rows
    // show the same order.
    EXPECT_EQ(v.CodePages, (std::vector<std::string>{"Latin 1", "US"}));
}

TEST(TTrueTypeInfoOs2, ClassNamesAndCodePages)
{
    struct Case {
        std::uint16_t weight, width;
        std::uint32_t codePages1, codePages2;
        const char* weightName;
        const char* widthName;
        std::vector<std::string> codePages;
    };
    // Values between or outside the named classes (weight 450 or 0, width 0 or 10) give an empty
    // name rather than the nearest one, and one name such as "Latin 2" can come from a bit in
    // either word.
    const Case cases[] = {
        {450, 5, 0x00000001, 0, "", "Medium (normal)", {"Latin 1"}},
        {400, 0, 0, 0, "Normal (Regular)", "", {}},
        {900, 9, 0x00000202, 0, "Black", "Ultra-expanded", {"Latin 2", "Alternate ANSI"}},
        {100, 10, 0, 0x04200000, "Thin", "", {"Hebrew", "Latin 2"}},
        {0, 1, 0xE0000000, 0x00010001, "", "Ultra-condensed",
         {"Macintosh Character Set (US Roman)", "OEM Character Set", "Symbol Character Set", "OEM", "IBM Greek"}},
    };
    for (const Case& c : cases) {
        // Every row has a different weight, so it identifies the failing row.
        SCOPED_TRACE(c.weight);
        // Every other field keeps its default; only weight, width and code pages vary.
        Os2Fields f;
        f.usWeightClass = c.weight;
        f.usWidthClass = c.width;
        f.ulCodePageRange = {c.codePages1, c.codePages2};
        const TrueTypeValues v = ReadImage(BasicFont(EnglishNames(), f).build());
        // The raw class is kept even where no name matches.
        EXPECT_EQ(v.WeightClass, c.weight);
        EXPECT_EQ(v.WeightName, c.weightName);
        EXPECT_EQ(v.WidthName, c.widthName);
        EXPECT_EQ(v.CodePages, c.codePages);
    }

    Os2Fields latin1;
    latin1.ulCodePageRange = {1, 0};
    // With only range1 bit 0 set, the '1' is last: the string runs from the highest bit down, as
    // UnicodePages does.
    EXPECT_EQ(ReadImage(BasicFont(EnglishNames(), latin1).build()).CodePageString, std::string(63, '0') + "1");
}

// Short tables: the fields a version lacks read as 0, never as the bytes of
// the table that follows.
TEST(TTrueTypeInfoOs2, ShortTablesReadMissingFieldsAsZero)
{
    struct Case {
        const char* label;
        std::uint16_t version;
        // With cutTo 0 the table keeps the length BuildOs2 gives for its version.
        std::size_t cutTo; // 0: the version's own size
        bool hasCodePages, hasHeights, hasTypoMetrics;
        int relabelAs = -1; // build a full table, then claim this version
    };
    // The cut row keeps version 4 but drops every field from byte 68 on; the last two rows keep
    // every byte yet lose the later fields, so both the version and the real length limit what is
    // read.
    const Case cases[] = {
        {"version 0", 0, 0, false, false, true},
        {"version 1", 1, 0, true, false, true},
        {"version 3", 3, 0, true, true, true},
        {"cut before the typo metrics", 4, 68, false, false, false},
        {"version 0 label on a full-length table", 4, 0, false, false, true, 0},
        {"version 1 label on a full-length table", 4, 0, true, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Os2Fields f = DistinctFields();
        f.version = c.version;
        Bytes os2 = BuildOs2(f);
        if (c.cutTo != 0)
            os2.resize(c.cutTo);
        if (c.relabelAs >= 0) {
            // The version is the table's first big-endian 16-bit word: high byte 0, low byte the
            // new version.
            os2[0] = 0;
            os2[1] = static_cast<std::uint8_t>(c.relabelAs);
        }
        SfntBuilder font;
        // The 64 bytes of 0xFF sit in a neighbouring table, so a read running past OS/2 would give
        // non-zero values instead of the expected 0; this font has no maxp.
        font.add("OS/2", os2).add("FILL", Bytes(64, 0xFF)).add("name", BuildName(EnglishNames()));
        const TrueTypeValues v = ReadImage(font.build());
        ASSERT_EQ(v.Status, TTrueTypeInfo::StatusOk);
        // Weight class and fsSelection lie within every version's fields and within the 68-byte
        // cut, so they must survive every row.
        EXPECT_EQ(v.WeightClass, 700);
        EXPECT_EQ(v.Selection, 0x0021);
        EXPECT_EQ(v.TypoAScender, c.hasTypoMetrics ? 801 : 0);
        EXPECT_EQ(v.WinDescent, c.hasTypoMetrics ? 251 : 0);
        // Missing code pages still give a 64-character string of zeros, not an empty one.
        EXPECT_EQ(v.CodePageString, c.hasCodePages ? "1" + std::string(62, '0') + "1" : std::string(64, '0'));
        EXPECT_EQ(v.CodePages.size(), c.hasCodePages ? 2U : 0U);
        EXPECT_EQ(v.Height, c.hasHeights ? 481 : 0);
        EXPECT_EQ(v.MaxContent, c.hasHeights ? 3 : 0);
    }
}

TEST(TTrueTypeInfoOs2, MissingOs2OrMaxpLeavesTheirValuesCleared)
{
    SfntBuilder noOs2;
    noOs2.add("maxp", BuildMaxp(77)).add("name", BuildName(EnglishNames()));
    // Status stays OK without OS/2; maxp and name are still read.
    TrueTypeValues v = ReadImage(noOs2.build());
    EXPECT_EQ(v.Status, TTrueTypeInfo::StatusOk);
    EXPECT_EQ(v.NumGlyphs, 77);
    EXPECT_EQ(v.FamilyName, "Glyvant Sample");
    EXPECT_EQ(v.WeightClass, 0);
    EXPECT_EQ(v.Selection, 0);
    EXPECT_TRUE(v.CodePages.empty());
    // Panose is all zeros, not left holding stale data.
    EXPECT_EQ(v.Panose, (std::array<std::uint16_t, 10>{}));

    SfntBuilder noMaxp;
    noMaxp.add("OS/2", BuildOs2(DistinctFields())).add("name", BuildName(EnglishNames()));
    // The same values object is reused, so the checks also cover a complete overwrite.
    v = ReadImage(noMaxp.build());
    EXPECT_EQ(v.Status, TTrueTypeInfo::StatusOk);
    EXPECT_EQ(v.NumGlyphs, 0);
    EXPECT_EQ(v.WeightClass, 700);
}

TEST(TTrueTypeInfoOs2, QuickModeReadsOnlyNamesStyleCoverageAndClasses)
{
    std::vector<NameRecord> names = EnglishNames();
    names.push_back(WindowsName(0, "Copyright line"));
    names.push_back(WindowsName(5, "Version 2.0"));
    SfntBuilder font = BasicFont(names, DistinctFields(), 500);
    // An extra table that neither mode interprets, to show that quick mode still lists every table
    // tag.
    font.add("DSIG", Bytes(8, 0));
    const TrueTypeValues full = ReadImage(font.build());
    // The second argument selects quick mode for the same image.
    const TrueTypeValues quick = ReadImage(font.build(), true);
    ASSERT_EQ(quick.Status, TTrueTypeInfo::StatusOk);

    // What the quick mode keeps equals the full read...
    TrueTypeValues expected;
    // Starting from a default-constructed TrueTypeValues, only the values quick mode keeps are
    // copied from the full read.
    expected.Status = full.Status;
    expected.Tables = full.Tables;
    expected.FamilyName = full.FamilyName;
    expected.FullName = full.FullName;
    expected.PostScriptName = full.PostScriptName;
    expected.Selection = full.Selection;
    expected.UnicodePages = full.UnicodePages;
    expected.CodePageString = full.CodePageString;
    expected.CodePages = full.CodePages;
    expected.WeightClass = full.WeightClass;
    expected.WidthClass = full.WidthClass;
    expected.EmbeddingFlags = full.EmbeddingFlags;
    expected.IsOpenType = full.IsOpenType;
    expected.HasPostScriptOutlines = full.HasPostScriptOutlines;
    // ...and everything else stays cleared.
    EXPECT_EQ(Describe(quick), Describe(expected));
    EXPECT_EQ(quick.FullName, "Glyvant Sample Regular");
    EXPECT_TRUE(quick.IsOpenType);
    // The full read does find these, so their clearing in quick mode is not for lack of data.
    EXPECT_EQ(full.Copyright, "Copyright line");
    EXPECT_EQ(full.NumGlyphs, 500);
}

} // namespace
} // namespace glyvant::test
