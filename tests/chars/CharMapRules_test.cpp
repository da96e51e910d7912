// The character maps' rules: grid geometry, the code of a cell and how it is
// painted, what it draws, the status panels, the code page list and the bold
// blocks.
#include "chars/CharMapRules.h"
#include "chars/CharacterTables.h"
#include "chars/CodePages.h"
#include "state/LanguageTable.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace glyvant::test {
namespace {

// Charset values as the 8-bit functions take them: the cases below show 1 drawing 1252 characters,
// 204 Cyrillic, 128 Shift-JIS with lead bytes left blank, 255 an OEM table and 2 Symbol glyphs.
constexpr int kSymbol = 2;
constexpr int kDefault = 1;
constexpr int kRussian = 204;
constexpr int kShiftJis = 128;
constexpr int kOem = 255;

// Returns the position of the first UnicodeBlocks entry with this name, or -1; the block functions
// take blocks by position.
int BlockNamed(std::string_view name)
{
    const auto blocks = UnicodeBlocks();
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].name == name)
            return static_cast<int>(i);
    return -1;
}

TEST(CharMapRules, GridGeometry)
{
    struct Case {
        int size;
        int width;
        int columnWidth;
        int rowHeight;
        int columns;
        int asciiRows;
    };
    // For example, size 28 on 600 pixels gives 56-pixel columns, 10 columns and 26 rows (256 codes
    // over 10, rounded up); size 12 fits 22 columns and 12 rows. A width of 30 or 95 still gets
    // one column of 256 rows, and 152 fits two columns of 128 rows.
    const Case cases[] = {
        {28, 600, 56, 66, 10, 26}, // "Large" on 600 pixels
        {12, 600, 25, 34, 22, 12}, // "Small": 25 x 34 cells
        {8, 600, 25, 26, 22, 12},
        {150, 600, 300, 310, 1, 256},
        {28, 30, 56, 66, 1, 256},  // narrower than the margin: one column
        {28, 95, 56, 66, 1, 256},  // room for less than one column
        {28, 152, 56, 66, 2, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " at " << c.width);
        const GridProportions p = CalculateGridProportions(c.size, c.width);
        EXPECT_EQ(p.columnWidth, c.columnWidth);
        EXPECT_EQ(p.rowHeight, c.rowHeight);
        EXPECT_EQ(p.columns, c.columns);
        EXPECT_EQ(p.asciiRows, c.asciiRows);
    }
    // The cell number is drawn at size 16 but not at 12.
    EXPECT_FALSE(CellShowsNumber(12));
    EXPECT_TRUE(CellShowsNumber(16));

    // "Large" on 600 pixels: the last four cells of the last row are white.
    EXPECT_EQ(AsciiCellCode({25, 5}, 10), 255);
    // Row 25, column 5 in 10 columns is 25 × 10 + 5 = 255, the last code, so it still shows its
    // preview.
    EXPECT_EQ(AsciiCellLook(255, false), CellLook::Preview);
    // Column 6 gives code 256, past the last code: the cell is blank and draws no glyph, while a
    // selected cell keeps its selected look even at 300.
    EXPECT_EQ(AsciiCellLook(AsciiCellCode({25, 6}, 10), false), CellLook::Blank);
    EXPECT_EQ(AsciiCellGlyph(kDefault, 256).kind, CellGlyph::Kind::None);
    EXPECT_EQ(AsciiCellLook(300, true), CellLook::Selected);

    // The current cell keeps its linear index.
    EXPECT_EQ(RelocateCell({2, 3}, 10, 4), (GridCell{5, 3}));
    // Cell {2, 3} in 10 columns is index 23, which in 4 columns is row 5, column 3; with one
    // column, {0, 0} stays put.
    EXPECT_EQ(RelocateCell({0, 0}, 10, 1), (GridCell{0, 0}));
}

TEST(CharMapRules, UnicodeGridRowsCellsAndLooks)
{
    // The block starting at 0x3FF fills one row of 10; its first cell is the preview and the next
    // is drawn black on white.
    const int reserved = BlockNamed("Reserved");
    ASSERT_GE(reserved, 0);
    EXPECT_EQ(UnicodeBlocks()[reserved].first, 0x3FF);
    EXPECT_EQ(UnicodeGridRows(reserved, 10), 1);
    EXPECT_EQ(UnicodeCellLook(reserved, UnicodeCellCode(reserved, {0, 0}, 10), false), CellLook::Preview);
    EXPECT_EQ(UnicodeCellLook(reserved, UnicodeCellCode(reserved, {0, 1}, 10), false), CellLook::BlackOnWhite);
    // Past the block its cells still draw their glyph.
    EXPECT_EQ(UnicodeCellGlyph(0x400), (CellGlyph{CellGlyph::Kind::Unicode, 0x400}));

    // Block 0 starts at 0x20: (0xFFFF − 0x20) / 10 + 1 = 6551 rows, so the last cell is 0x20 +
    // 6550 × 10 + 9 = 65541, past U+FFFF.
    EXPECT_EQ(UnicodeGridRows(0, 10), (0xFFFF - 0x20) / 10 + 1);
    EXPECT_EQ(UnicodeCellCode(0, {0, 0}, 10), 0x20);
    // Past U+FFFF and on surrogates nothing is drawn or appended.
    const std::int64_t lastCell = UnicodeCellCode(0, {UnicodeGridRows(0, 10) - 1, 9}, 10);
    EXPECT_GT(lastCell, 0xFFFF);
    EXPECT_EQ(UnicodeCellGlyph(lastCell).kind, CellGlyph::Kind::None);
    // Appending is refused past U+FFFF and at both ends of the surrogate range, while U+FFFF
    // itself is appended.
    EXPECT_FALSE(UnicodeAppendCharacter(lastCell));
    EXPECT_FALSE(UnicodeAppendCharacter(0xD800));
    EXPECT_FALSE(UnicodeAppendCharacter(0xDFFF));
    EXPECT_EQ(UnicodeAppendCharacter(0xFFFF), 0xFFFFu);
}

