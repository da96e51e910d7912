// The cmap reader: which subtable is used, the four formats, the symbol
// font's second home for its glyphs, and damaged tables that must map only
// what can be read.
#include "fontinfo/CmapTable.h"
#include "support/SfntBuilder.h"

#include <gtest/gtest.h>

#include <utility>

namespace glyvant::test {
namespace {

using Expect = std::vector<std::pair<std::uint32_t, std::uint32_t>>; // code, glyph

// Checks only the listed codes; any code not listed may map to anything.
void ExpectGlyphs(const CmapTable& cmap, const Expect& expected)
{
    for (const auto& [code, glyph] : expected)
        EXPECT_EQ(cmap.GlyphOf(code), glyph) << "code " << code;
}

// The coverage read from segments and groups must equal the decode per code.
void ExpectCoverageAgrees(const Bytes& table)
{
    // The stale {1, 2} entry shows that CmapCoverage overwrites the ranges instead of appending to
    // them.
    CmapRanges ranges{{1, 2}}; // replaced, not added to
    CmapCoverage(table, ranges);
    EXPECT_EQ(ranges, CmapTable(table).ranges());
}

// The cases show that (3,10) wins over (3,1) in any order, (0,4) wins over (3,1), and (3,1) wins
// over (0,3). (0,0) is used only when nothing else is there, the Macintosh subtable never, and a
// subtable whose format cannot be read is passed over for the next one.
TEST(CmapTable, TakesTheFirstPreferredSubtableThatItCanRead)
{
    // A maps to 99 here. No case expects 99, so a hit on it would mean the Macintosh subtable was
    // used.
    const Bytes mac = CmapFormat0([] {
        std::array<std::uint8_t, 256> glyphs{};
        glyphs[0x41] = 99;
        return glyphs;
    }());
    const Bytes bmp = CmapFormat4({{0x41, 0x43, 10 - 0x41}});                 // A..C: 10..12
    const Bytes full = CmapFormat12({{0x41, 0x41, 50}, {0x1F600, 0x1F600, 51}}); // A: 50
    const Bytes unicode20 = CmapFormat6(0x41, {70, 71});                          // A, B: 70, 71
    // Only a six-byte header whose format field is 2, with no body, so the reader has to reject it
    // and fall back to the next subtable.
    const Bytes format2 = [] {
        ByteWriter w;
        w.u16(2).u16(6).u16(0);
        return w.data();
    }();
    struct Case {
        const char* what;
        std::vector<CmapSubtable> subtables;
        std::uint16_t platform;
        std::uint16_t encoding;
        std::uint32_t glyphOfA;
    };
    // When no subtable is used, platform and encoding read 0xFFFF and A has no glyph.
    const Case cases[] = {
        {"(3,10) before (3,1), whatever the order", {{3, 1, bmp}, {1, 0, mac}, {3, 10, full}}, 3, 10, 50},
        {"(3,1) before (0,3)", {{0, 3, unicode20}, {3, 1, bmp}}, 3, 1, 10},
        {"(0,4) before (3,1)", {{3, 1, bmp}, {0, 4, full}}, 0, 4, 50},
        {"Macintosh alone is not used", {{1, 0, mac}}, 0xFFFF, 0xFFFF, 0},
        {"a format not read is passed over", {{3, 10, format2}, {0, 3, unicode20}}, 0, 3, 70},
        {"(0,0) last", {{0, 0, unicode20}}, 0, 0, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CmapTable cmap(BuildCmap(c.subtables));
        EXPECT_EQ(cmap.platform(), c.platform);
        EXPECT_EQ(cmap.encoding(), c.encoding);
        EXPECT_EQ(cmap.GlyphOf(0x41), c.glyphOfA);
        // The format 12 table maps U+1F600 to 51, yet the lookup gives 0, so only BMP codes are
        // kept.
        EXPECT_EQ(cmap.GlyphOf(0x1F600), 0u); // past the BMP: no glyph
    }
}

TEST(CmapTable, ReadsFormat4SegmentsThroughDeltaAndGlyphArray)
{
    // Segments are {start, end, delta, optional glyph array}. With an array, a nonzero entry gets
    // the delta added, so 0x30 gives 7 + 5 = 12 and 0x32 gives 9 + 5 = 14, while the 0 at 0x31
    // stays unmapped.
    const CmapTable cmap(BuildCmap({{3,
                                     1,
                                     CmapFormat4({
                                         {0x20, 0x22, 1 - 0x20},           // 1..3
                                         {0x30, 0x32, 5, {7, 0, 9}},       // array + delta; 0 stays 0
                                         {0xFFF0, 0xFFFE, static_cast<std::int16_t>(0x7FFF - 0x7FF0)}, // delta wraps modulo 65536
                                     })}}));
    // The third segment's delta is 0xF, so 0xFFF0 gives 0xFFFF. Then 0xFFF1 gives 0x10000, which
    // wraps to 0, and 0xFFF2 gives 1.
    ExpectGlyphs(cmap, {{0x1F, 0}, {0x20, 1}, {0x22, 3}, {0x23, 0}, {0x30, 12}, {0x31, 0}, {0x32, 14},
                        {0xFFF0, (0xFFF0 + 0x7FFF - 0x7FF0) & 0xFFFF}, {0xFFFF, 0}});
    // U+FFF1 wraps to glyph 0: none.
    EXPECT_EQ(cmap.GlyphOf(0xFFF1), 0u);
    // 3 codes from the first segment, the 2 nonzero entries of the second, and 15 codes of the
    // third minus U+FFF1, which wraps to 0.
    EXPECT_EQ(cmap.count(), 3u + 2u + 14u);
    // Ranges are runs of mapped codes, so unmapped codes split them: 0x31 splits the second
    // segment into [0x30] and [0x32], and U+FFF1 splits the third.
    const std::vector<std::array<std::uint32_t, 2>> ranges = cmap.ranges();
    ASSERT_EQ(ranges.size(), 5u);
    EXPECT_EQ(ranges[0], (std::array<std::uint32_t, 2>{0x20, 0x22}));
    EXPECT_EQ(ranges[1], (std::array<std::uint32_t, 2>{0x30, 0x30}));
    EXPECT_EQ(ranges[3], (std::array<std::uint32_t, 2>{0xFFF0, 0xFFF0}));
    EXPECT_EQ(ranges[4], (std::array<std::uint32_t, 2>{0xFFF2, 0xFFFE}));
}

TEST(CmapTable, ReadsFormats0And6And12)
{
    std::array<std::uint8_t, 256> bytes{};
    bytes[0] = 4;
    bytes[255] = 200;
    // Format 0 has 256 entries, so code 256 is outside it and gives 0.
    ExpectGlyphs(CmapTable(BuildCmap({{3, 1, CmapFormat0(bytes)}})), {{0, 4}, {1, 0}, {255, 200}, {256, 0}});
    // Format 6 starts at 0xFFFE and its entries run in code order: 5, then 6 at 0xFFFF.
    ExpectGlyphs(CmapTable(BuildCmap({{3, 1, CmapFormat6(0xFFFE, {5, 6, 7})}})),
                 {{0xFFFD, 0}, {0xFFFE, 5}, {0xFFFF, 6}});
    // Groups that overlap: the first group that names a code gives its glyph.
    ExpectGlyphs(CmapTable(BuildCmap({{3, 10, CmapFormat12({{0x100, 0x1FF, 1}, {0x180, 0x2FF, 1000}})}})),
                 {{0xFF, 0}, {0x100, 1}, {0x1FF, 256}, {0x200, 1000 + 0x80}, {0x2FF, 1000 + 0x17F}, {0x300, 0}});
}

TEST(CmapTable, SymbolFontGlyphsAlsoAnswerAtTheLowCodes)
{
    // Maps 0xF020 to 0xF0FF onto glyphs from 3 up: 0xF041 gives 3 + 0x21.
    const Bytes symbol = CmapFormat4({{0xF020, 0xF0FF, static_cast<std::int16_t>(3 - 0xF020)}});
    // The Macintosh subtable beside it is not a candidate, so the symbol subtable alone decides
    // and the map counts as a symbol font.
    const CmapTable only(BuildCmap({{1, 0, CmapFormat6(0, {1})}, {3, 0, symbol}}));
    EXPECT_TRUE(only.isSymbol());
    // The low codes 0x20 to 0xFF answer as 0xF020 to 0xF0FF do. 0x1F and 0x100 sit outside that
    // window and give 0.
    ExpectGlyphs(only, {{0x1F, 0}, {0x20, 3}, {0x41, 3 + 0x21}, {0xFF, 3 + 0xDF}, {0x100, 0}, {0xF041, 3 + 0x21}});
    EXPECT_EQ(only.SymbolGlyphOf(0x41), 3u + 0x21);

    // With a Unicode subtable as well, the low codes are the Unicode ones,
    // and the symbol subtable still serves the Symbol code page.
    const CmapTable both(BuildCmap({{3, 0, symbol}, {3, 1, CmapFormat4({{0x41, 0x41, 500 - 0x41}})}}));
    // Choosing the Unicode subtable clears the symbol flag, so 0x42, which that subtable does not
    // name, gets no glyph.
    EXPECT_FALSE(both.isSymbol());
    ExpectGlyphs(both, {{0x41, 500}, {0x42, 0}});
    EXPECT_EQ(both.SymbolGlyphOf(0x41), 3u + 0x21);
    // No symbol subtable: U+F000 + n of the map used.
    EXPECT_EQ(CmapTable(BuildCmap({{3, 1, symbol}})).SymbolGlyphOf(0x20), 3u);
}

TEST(CmapTable, DamagedTablesMapOnlyWhatCanBeRead)
{
    const Bytes good = CmapFormat4({{0x41, 0x42, 1 - 0x41}});
    struct Case {
        const char* what;
        Bytes table;
        Expect glyphs;
    };
    std::vector<Case> cases;
    {
        Bytes t = BuildCmap({{3, 1, good}});
        // In the standard cmap layout, byte 8 is the offset of the first encoding record's
        // subtable, after a 4-byte header and the record's platform and encoding.
        PutU32(t, 8, 0xFFFFFFF0); // subtable offset past the table
        cases.push_back({"offset past the table", t, {{0x41, 0}}});
    }
    {
        Bytes t = BuildCmap({{3, 1, good}});
        // Removes the last 6 bytes, so the arrays end early and 0x42 must stay unmapped.
        t.resize(t.size() - 6); // cut inside the arrays
        cases.push_back({"table cut short", t, {{0x42, 0}}});
    }
    {
        Bytes t = BuildCmap({{3, 1, good}});
        // The subtable starts at byte 12 (4-byte header plus one 8-byte record). segCountX2 sits 6
        // bytes into format 4, and is set here to 5, an odd value.
        PutU16(t, 12 + 6, 5); // odd segCountX2: two segments read, the first whole
        cases.push_back({"odd segment count", t, {}});
    }
    {
        Bytes t = BuildCmap({{3, 1, CmapFormat4({{0x30, 0x31, 0, {7, 8}}})}});
        // idRangeOffset of the first segment far past the table.
        PutU16(t, 12 + 14 + 2 * 2 + 2 + 2 * 2 + 2 * 2, 0xFFFE);
        cases.push_back({"idRangeOffset out of range", t, {{0x30, 0}, {0x31, 0}}});
    }
    {
        // The first segment runs backwards, from 0x50 to 0x40, so it must map nothing while the
        // second still maps A and B.
        Bytes t = BuildCmap({{3, 1, CmapFormat4({{0x50, 0x40, 0}, {0x41, 0x42, 1 - 0x41}})}});
        // A start above its end decides nothing; later segments still count.
        cases.push_back({"start above end", t, {{0x40, 0}, {0x41, 1}, {0x42, 2}, {0x50, 0}}});
    }
    {
        Bytes t = BuildCmap({{3, 10, CmapFormat12({{0x41, 0x41, 9}})}});
        // In format 12 the group count sits 12 bytes into the subtable, after the format,
        // reserved, length and language fields.
        PutU32(t, 12 + 12, 0xFFFFFFFF); // 2^32 - 1 groups claimed, one present
        cases.push_back({"groups claimed past the table", t, {{0x41, 9}, {0x42, 0}}});
    }
    {
        // The first group runs backwards and is ignored. The second covers every code with start
        // glyph 0, so each code gets itself as glyph, as 0x41 gives 0x41.
        Bytes t = BuildCmap({{3, 10, CmapFormat12({{0x42, 0x41, 9}, {0x0, 0xFFFFFFFF, 0}})}});
        cases.push_back({"group start above end, group to 2^32", t, {{0x41, 0x41}, {0x42, 0x42}, {0xFFFF, 0xFFFF}}});
    }
    // Version 0 and 9 subtables claimed, but no encoding records follow.
    cases.push_back({"only a header", Bytes{0, 0, 0, 9}, {{0x41, 0}}});
    cases.push_back({"empty", Bytes{}, {{0x41, 0}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CmapTable cmap(c.table);
        ExpectGlyphs(cmap, c.glyphs);
        // The result is discarded; only the walk over every code matters here.
        cmap.ranges(); // walks every code without reading out of bounds
        ExpectCoverageAgrees(c.table);
    }
}

TEST(CmapTable, AFormat12TableWithAMillionCodesKeepsTheBmp)
{
    std::vector<CmapGroup> groups;
    // Only even codes are mapped, glyph code / 2 + 1, so 0xFFFE gives 0x7FFF + 1 and every odd
    // code stays unmapped.
    for (std::uint32_t code = 0; code < 1000000; code += 2)
        groups.push_back({code, code, code / 2 + 1});
    const CmapTable cmap(BuildCmap({{3, 10, CmapFormat12(groups)}}));
    ExpectGlyphs(cmap, {{0, 1}, {1, 0}, {0xFFFE, 0x7FFF + 1}, {0xFFFF, 0}, {0x10000, 0}});
    // The BMP holds 0x8000 even codes, from 0 to 0xFFFE. With no two of them adjacent, each is its
    // own range.
    EXPECT_EQ(cmap.count(), 0x8000u);
    EXPECT_EQ(cmap.ranges().size(), 0x8000u);
    ExpectCoverageAgrees(BuildCmap({{3, 10, CmapFormat12(groups)}}));
}

TEST(CmapTable, CoverageReadFromSegmentsAndGroupsEqualsTheDecodePerCode)
{
    // The unmapped code 2 between 1 and 3 forces two ranges where contiguous glyphs would make
    // one.
    std::array<std::uint8_t, 256> format0{};
    format0[0] = 4;
    format0[1] = 5;
    format0[3] = 1;
    format0[255] = 9;
    const Bytes symbol = CmapFormat4({{0xF020, 0xF0FF, static_cast<std::int16_t>(3 - 0xF020)}});
    struct Case {
        const char* what;
        Bytes table;
    };
    const Case cases[] = {
        {"format 0", BuildCmap({{3, 1, CmapFormat0(format0)}})},
        {"format 6 with zeros, at the end of the BMP", BuildCmap({{3, 1, CmapFormat6(0xFFFC, {5, 0, 7, 8})}})},
        {"format 4: delta wrapping to 0 inside, at the edges, array with zeros",
         BuildCmap({{3, 1, CmapFormat4({{0x20, 0x22, -0x20}, {0x23, 0x30, -0x30}, {0x40, 0x42, 0, {7, 0, 9}},
                                        {0x43, 0x43, 1 - 0x43}, {0xFFF0, 0xFFFE, 0x10}})}})},
        {"format 4: segments out of order and overlapping",
         BuildCmap({{3, 1, CmapFormat4({{0x30, 0x40, 1}, {0x20, 0x35, 1}, {0x38, 0x50, 1}})}})},
        {"format 12: apart, touching, glyph 0 at a group's start, past the BMP",
         BuildCmap({{3, 10, CmapFormat12({{0x10, 0x1F, 0}, {0x20, 0x2F, 5}, {0x40, 0x40, 0xFFFFFFC0},
                                          {0xFFF0, 0x10010, 1}, {0x20000, 0x20001, 3}})}})},
        {"format 12: overlapping groups", BuildCmap({{3, 10, CmapFormat12({{0x100, 0x1FF, 1}, {0x180, 0x2FF, 0}})}})},
        {"format 12: descending groups", BuildCmap({{3, 10, CmapFormat12({{0x300, 0x3FF, 1}, {0x100, 0x1FF, 9}})}})},
        {"symbol subtable alone", BuildCmap({{3, 0, symbol}})},
        {"symbol subtable beside a Unicode one", BuildCmap({{3, 0, symbol}, {3, 1, CmapFormat6(0x41, {1, 2})}})},
        {"no subtable read", BuildCmap({{1, 0, CmapFormat6(0, {1})}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectCoverageAgrees(c.table);
    }
}

TEST(CmapTable, ReadsFirstFaceAndTellsAFontWithoutCmapFromANonFont)
{
    const Bytes cmapBytes = BuildCmap({{3, 1, CmapFormat4({{0x41, 0x41, 7 - 0x41}})}});
    Os2Fields os2;
    os2.ulUnicodeRange = {1, 2, 3, 4};
    os2.ulCodePageRange = {0x20000001, 0x80000000};
    SfntBuilder first;
    first.add("OS/2", BuildOs2(os2)).add("cmap", cmapBytes);
    SfntBuilder second;
    second.add("cmap", BuildCmap({{3, 1, CmapFormat4({{0x41, 0x41, 8 - 0x41}})}}));
    // Two faces with different glyphs for A. The reader has to take the first face, giving 7 and
    // not 8, and that face's OS/2 coverage words.
    const Bytes collection = BuildCollection({first, second});
    MemoryFontSource source(collection);
    CmapTable cmap;
    Os2Coverage coverage;
    ASSERT_TRUE(ReadCmap(source, cmap, &coverage));
    EXPECT_EQ(cmap.GlyphOf(0x41), 7u);
    EXPECT_EQ(coverage.unicodeRange, (std::array<std::uint32_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(coverage.codePageRange, (std::array<std::uint32_t, 2>{0x20000001, 0x80000000}));

    SfntBuilder bare;
    bare.add("OS/2", BuildOs2(os2));
    const Bytes noCmap = bare.build();
    MemoryFontSource bareSource(noCmap);
    // A real font without a cmap still reads as success. Reusing the map from the read above, a
    // count of 0 shows the old contents were cleared.
    EXPECT_TRUE(ReadCmap(bareSource, cmap));
    EXPECT_EQ(cmap.count(), 0u);

    const Bytes text = ToBytes("this is not a font at all, just some text");
    MemoryFontSource textSource(text);
    // Text that is neither a font nor a collection makes ReadCmap fail, which is what separates it
    // from the font without a cmap.
    EXPECT_FALSE(ReadCmap(textSource, cmap));
}

} // namespace
} // namespace glyvant::test
