// The filter: when it is in force, each of its nine conditions with OR and
// AND, and the command line's keys.
#include "organise/FilterArguments.h"
#include "organise/FilterState.h"

#include <gtest/gtest.h>

#include <functional>

namespace glyvant::test {
namespace {

// A font that a default filter shows: non-empty face, family 2, style 64, bit 0 set in the code
// pages and in the first Unicode word; each case below changes only what it tests.
TGvFont Font(std::int16_t type = FontTypeTrueType)
{
    TGvFont font;
    font.FontFace = "Face";
    font.FontName = "Face Regular";
    font.FontPath = "/f/face.ttf";
    font.FontType = type;
    font.FontFamily = 2;
    font.Style = 64;
    font.Codepages = 1;
    font.Unicodes1 = 1;
    return font;
}

TEST(FilterState, EveryBoxCheckedAndNoTextsLeavesTheFilterOff)
{
    FilterState filter;
    // Update works out Active, Differs and NeedsFileInfo from the boxes and texts; with default
    // settings all three stay off.
    filter.Update();
    EXPECT_FALSE(filter.Active);
    // The masks "Set Filter" keeps with every Unicode box checked.
    filter.Unicodes1 = kAllUnicodeBoxes1;
    filter.Unicodes2 = kAllUnicodeBoxes2;
    filter.Unicodes3 = kAllUnicodeBoxes3;
    filter.Update();
    EXPECT_FALSE(filter.Active);

    struct Case {
        const char* what;
        std::function<void(FilterState&)> change;
        bool needsFileInfo;
        bool differs;
    };
    const std::vector<Case> cases = {
        {"one code page less", [](FilterState& f) { f.Codepages &= ~1u; }, false, true},
        {"code pages with AND", [](FilterState& f) { f.CodepagesAny = false; }, false, true},
        {"no charset box off", [](FilterState& f) { f.NoCodepage = false; }, false, true},
        {"one Unicode bit less", [](FilterState& f) { f.Unicodes2 &= ~1u; }, false, true},
        {"Unicode with AND", [](FilterState& f) { f.UnicodesAny = false; }, false, true},
        {"no style box off", [](FilterState& f) { f.NoStyle = false; }, false, true},
        {"a family off", [](FilterState& f) { f.Families = 62; }, false, true},
        {"a style off", [](FilterState& f) { f.Styles = 63; }, false, true},
        {"a type off", [](FilterState& f) { f.Types[FilterState::Raster] = false; }, false, true},
        {"a font name", [](FilterState& f) { f.FontName = "x"; }, false, true},
        {"names that differ", [](FilterState& f) { f.NameDiff = true; }, false, true},
        {"a copyright text", [](FilterState& f) { f.Copyright = "x"; }, true, false},
        {"a licence text", [](FilterState& f) { f.License = "x"; }, true, false},
        {"an embedding kind off", [](FilterState& f) { f.Embeddings[FilterState::Editable] = false; }, true, false},
        {"texts with AND alone", [](FilterState& f) { f.TextsAll = true; }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FilterState changed;
        c.change(changed);
        changed.Update();
        EXPECT_EQ(changed.NeedsFileInfo, c.needsFileInfo);
        EXPECT_EQ(changed.Differs, c.differs);
        // A family off clears bit 0 of the six-bit mask 63; a style off clears bit 64 of the
        // seven-bit mask 127.
        EXPECT_EQ(changed.Active, c.needsFileInfo || c.differs);
    }
}

TEST(FilterState, ClearingKeepsTheTexts)
{
    FilterState filter;
    filter.Copyright = "Duskmere";
    filter.FontName = "bold";
    filter.Families = 1;
    filter.TextsAll = true;
    filter.Update();
    ASSERT_TRUE(filter.Active);
    // Clear puts the boxes back (Families to 63, TextsAll off) and turns the filter off, but keeps
    // the typed texts.
    filter.Clear();
    EXPECT_FALSE(filter.Active);
    EXPECT_EQ(filter.Families, 63u);
    EXPECT_FALSE(filter.TextsAll);
    EXPECT_EQ(filter.Copyright, "Duskmere");
    // Set again, the kept texts are in force once more.
    filter.Update();
    EXPECT_TRUE(filter.Active);
}

// Each case edits a default filter, then the default font and its file values; shown is what Check
// must return.
struct CheckCase {
    const char* what;
    std::function<void(FilterState&)> filter;
    std::function<void(TGvFont&, TrueTypeValues&)> font;
    bool shown;
};

TEST(FilterState, EachConditionWithOrAndAnd)
{
    // Embeddings are ordered restricted, preview, editable, installable. fsType 0 counts as
    // installable, 2 as restricted, 6 (2 and 4) as preview and not restricted, 12 (4 and 8) as
    // editable. Texts match as parts of the field, ignoring case, accented letters included.
    const std::vector<CheckCase> cases = {
        // 1. Valid.
        {"no face, invalid shown", [](FilterState&) {}, [](TGvFont& f, TrueTypeValues&) { f.FontFace.clear(); }, true},
        {"no face, invalid hidden", [](FilterState& s) { s.ShowInvalid = false; },
         [](TGvFont& f, TrueTypeValues&) { f.FontFace.clear(); }, false},
        // 2. Embedding.
        {"installable off hides fsType 0",
         [](FilterState& s) { s.Embeddings[FilterState::Installable] = false; }, [](TGvFont&, TrueTypeValues&) {}, false},
        {"installable off keeps restricted",
         [](FilterState& s) { s.Embeddings[FilterState::Installable] = false; },
         [](TGvFont&, TrueTypeValues& v) { v.EmbeddingFlags = 2; }, true},
        {"only preview: fsType 4", [](FilterState& s) { s.Embeddings = {false, true, false, false}; },
         [](TGvFont&, TrueTypeValues& v) { v.EmbeddingFlags = 4; }, true},
        {"only preview: fsType 6 counts as preview", [](FilterState& s) { s.Embeddings = {false, true, false, false}; },
         [](TGvFont&, TrueTypeValues& v) { v.EmbeddingFlags = 6; }, true},
        {"only restricted: fsType 6 is not", [](FilterState& s) { s.Embeddings = {true, false, false, false}; },
         [](TGvFont&, TrueTypeValues& v) { v.EmbeddingFlags = 6; }, false},
        {"only editable: fsType 12", [](FilterState& s) { s.Embeddings = {false, false, true, false}; },
         [](TGvFont&, TrueTypeValues& v) { v.EmbeddingFlags = 12; }, true},
        // 3. Texts, OR: one found is enough; AND: every non-empty one.
        {"copyright found, any case", [](FilterState& s) { s.Copyright = "DUSKMERE"; },
         [](TGvFont&, TrueTypeValues& v) { v.Copyright = "(c) Duskmere Foundry"; }, true},
        {"copyright not found", [](FilterState& s) { s.Copyright = "other"; },
         [](TGvFont&, TrueTypeValues& v) { v.Copyright = "(c) Duskmere"; }, false},
        {"OR: designer missing, name found",
         [](FilterState& s) {
             s.Designer = "nobody";
             s.FontName = "regular";
         },
         [](TGvFont&, TrueTypeValues& v) { v.Designer = "Someone"; }, true},
        {"AND: designer missing, name found",
         [](FilterState& s) {
             s.Designer = "nobody";
             s.FontName = "regular";
             s.TextsAll = true;
         },
         [](TGvFont&, TrueTypeValues& v) { v.Designer = "Someone"; }, false},
        {"AND: both found",
         [](FilterState& s) {
             s.Designer = "some";
             s.FontName = "regular";
             s.TextsAll = true;
         },
         [](TGvFont&, TrueTypeValues& v) { v.Designer = "Someone"; }, true},
        {"non-ASCII text ignores case", [](FilterState& s) { s.Manufacturer = "éTÉ"; },
         [](TGvFont&, TrueTypeValues& v) { v.Manufacturer = "Fonderie Été"; }, true},
        {"font name bold matches BOLDFACE", [](FilterState& s) { s.FontName = "bold"; },
         [](TGvFont& f, TrueTypeValues&) { f.FontName = "BOLDFACE"; }, true},
        // 4. Code pages.
        {"OR: one shared bit", [](FilterState& s) { s.Codepages = 1u | 1u << 30; },
         [](TGvFont& f, TrueTypeValues&) { f.Codepages = 1u << 30; }, true},
        {"OR: none shared", [](FilterState& s) { s.Codepages = 1u << 30; },
         [](TGvFont& f, TrueTypeValues&) { f.Codepages = 1; }, false},
        {"OR, all boxes: no code page shown even without the none box",
         [](FilterState& s) { s.NoCodepage = false; }, [](TGvFont& f, TrueTypeValues&) { f.Codepages = 0; }, true},
        {"OR: no code page with the none box", [](FilterState& s) { s.Codepages = 1u << 30; },
         [](TGvFont& f, TrueTypeValues&) { f.Codepages = 0; }, true},
        {"OR: no code page without the none box",
         [](FilterState& s) {
             s.Codepages = 1u << 30;
             s.NoCodepage = false;
         },
         [](TGvFont& f, TrueTypeValues&) { f.Codepages = 0; }, false},
        {"AND: every checked code page",
         [](FilterState& s) {
             s.Codepages = 1u | 1u << 30;
             s.CodepagesAny = false;
         },
         [](TGvFont& f, TrueTypeValues&) { f.Codepages = 1u | 1u << 30 | 1u << 29; }, true},
        {"AND: one missing",
         [](FilterState& s) {
             s.Codepages = 1u | 1u << 30;
             s.CodepagesAny = false;
         },
         [](TGvFont& f, TrueTypeValues&) { f.Codepages = 1; }, false},
        // 5. Unicode ranges.
        {"OR: a bit of the third word",
         [](FilterState& s) {
             // Unicode bits are spread over three 32-bit words; with OR a font passes if it shares
             // one bit in any word, and with AND each word must hold all bits of its mask, so a
             // word with mask 0 asks for nothing.
             s.Unicodes1 = s.Unicodes2 = 0;
             s.Unicodes3 = 1u << 19;
         },
         [](TGvFont& f, TrueTypeValues&) { f.Unicodes3 = 1u << 19; }, true},
        {"OR: none shared",
         [](FilterState& s) {
             s.Unicodes1 = 2;
             s.Unicodes2 = s.Unicodes3 = 0;
         },
         [](TGvFont&, TrueTypeValues&) {}, false},
        {"AND: every word holds its mask",
         [](FilterState& s) {
             s.UnicodesAny = false;
             s.Unicodes1 = 1;
             s.Unicodes2 = 4;
             s.Unicodes3 = 0;
         },
         [](TGvFont& f, TrueTypeValues&) { f.Unicodes2 = 4 | 8; }, true},
        {"AND: a bit missing",
         [](FilterState& s) {
             s.UnicodesAny = false;
             s.Unicodes1 = 1 | 2;
             s.Unicodes2 = s.Unicodes3 = 0;
         },
         [](TGvFont&, TrueTypeValues&) {}, false},
        {"no Unicode information with the none box",
         [](FilterState& s) {
             s.Unicodes1 = 2;
             s.Unicodes2 = s.Unicodes3 = 0;
         },
         [](TGvFont& f, TrueTypeValues&) { f.Unicodes1 = 0; }, true},
        {"no Unicode information without the none box",
         [](FilterState& s) {
             s.UnicodesAny = false;
             s.NoUnicode = false;
             s.Unicodes1 = 2;
             s.Unicodes2 = s.Unicodes3 = 0;
         },
         [](TGvFont& f, TrueTypeValues&) { f.Unicodes1 = 0; }, false},
        // 6. Type.
        {"raster off hides raster", [](FilterState& s) { s.Types[FilterState::Raster] = false; },
         [](TGvFont& f, TrueTypeValues&) { f.FontType = FontTypeRaster; }, false},
        {"vector box takes 7", [](FilterState& s) { s.Types[FilterState::TrueType] = false; },
         [](TGvFont& f, TrueTypeValues&) { f.FontType = 7; }, true},
        {"vector off hides 7", [](FilterState& s) { s.Types[FilterState::Vector] = false; },
         [](TGvFont& f, TrueTypeValues&) { f.FontType = 7; }, false},
        {"an unknown type passes while every type box is checked", [](FilterState& s) { s.FontName = "a"; },
         [](TGvFont& f, TrueTypeValues&) { f.FontType = FontTypeUnknown; }, true},
        {"an unknown type has no box once one is off", [](FilterState& s) { s.Types[FilterState::Raster] = false; },
         [](TGvFont& f, TrueTypeValues&) { f.FontType = FontTypeUnknown; }, false},
        // 7. Name difference.
        {"Arial in arial.ttf differs", [](FilterState& s) { s.NameDiff = true; },
         [](TGvFont& f, TrueTypeValues&) {
             // The font name is compared with the file name without its ending, with case, so
             // arial.ttf differs from Arial; a slash in the name is left out, so A/B matches
             // AB.ttf.
             f.FontName = "Arial";
             f.FontPath = "/f/arial.ttf";
         },
         true},
        {"Arial in Arial.ttf is the same", [](FilterState& s) { s.NameDiff = true; },
         [](TGvFont& f, TrueTypeValues&) {
             f.FontName = "Arial";
             f.FontPath = "/f/Arial.ttf";
         },
         false},
        {"A/B in AB.ttf is the same", [](FilterState& s) { s.NameDiff = true; },
         [](TGvFont& f, TrueTypeValues&) {
             f.FontName = "A/B";
             f.FontPath = "/f/AB.ttf";
         },
         false},
        // 8. Family, taken modulo 32.
        {"swiss off", [](FilterState& s) { s.Families = 63 & ~4u; }, [](TGvFont&, TrueTypeValues&) {}, false},
        {"family 34 is family 2", [](FilterState& s) { s.Families = 4; },
         [](TGvFont& f, TrueTypeValues&) { f.FontFamily = 34; }, true},
        // 9. Style.
        {"regular off", [](FilterState& s) { s.Styles = 127 & ~64u; }, [](TGvFont&, TrueTypeValues&) {}, false},
        {"no style with the none box", [](FilterState& s) { s.Styles = 1; },
         [](TGvFont& f, TrueTypeValues&) { f.Style = 0; }, true},
        {"no style without the none box",
         [](FilterState& s) {
             s.Styles = 127;
             s.NoStyle = false;
         },
         [](TGvFont& f, TrueTypeValues&) { f.Style = 0; }, false},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        FilterState filter;
        c.filter(filter);
        filter.Update();
        TGvFont font = Font();
        TrueTypeValues values;
        c.font(font, values);
        // Check takes both the record and the values read from its file.
        EXPECT_EQ(filter.Check(font, values), c.shown);
    }
}

TEST(FilterState, OtherFormatsAndMissingFilesHaveNoTextsOfTheirOwn)
{
    // What the table reader read last belongs to another file.
    TrueTypeValues lastRead;
    lastRead.Copyright = "Duskmere";
    lastRead.EmbeddingFlags = 2;
    FilterState copyright;
    copyright.Copyright = "duskmere";
    copyright.Update();
    FilterState installableOnly;
    installableOnly.Embeddings = {false, false, false, true};
    installableOnly.Update();
    struct Case {
        const char* what;
        std::int16_t type;
        bool missing;
        bool copyrightShown;
        bool installableShown;
    };
    for (const Case& c : std::vector<Case>{
             {"TrueType", FontTypeTrueType, false, true, false},
             {"OpenType", FontTypeOpenType, false, true, false},
             {"Type 1", FontTypeType1, false, false, true},
             {"raster", FontTypeRaster, false, false, true},
             {"vector", FontTypeVector, false, false, true},
             {"missing TrueType", FontTypeTrueType, true, false, true},
         }) {
        SCOPED_TRACE(c.what);
        TGvFont font = Font(c.type);
        font.IsMissing = c.missing;
        EXPECT_EQ(copyright.Check(font, lastRead), c.copyrightShown);
        EXPECT_EQ(installableOnly.Check(font, lastRead), c.installableShown);
    }
}

TEST(FilterState, HidingInvalidFontsAppliesWithoutAFilter)
{
    FilterState filter;
    filter.Update();
    // applies() is true when the filter is active or invalid fonts are hidden; hiding them alone
    // does not make the filter active.
    EXPECT_FALSE(filter.applies());
    filter.ShowInvalid = false;
    EXPECT_FALSE(filter.Active);
    EXPECT_TRUE(filter.applies());
    TGvFont invalid = Font();
    invalid.FontFace.clear();
    EXPECT_FALSE(filter.Check(invalid, {}));
    EXPECT_TRUE(filter.Check(Font(), {}));
}

TEST(FilterState, AnInstalledTestKeepsTheFilterItWasGiven)
{
    // The scans call the test on their own threads while the window may
    // change its filter: a change reaches them only when installed again.
    FilterState filter;
    filter.Types[FilterState::OpenType] = false;
    filter.Update();
    CatalogueState catalogue;
    // Installing hands the filter to the catalogue as it is now; the changes below reach the
    // catalogue only after the second install.
    InstallFilter(filter, catalogue);
    filter.Types[FilterState::OpenType] = true;
    filter.Types[FilterState::TrueType] = false;
    filter.Update();
    EXPECT_TRUE(catalogue.FilterAccepts(Font(FontTypeTrueType), {}));
    EXPECT_FALSE(catalogue.FilterAccepts(Font(FontTypeOpenType), {}));
    InstallFilter(filter, catalogue);
    EXPECT_FALSE(catalogue.FilterAccepts(Font(FontTypeTrueType), {}));
}

TEST(FilterArguments, EachKeyNamesExactlyTheBoxesOfItsTab)
{
    struct Case {
        std::vector<std::string> arguments;
        std::function<void(FilterState&)> expected; // applied to a cleared filter
    };
    // Each key sets only the boxes of its own tab, turning off those it does not name. Repeated
    // keys add up, and "none" leaves the matching none box on. Unicode numbers are bit positions
    // across the three words: 9 is bit 9 of the first, 31-33 is bit 31 of the first and bits 0 and
    // 1 of the second (3), and 83 is bit 19 of the third. A text value is everything after the
    // first equals sign, commas and further equals signs included.
    const std::vector<Case> cases = {
        {{"type=truetype,opentype"}, [](FilterState& f) { f.Types = {true, true, false, false, false}; }},
        {{"type=raster", "type=vector"}, [](FilterState& f) { f.Types = {false, false, false, true, true}; }},
        {{"family=roman,other"}, [](FilterState& f) { f.Families = 1u | 2u; }},
        {{"style=bold,none"}, [](FilterState& f) { f.Styles = 32; }},
        {{"style=italic"},
         [](FilterState& f) {
             f.Styles = 1;
             f.NoStyle = false;
         }},
        {{"codepage=1251"},
         [](FilterState& f) {
             f.Codepages = 1u << 30;
             f.NoCodepage = false;
         }},
        {{"codepage=1252,oem,symbol,none", "codepage-match=all"},
         [](FilterState& f) {
             f.Codepages = 1u | 2u | 4u;
             f.CodepagesAny = false;
         }},
        {{"codepage=874,1361"},
         [](FilterState& f) {
             f.Codepages = 1u << 16 | 1u << 11;
             f.NoCodepage = false;
         }},
        {{"unicode=9"},
         [](FilterState& f) {
             f.Unicodes1 = 1u << 9;
             f.Unicodes2 = f.Unicodes3 = 0;
             f.NoUnicode = false;
         }},
        {{"unicode=31-33,83,none", "unicode-match=all"},
         [](FilterState& f) {
             f.Unicodes1 = 1u << 31;
             f.Unicodes2 = 3;
             f.Unicodes3 = 1u << 19;
             f.UnicodesAny = false;
         }},
        {{"embedding=restricted,installable"}, [](FilterState& f) { f.Embeddings = {true, false, false, true}; }},
        {{"copyright=(c) 2001, A=B", "name=Bold", "texts-match=all"},
         [](FilterState& f) {
             f.Copyright = "(c) 2001, A=B";
             f.FontName = "Bold";
             f.TextsAll = true;
         }},
        {{"trademark=t", "designer=d", "manufacturer=m", "license=l"},
         [](FilterState& f) {
             f.Trademark = "t";
             f.Designer = "d";
             f.Manufacturer = "m";
             f.License = "l";
         }},
        {{"name-differs"}, [](FilterState& f) { f.NameDiff = true; }},
        {{"invalid=hide"}, [](FilterState& f) { f.ShowInvalid = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        FilterState parsed;
        ASSERT_TRUE(ParseFilterArguments(c.arguments, parsed).ok());
        FilterState expected;
        c.expected(expected);
        // Update gives expected its Active flag; comparing it with parsed shows the parser leaves
        // Active worked out too.
        expected.Update();
        EXPECT_EQ(parsed.Types, expected.Types);
        EXPECT_EQ(parsed.Families, expected.Families);
        EXPECT_EQ(parsed.Styles, expected.Styles);
        EXPECT_EQ(parsed.NoStyle, expected.NoStyle);
        EXPECT_EQ(parsed.Codepages, expected.Codepages);
        EXPECT_EQ(parsed.CodepagesAny, expected.CodepagesAny);
        EXPECT_EQ(parsed.NoCodepage, expected.NoCodepage);
        EXPECT_EQ(parsed.Unicodes1, expected.Unicodes1);
        EXPECT_EQ(parsed.Unicodes2, expected.Unicodes2);
        EXPECT_EQ(parsed.Unicodes3, expected.Unicodes3);
        EXPECT_EQ(parsed.UnicodesAny, expected.UnicodesAny);
        EXPECT_EQ(parsed.NoUnicode, expected.NoUnicode);
        EXPECT_EQ(parsed.Embeddings, expected.Embeddings);
        EXPECT_EQ(parsed.Copyright, expected.Copyright);
        EXPECT_EQ(parsed.Trademark, expected.Trademark);
        EXPECT_EQ(parsed.Designer, expected.Designer);
        EXPECT_EQ(parsed.Manufacturer, expected.Manufacturer);
        EXPECT_EQ(parsed.License, expected.License);
        EXPECT_EQ(parsed.FontName, expected.FontName);
        EXPECT_EQ(parsed.TextsAll, expected.TextsAll);
        EXPECT_EQ(parsed.NameDiff, expected.NameDiff);
        EXPECT_EQ(parsed.ShowInvalid, expected.ShowInvalid);
        EXPECT_EQ(parsed.Active, expected.Active);
    }
}

TEST(FilterArguments, UnknownKeysAndValuesAreNamed)
{
    struct Case {
        const char* argument;
        const char* message;
    };
    // Keys and values outside the known sets are refused by name; 84 is past the last Unicode bit,
    // a range must not run backwards, a key with no equals sign is refused, and name-differs takes
    // none.
    for (const Case& c : std::vector<Case>{
             {"colour=red", "unknown --filter key 'colour'"},
             {"type=truetype,bitmap", "unknown --filter type value 'bitmap'"},
             {"codepage=1200", "unknown --filter codepage value '1200'"},
             {"unicode=84", "unknown --filter unicode value '84'"},
             {"unicode=50-48", "unknown --filter unicode value '50-48'"},
             {"unicode=x", "unknown --filter unicode value 'x'"},
             {"codepage-match=some", "unknown --filter codepage-match value 'some'"},
             {"invalid=show", "unknown --filter invalid value 'show'"},
             {"name-differs=yes", "--filter name-differs takes no value"},
             {"type", "--filter type needs KEY=VALUE"},
         }) {
        SCOPED_TRACE(c.argument);
        FilterState filter;
        const Status status = ParseFilterArguments({c.argument}, filter);
        ASSERT_FALSE(status.ok());
        // The check is that the message starts with the expected text.
        EXPECT_EQ(status.message().rfind(c.message, 0), 0u) << status.message();
    }
}

} // namespace
} // namespace glyvant::test
