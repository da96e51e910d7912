/*
 * Tests pin down how a font record becomes the text of each list column, how those texts order,
 * how typed text matches a font name, and how header clicks choose a sort direction. CellText,
 * FileNamePart, FolderPart, FontStyleText, FontTypeText and FontIconIndex are checked against
 * fixed strings or numbers. CompareFontTexts and CompareFonts are checked against signed results.
 * SortState is driven by click sequences, with each click fed the order the previous one returned.
 */
#include "catalogue/FontColumns.h"
#include "catalogue/SortState.h"

#include <gtest/gtest.h>

namespace glyvant {
namespace {

TEST(FontColumns, CellTexts)
{
    TGvFont record;
    record.FontName = "Face Bold";
    record.FontFace = "Face";
    record.FontPath = "/usr/share/fonts/face/FaceBd.ttf";
    record.FontFamily = 3;
    record.FontType = FontTypeOpenType;
    // The expected texts run in column order from 0 to FontColumnCount-1. The second cell is empty
    // for this record, and family 3 shows as "Modern (Monospace)". The path column holds the
    // folder with its trailing slash, while the file name column holds only the last component.
    const std::vector<std::string> expected = {
        "Face Bold", "", "Modern (Monospace)", "OpenType", "FaceBd.ttf", "/usr/share/fonts/face/", "Face",
    };
    for (int column = 0; column < FontColumnCount; ++column)
        EXPECT_EQ(CellText(record, column), expected[static_cast<std::size_t>(column)]) << column;
}

TEST(FontColumns, PathParts)
{
    struct Case {
        const char* path;
        const char* fileName;
        const char* folder;
    };
    // The split happens at the last '/'. The folder keeps the slash, a path without any slash is
    // all file name, and a path ending in '/' has an empty file name.
    const std::vector<Case> cases = {
        {"/a/b/c.ttf", "c.ttf", "/a/b/"},
        {"/c.ttf", "c.ttf", "/"},
        {"c.ttf", "c.ttf", ""},
        {"/a/b/", "", "/a/b/"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileNamePart(c.path), c.fileName) << c.path;
        EXPECT_EQ(FolderPart(c.path), c.folder) << c.path;
    }
}

TEST(FontColumns, UnknownCodesShowAsUnknown)
{
    // Family codes of 0, 6, 16 and -1 all fall back to the same text, and type codes outside the
    // known set do too. Codes such as family 5 and the named type constants get their own text.
    for (const std::int32_t family : {0, 6, -1, 16})
        EXPECT_EQ(FontStyleText(family), "Unknown (Other)") << family;
    for (const std::int16_t type : std::initializer_list<std::int16_t>{0, 6, -1})
        EXPECT_EQ(FontTypeText(type), "Unknown") << type;
    EXPECT_EQ(FontStyleText(5), "Decorative");
    EXPECT_EQ(FontTypeText(FontTypeVector), "Vector Font");
    // Type 1 fonts get icon 2, while raster and unknown types share icon 3. The model tests expect
    // icon 1 for OpenType.
    EXPECT_EQ(FontIconIndex(FontTypeType1), 2);
    EXPECT_EQ(FontIconIndex(FontTypeRaster), 3);
    EXPECT_EQ(FontIconIndex(FontTypeUnknown), 3);
}

TEST(FontColumns, TextOrderFoldsOnlyAsciiLetters)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Folding maps only a-z to A-Z before comparing bytes, so folded letters sort below '[' and
    // '_', which sit above the capitals. Letters such as é are not folded, and the comparison
    // falls back to raw byte order. For example, in "Eb" against "éa" the 'E' byte is below the
    // first byte of é, giving -1.
    const std::vector<Case> cases = {
        {"arial", "ARIAL", 0},
        {"Arial", "arial black", -1},
        {"Zeta", "_x", -1},  // letters fold to upper case, below "_"
        {"Zeta", "[x", -1},
        {"é", "É", 1},       // only a-z fold
        {"Eb", "éa", -1},    // then byte (code point) order
        {"", "a", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareFontTexts(c.a, c.b), c.expected) << c.a << " / " << c.b;
        // Every case is also checked with its arguments swapped, so the comparison must be
        // antisymmetric.
        EXPECT_EQ(CompareFontTexts(c.b, c.a), -c.expected) << c.b << " / " << c.a;
    }
}

TEST(FontColumns, CompareFontsByColumn)
{
    TGvFont decorative;
    decorative.FontName = "zeta";
    decorative.FontFace = "Beta";
    decorative.FontFamily = 5;
    decorative.FontType = FontTypeType1;
    decorative.FontPath = "/b/z.pfb";
    TGvFont modern;
    modern.FontName = "Alpha";
    modern.FontFace = "alpha";
    modern.FontFamily = 3;
    modern.FontType = FontTypeTrueType;
    modern.FontPath = "/a/y.ttf";

    struct Case {
        int column;
        int expected; // decorative against modern
    };
    // Style and type compare by their displayed text rather than their numeric code, so the
    // results can run against the codes. The example column never orders two records and gives 0.
    const std::vector<Case> cases = {
        {ColumnFontName, 1},
        {ColumnExample, 0},
        {ColumnStyle, -1}, // "Decorative" < "Modern (Monospace)", though 5 > 3
        {ColumnType, -1},  // "PostScript Type 1" < "TrueType", though 3 > 1
        {ColumnFileName, 1},
        {ColumnPath, 1},
        {ColumnFamily, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareFonts(&decorative, &modern, c.column), c.expected) << c.column;
        // A null record on either side compares equal in every column.
        EXPECT_EQ(CompareFonts(nullptr, &modern, c.column), 0);
        EXPECT_EQ(CompareFonts(&decorative, nullptr, c.column), 0);
    }
}

TEST(FontColumns, IncrementalSearch)
{
    struct Case {
        const char* typed;
        const char* fontName;
        bool found;
    };
    // Only the first min(typed, name) bytes are compared, case-folded, so typing "Arial Black"
    // still finds "Arial". An empty name is matched as if it were "..". Unlike CompareFontTexts, é
    // and É match each other here, but "ec" does not match "École" because é is not e.
    const std::vector<Case> cases = {
        {"ari", "Arial", true},
        {"Arial Black", "Arial", true}, // only the shorter length counts
        {"arx", "Arial", false},
        {"", "Arial", true},
        {"..", "", true},               // a record without a name answers ".."
        {".x", "", false},
        {"a", "", false},
        {"éc", "École", true},
        {"ec", "École", false},
        {"ÉCOLE DU", "école", true},
    };
    for (const Case& c : cases) {
        TGvFont record;
        record.FontName = c.fontName;
        EXPECT_EQ(IncrementalSearchMatches(c.typed, record), c.found) << c.typed << " / " << c.fontName;
    }
}

TEST(SortState, HeaderClicks)
{
    struct Click {
        int column;
        Qt::SortOrder expected;
    };
    struct Case {
        const char* name;
        std::vector<Click> clicks;
    };
    const Qt::SortOrder up = Qt::AscendingOrder;
    const Qt::SortOrder down = Qt::DescendingOrder;
    // Each case starts ascending, and the returned order becomes the current order passed to the
    // next click. Clicking the name column first gives descending, and clicking it again reverses.
    // Style starts descending, and type clicked after style keeps it. Path, file name and family
    // keep whatever direction the view had. The example column descends first, and the name column
    // clicked after another column ascends.
    const std::vector<Case> cases = {
        {"NameFirstReverses", {{ColumnFontName, down}, {ColumnFontName, up}}},
        {"TypeAfterStyleKeepsDescending", {{ColumnStyle, down}, {ColumnType, down}, {ColumnType, up}}},
        {"OthersKeepTheDirection", {{ColumnPath, up}, {ColumnFileName, up}, {ColumnFamily, up}}},
        {"ExampleDescends", {{ColumnExample, down}, {ColumnExample, up}, {ColumnFontName, up}}},
        {"NameAscendsAfterAnotherColumn", {{ColumnStyle, down}, {ColumnFontName, up}}},
    };
    for (const Case& c : cases) {
        SortState state;
        Qt::SortOrder order = up; // a view starts ascending
        for (const Click& click : c.clicks) {
            order = state.HeaderClick(click.column, order);
            EXPECT_EQ(order, click.expected) << c.name << " column " << click.column;
            // After every click the state remembers the clicked column as its last sort column.
            EXPECT_EQ(state.lastSortColumn(), click.column);
        }
    }
}

} // namespace
} // namespace glyvant