TEST(CharMapRules, StatusPanels)
{
    const LanguageTable language;
    struct Case {
        bool unicode;
        int charset;
        std::int64_t code;
        const char* panels[4];
    };
    // Panels are key, decimal, hex and name; 8-bit codes show hex as "$xx" and Unicode codes as
    // "U+xxxx". Unused codes get no key, code 256 gets no panels, and the Symbol charset's key is
    // 0xF000 plus the code (0x41 gives F041). In Unicode mode, every case above 0xFF here has an
    // empty key panel.
    const Case cases[] = {
        {false, kDefault, 20, {" Key : Ctrl+Shift+U 0014", " Dec : 20", " Hex : $14", " DC4 : Device Control 4"}},
        {false, kDefault, 0x80, {" Key : Ctrl+Shift+U 20AC", " Dec : 128", " Hex : $80", " Euro sign Currency Symbols"}},
        {false, kDefault, 0x81, {"", " Dec : 129", " Hex : $81", " (not used)"}},
        {false, kDefault, 251, {" Key : Ctrl+Shift+U 00FB", " Dec : 251", " Hex : $FB", " Latin small letter u with circumflex"}},
        {false, kDefault, 256, {"", "", "", ""}},
        // Another code page names the character drawn, not the 1252 one.
        {false, kRussian, 0xC0, {" Key : Ctrl+Shift+U 0410", " Dec : 192", " Hex : $C0", " Cyrillic Capital Letter A"}},
        {false, kRussian, 0x98, {"", " Dec : 152", " Hex : $98", " (not used)"}},
        {false, kRussian, 0x41, {" Key : Ctrl+Shift+U 0041", " Dec : 65", " Hex : $41", " Latin capital letter A"}},
        {false, kShiftJis, 0x81, {"", " Dec : 129", " Hex : $81", " (not used)"}}, // a lead byte
        {false, kOem, 0xDB, {" Key : Ctrl+Shift+U 2588", " Dec : 219", " Hex : $DB", " Full Block"}},
        {false, kSymbol, 0x41, {" Key : Ctrl+Shift+U F041", " Dec : 65", " Hex : $41", " Latin capital letter A"}},
        {true, 0, 0x41, {" Key : Ctrl+Shift+U 0041", " Dec : 65", " U+0041", " Latin Capital Letter A"}},
        {true, 0, 0x85, {" Key : Ctrl+Shift+U 0085", " Dec : 133", " U+0085", " "}},
        {true, 0, 0x20AC, {"", " Dec : 8364", " U+20AC", " Euro Sign"}},
        {true, 0, 0x4E01, {"", " Dec : 19969", " U+4E01", " "}}, // inside a range
        {true, 0, 0x1000F, {"", " Dec : 65551", " U+1000F", " "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.unicode ? "Unicode " : "8-bit ") << c.charset << " " << c.code);
        const CellStatus status =
            c.unicode ? UnicodeCellStatus(c.code, language) : AsciiCellStatus(c.charset, c.code, language);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(status.panels[i], c.panels[i]) << "panel " << i + 2;
    }
}

