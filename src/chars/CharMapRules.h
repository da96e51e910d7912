#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glyvant {

class LanguageTable;

// The rules of the two character grids, without a widget: cell size and
// columns, which code a cell stands for, how it is coloured, what it draws
// and what the status bar says of it.

struct GridProportions {
    int columnWidth = 25;
    int rowHeight = 25;
    int columns = 1;
    int asciiRows = 256; // rows of the 8-bit grid
};

// For grid font size s and the page control's width: cells max(25, 2s)
// wide and max(25, 2s + 10) high; (max(width, 40) - 40) div width columns,
// at least one; the 8-bit grid's rows hold 256 cells.
GridProportions CalculateGridProportions(int gridFontSize, int pageWidth);

struct GridCell {
    int row = 0;
    int column = 0;
    bool operator==(const GridCell&) const = default;
};
// A current cell kept at the same linear index when the column count changes.
GridCell RelocateCell(GridCell cell, int oldColumns, int newColumns);

// The numbers in the cells from this grid font size up, 8 pixels above the glyph.
inline constexpr int NumberedGridSize = 16;
inline constexpr int NumberPush = 8;
inline constexpr int NumberLeft = 3;
inline constexpr int NumberPointSize = 8;
bool CellShowsNumber(int gridFontSize);

// The code of a cell: row x columns + column, after the block's first code
// in the Unicode grid.
std::int64_t AsciiCellCode(GridCell cell, int columns);
std::int64_t UnicodeCellCode(int blockIndex, GridCell cell, int columns);
// Rows of the Unicode grid for a UnicodeBlocks row: (last - first) div c + 1.
int UnicodeGridRows(int blockIndex, int columns);

// How a cell is painted (the glyph's colour on the background's).
enum class CellLook {
    Selected,     // highlight text on highlight
    Preview,      // text colour on the preview background
    Blank,        // white, nothing drawn (8-bit codes from 256)
    BlackOnWhite, // past the block's last code, still drawn
};
CellLook AsciiCellLook(std::int64_t code, bool selected);
CellLook UnicodeCellLook(int blockIndex, std::int64_t code, bool selected);

// What a cell draws: a character looked up in the font's Unicode map, the
// byte of a symbol font (U+F000 + n through its symbol subtable), or nothing.
struct CellGlyph {
    enum class Kind { None, Unicode, Symbol };
    Kind kind = Kind::None;
    std::uint32_t code = 0;
    bool operator==(const CellGlyph&) const = default;
};
// Code n of the 8-bit grid under a charset: the character n has in the
// charset's code page; nothing when it has none there, and for n >= 256.
CellGlyph AsciiCellGlyph(int charset, std::int64_t n);
// Code u of the Unicode grid; nothing past U+FFFF and for surrogates.
CellGlyph UnicodeCellGlyph(std::int64_t u);

// The name panel 5 shows. 8-bit: the ASCIICharacters row of n, except that
// under a code page other than Default, 1252 and Symbol the codes 128 to
// 255 take the UnicodeCharacters name of the character n has there, or
// "(not used)". Unicode: the UnicodeCharacters name, empty for U+0080 to
// U+009F and for codes without one.
std::string AsciiCellName(int charset, std::int64_t n);
std::string UnicodeCellName(std::int64_t u);

// The character a gesture appends to the studio text: Enter in the 8-bit
// grid takes the character with number n, a double-click the one code n
// has in 1252 (there is no system 8-bit code page here). Nothing for codes
// from 256 and bytes 1252 leaves unassigned.
std::optional<std::uint32_t> AsciiEnterCharacter(std::int64_t n);
std::optional<std::uint32_t> AsciiDoubleClickCharacter(std::int64_t n);
// Double-click or Enter in the Unicode grid: u itself, never a surrogate or
// a code past U+FFFF.
std::optional<std::uint32_t> UnicodeAppendCharacter(std::int64_t u);

// Status bar panels 2 to 5 for the current cell (index 0 is panel 2).
struct CellStatus {
    std::string panels[4];
};
CellStatus AsciiCellStatus(int charset, std::int64_t n, const LanguageTable& language);
CellStatus UnicodeCellStatus(std::int64_t u, const LanguageTable& language);

// The code page list: CodePageBlocks rows the font offers, in table order.
// A row is offered when its position is 0 or the record's Codepages (the
// loaders' order: position p at bit p mod 32) holds its bit.
bool FontHasCodePage(std::uint32_t recordCodepages, std::int32_t position);
std::vector<int> CodePageRows(std::uint32_t recordCodepages);
// Codepages in the loaders' order from ulCodePageRange1.
std::uint32_t RecordCodepagesFromRange(std::uint32_t codePageRange1);

// Whether a Unicode list row is set in bold: its bit is among bits 0 to 95
// of Unicodes1..3 (ulUnicodeRange1..3).
bool UnicodeBlockIsBold(int blockIndex, std::uint32_t unicodes1, std::uint32_t unicodes2, std::uint32_t unicodes3);

} // namespace glyvant
