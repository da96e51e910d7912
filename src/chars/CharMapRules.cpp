/*
 * Implements the character-map grid rules as plain functions: sizing and relocating cells, mapping
 * a cell to an 8-bit or Unicode code, and choosing its colours, glyph, name and status texts. It
 * also reads a font's code-page and Unicode-range bits. The Unicode-grid functions resolve
 * blockIndex through UnicodeBlocks and fall back to a default when the index is out of range. The
 * 8-bit functions translate through the code page of the charset.
 */
#include "chars/CharMapRules.h"

#include "chars/CharacterTables.h"
#include "chars/CodePages.h"
#include "state/LanguageTable.h"

#include <algorithm>
#include <cstdio>

namespace glyvant {

namespace {

constexpr int kMinimumCell = 25;
constexpr int kPageMargin = 40;
constexpr int kCodes8Bit = 256;
constexpr int kAnsiCharset = 0;
constexpr int kDefaultCharset = 1;
constexpr std::int64_t kFirstC1 = 0x80;
constexpr std::int64_t kLastC1 = 0x9F;
constexpr std::int64_t kLastBmp = 0xFFFF;
constexpr const char* kNotUsed = "(not used)";

// Bounds-checks index against UnicodeBlocks; callers treat null as no block, which means start
// code 0, one row, no bold.
const TUnicodeBlock* Block(int index)
{
    const auto blocks = UnicodeBlocks();
    if (index < 0 || static_cast<std::size_t>(index) >= blocks.size())
        return nullptr;
    return &blocks[static_cast<std::size_t>(index)];
}

// Gives uppercase hex zero-padded to at least digits places, e.g. (0x41, 4) gives "0041"; longer
// values are not cut.
std::string Hex(std::int64_t value, int digits)
{
    char text[24];
    std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

std::string Text(const LanguageTable& language, const char* key)
{
    return language.Text(LanguageTable::MainWindow, key);
}

// The character a key combination types: the one the cell draws.
std::string KeyText(std::optional<std::uint32_t> character, const LanguageTable& language)
{
    // A cell with no character leaves the key panel empty rather than showing the caption alone.
    if (!character)
        return {};
    return Text(language, "CharMap.Key") + Hex(*character, 4);
}

} // namespace

GridProportions CalculateGridProportions(int gridFontSize, int pageWidth)
{
    GridProportions p;
    p.columnWidth = std::max(kMinimumCell, 2 * gridFontSize);
    p.rowHeight = std::max(kMinimumCell, 2 * gridFontSize + 10);
    // The 40-pixel margin comes off the width first: width 500 and size 20 give cells 40 wide, 50
    // high and (500 - 40) / 40 = 11 columns.
    p.columns = std::max(1, (std::max(pageWidth, kPageMargin) - kPageMargin) / p.columnWidth);
    // Ceiling of 256 / columns: 11 columns need (11 + 255) / 11 = 24 rows, and the last row is
    // only partly used.
    p.asciiRows = (p.columns + kCodes8Bit - 1) / p.columns;
    return p;
}

GridCell RelocateCell(GridCell cell, int oldColumns, int newColumns)
{
    // Flattens the cell to its linear index under the old count. Row 2, column 3 with 10 columns
    // is 23, which becomes row 4, column 3 with 5 columns. Both counts are clamped to 1 so a zero
    // never divides.
    const int index = cell.row * std::max(oldColumns, 1) + cell.column;
    newColumns = std::max(newColumns, 1);
    return {index / newColumns, index % newColumns};
}

bool CellShowsNumber(int gridFontSize)
{
    return gridFontSize >= NumberedGridSize;
}

std::int64_t AsciiCellCode(GridCell cell, int columns)
{
    return std::int64_t(cell.row) * columns + cell.column;
}

std::int64_t UnicodeCellCode(int blockIndex, GridCell cell, int columns)
{
    const TUnicodeBlock* block = Block(blockIndex);
    // An unknown block starts at 0, so the cell code equals the 8-bit code.
    return (block != nullptr ? block->first : 0) + AsciiCellCode(cell, columns);
}

int UnicodeGridRows(int blockIndex, int columns)
{
    const TUnicodeBlock* block = Block(blockIndex);
    if (block == nullptr)
        return 1;
    // A block 0x0370..0x03FF with 16 columns gives 0x8F / 16 + 1 = 9 rows.
    return (block->last - block->first) / std::max(columns, 1) + 1;
}

CellLook AsciiCellLook(std::int64_t code, bool selected)
{
    if (selected)
        return CellLook::Selected;
    // Codes from 256 come from the unfilled end of the last row; 11 columns by 24 rows reach code
    // 263.
    return code < kCodes8Bit ? CellLook::Preview : CellLook::Blank;
}

CellLook UnicodeCellLook(int blockIndex, std::int64_t code, bool selected)
{
    if (selected)
        return CellLook::Selected;
    const TUnicodeBlock* block = Block(blockIndex);
    // The final Unicode row likewise runs past the block's last code; those cells are still drawn,
    // but black on white.
    return block != nullptr && code > block->last ? CellLook::BlackOnWhite : CellLook::Preview;
}

CellGlyph AsciiCellGlyph(int charset, std::int64_t n)
{
    if (n < 0 || n >= kCodes8Bit)
        return {};
    const int codePage = CodePageOfCharset(charset);
    // Symbol charsets bypass the code-page table and keep n as the glyph code.
    if (codePage == SymbolCodePage)
        return {CellGlyph::Kind::Symbol, static_cast<std::uint32_t>(n)};
    const std::optional<char16_t> character = CodePageCharacter(codePage, static_cast<std::uint8_t>(n));
    if (!character)
        return {};
    return {CellGlyph::Kind::Unicode, *character};
}

CellGlyph UnicodeCellGlyph(std::int64_t u)
{
    // The surrogate halves D800..DFFF have no character of their own, so such cells draw nothing.
    if (u < 0 || u > kLastBmp || (u >= 0xD800 && u <= 0xDFFF))
        return {};
    return {CellGlyph::Kind::Unicode, static_cast<std::uint32_t>(u)};
}

std::string AsciiCellName(int charset, std::int64_t n)
{
    const TCharacterInfo* row = FindAsciiCharacter(n);
    if (row == nullptr)
        return {};
    const int codePage = CodePageOfCharset(charset);
    // FindAsciiCharacter must find n first, even when the name finally comes from the Unicode
    // table.
    if (n < 128 || charset == kDefaultCharset || codePage == 1252 || codePage == SymbolCodePage)
        return std::string(row->name());
    const std::optional<char16_t> character = CodePageCharacter(codePage, static_cast<std::uint8_t>(n));
    if (!character)
        return kNotUsed;
    const TCharacterInfo* named = FindUnicodeCharacter(*character);
    return named != nullptr ? std::string(named->name()) : std::string();
}

std::string UnicodeCellName(std::int64_t u)
{
    if (u >= kFirstC1 && u <= kLastC1)
        return {};
    const TCharacterInfo* row = FindUnicodeCharacter(u);
    return row != nullptr ? std::string(row->name()) : std::string();
}

std::optional<std::uint32_t> AsciiEnterCharacter(std::int64_t n)
{
    if (n < 0 || n >= kCodes8Bit)
        return std::nullopt;
    return static_cast<std::uint32_t>(n);
}

std::optional<std::uint32_t> AsciiDoubleClickCharacter(std::int64_t n)
{
    if (n < 0 || n >= kCodes8Bit)
        return std::nullopt;
    // This is fixed to 1252 whatever charset the grid shows, so the appended character can differ
    // from the one drawn.
    const std::optional<char16_t> character = CodePageCharacter(1252, static_cast<std::uint8_t>(n));
    if (!character)
        return std::nullopt;
    return static_cast<std::uint32_t>(*character);
}

std::optional<std::uint32_t> UnicodeAppendCharacter(std::int64_t u)
{
    // Reuses the glyph rule so that a code which draws nothing is never appended.
    const CellGlyph glyph = UnicodeCellGlyph(u);
    if (glyph.kind == CellGlyph::Kind::None)
        return std::nullopt;
    return glyph.code;
}

CellStatus AsciiCellStatus(int charset, std::int64_t n, const LanguageTable& language)
{
    CellStatus status;
    if (n < 0 || n >= kCodes8Bit)
        return status;
    const CellGlyph glyph = AsciiCellGlyph(charset, n);
    std::optional<std::uint32_t> typed;
    if (glyph.kind == CellGlyph::Kind::Unicode)
        typed = glyph.code;
    else if (glyph.kind == CellGlyph::Kind::Symbol)
        typed = 0xF000 + glyph.code;
    status.panels[0] = KeyText(typed, language);
    status.panels[1] = Text(language, "CharSearch.Decimal") + std::to_string(n);
    status.panels[2] = Text(language, "CharMap.Hex") + Hex(n, 2);
    status.panels[3] = " " + AsciiCellName(charset, n);
    return status;
}

CellStatus UnicodeCellStatus(std::int64_t u, const LanguageTable& language)
{
    CellStatus status;
    // Only codes up to 255 get a key panel; higher cells leave panel 0 empty.
    if (u <= 255)
        status.panels[0] = KeyText(UnicodeAppendCharacter(u), language);
    status.panels[1] = Text(language, "CharSearch.Decimal") + std::to_string(u);
    status.panels[2] = " U+" + Hex(u, 4);
    status.panels[3] = " " + UnicodeCellName(u);
    return status;
}

bool FontHasCodePage(std::uint32_t recordCodepages, std::int32_t position)
{
    if (position == 0)
        return true;
    if (position < 1 || position > 64)
        return false;
    // Positions 32 to 64 fold onto the same 32 bits by their value mod 32: 33 reads bit 1 and 32
    // reads bit 0.
    return ((recordCodepages >> (position % 32)) & 1U) != 0;
}

std::vector<int> CodePageRows(std::uint32_t recordCodepages)
{
    std::vector<int> rows;
    const auto pages = CodePageBlocks();
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (FontHasCodePage(recordCodepages, pages[i].position))
            rows.push_back(static_cast<int>(i));
    return rows;
}

std::uint32_t RecordCodepagesFromRange(std::uint32_t codePageRange1)
{
    // Range bit b (1..31) lands on bit 32 - b, bit 0 stays.
    std::uint32_t record = codePageRange1 & 1U;
    // Range 0x3 gives 0x80000001: bit 0 stays and bit 1 moves to bit 31.
    for (int bit = 1; bit < 32; ++bit)
        if (((codePageRange1 >> bit) & 1U) != 0)
            record |= 1U << (32 - bit);
    return record;
}

bool UnicodeBlockIsBold(int blockIndex, std::uint32_t unicodes1, std::uint32_t unicodes2, std::uint32_t unicodes3)
{
    const TUnicodeBlock* block = Block(blockIndex);
    if (block == nullptr || block->bit < 0 || block->bit >= 96)
        return false;
    const std::uint32_t words[3] = {unicodes1, unicodes2, unicodes3};
    // Bit b lives in word b / 32 at bit b mod 32, so bit 40 is bit 8 of unicodes2.
    return ((words[block->bit / 32] >> (block->bit % 32)) & 1U) != 0;
}

} // namespace glyvant