TEST(CharMapRules, EightBitCellsDrawTheCodePagesCharacter)
{
    struct Case {
        int charset;
        int code;
        CellGlyph glyph;
    };
    using K = CellGlyph::Kind;
    // A default CellGlyph means nothing is drawn, as for unused codes and lead bytes; the Symbol
    // charset draws the raw code as a Symbol glyph.
    const Case cases[] = {
        {kDefault, 0x80, {K::Unicode, 0x20AC}}, {0, 0x9F, {K::Unicode, 0x178}}, {kDefault, 0x81, {}},
        {238, 0x8A, {K::Unicode, 0x160}},       {kRussian, 0xFF, {K::Unicode, 0x44F}},
        {161, 0xC1, {K::Unicode, 0x391}},       {162, 0xD0, {K::Unicode, 0x11E}},
        {177, 0xE0, {K::Unicode, 0x5D0}},       {178, 0xC7, {K::Unicode, 0x627}},
        {186, 0xC0, {K::Unicode, 0x104}},       {163, 0xD2, {K::Unicode, 0x309}},
        {222, 0xA1, {K::Unicode, 0xE01}},       {kShiftJis, 0xB1, {K::Unicode, 0xFF71}},
        {kShiftJis, 0x81, {}},                  {134, 0x81, {}},
        {129, 0xB0, {}},                        {136, 0xA4, {}},
        {130, 0x41, {K::Unicode, 0x41}},        {kOem, 0x80, {K::Unicode, 0xC7}},
        {kSymbol, 0x41, {K::Symbol, 0x41}},     {kSymbol, 0xFF, {K::Symbol, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.charset << " " << c.code);
        EXPECT_EQ(AsciiCellGlyph(c.charset, c.code), c.glyph);
    }
    // Enter appends the character numbered n, a double-click n in 1252.
    EXPECT_EQ(AsciiEnterCharacter(0x80), 0x80u);
    // Double-click maps through 1252, so 0x80 appends U+20AC and the unused 0x81 appends nothing;
    // Enter appends 0x80 as it is but refuses 256.
    EXPECT_EQ(AsciiDoubleClickCharacter(0x80), 0x20ACu);
    EXPECT_FALSE(AsciiDoubleClickCharacter(0x81));
    EXPECT_FALSE(AsciiEnterCharacter(256));
}

TEST(CharMapRules, CodePageListFollowsTheFontsBits)
{
    // Row 0, "Default Codepage", is offered for every font, even one with no code page bits.
    const auto pages = CodePageBlocks();
    const auto names = [&pages](const std::vector<int>& rows) {
        std::vector<std::string> list;
        for (int row : rows)
            list.emplace_back(pages[row].name);
        return list;
    };
    // A font without code page bits offers only the default.
    EXPECT_EQ(names(CodePageRows(0)), std::vector<std::string>{"Default Codepage"});
    // ulCodePageRange1 bits 0 (1252), 2 (1251) and 31 (Symbol).
    const std::uint32_t record = RecordCodepagesFromRange(0x80000005);
    EXPECT_EQ(names(CodePageRows(record)),
              (std::vector<std::string>{"Default Codepage", "1252 (ANSI (Western))", "1251 (Cyrillic(Russian))",
                                        "Symbol Charset"}));
    // Every row's bit, one at a time, offers that row alone beside the default.
    for (std::size_t row = 1; row < pages.size(); ++row) {
        // Each row beyond the default must map to a bit from 0 to 31, so the shift below stays
        // defined.
        const int bit = CodePageBitOfPosition(pages[row].position);
        ASSERT_GE(bit, 0);
        ASSERT_LT(bit, 32);
        const std::vector<int> rows = CodePageRows(RecordCodepagesFromRange(1U << bit));
        // A single bit must offer the default row plus exactly the row it belongs to.
        EXPECT_EQ(rows, (std::vector<int>{0, static_cast<int>(row)})) << pages[row].name;
    }
    // Without bit 2, 1251 is not offered: the choice falls back.
    EXPECT_FALSE(FontHasCodePage(RecordCodepagesFromRange(0x1), pages[3].position));
    // Position 0 is offered even when the font has no bits at all.
    EXPECT_TRUE(FontHasCodePage(0, 0));
}

TEST(CharMapRules, BlockListBoldFromTheFirstNinetySixBits)
{
    const auto blocks = UnicodeBlocks();
    // A block with bit b from 0 to 95 sets word b / 32, bit b % 32; for example, bit 40 sets bit 8
    // of the second word. Blocks without such a bit must never be bold, even with every bit set.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const int bit = blocks[i].bit;
        const bool listed = bit >= 0 && bit < 96;
        std::uint32_t words[3] = {};
        if (listed)
            words[bit / 32] = 1U << (bit % 32);
        EXPECT_EQ(UnicodeBlockIsBold(static_cast<int>(i), words[0], words[1], words[2]), listed) << blocks[i].name;
        EXPECT_EQ(UnicodeBlockIsBold(static_cast<int>(i), 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF), listed);
    }
    // Block 0 is "Show All Characters", which is never bold.
    EXPECT_FALSE(UnicodeBlockIsBold(0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF)); // "Show All Characters"
}

TEST(CharMapRules, TheGeneratedCodePagesMatchTheScript)
{
    // Runs the generator into a temporary folder and requires its output to match the checked-in
    // file byte for byte; the paths are shell-quoted, and the command must exit with status 0.
    TempDir dir;
    const std::string generated = dir.file("CodePageData.cpp");
    const std::string command = ShellQuote(GLYVANT_FIXTURE_PYTHON) + " "
        + ShellQuote(SourceDir() + "/scripts/make_code_pages.py") + " " + ShellQuote(generated);
    ASSERT_EQ(RunCommand(command), 0) << command;
    EXPECT_TRUE(ReadFileBytes(generated) == ReadFileBytes(SourceDir() + "/src/chars/CodePageData.cpp"))
        << "src/chars/CodePageData.cpp differs from what scripts/make_code_pages.py makes";
}

} // namespace
} // namespace glyvant::test
