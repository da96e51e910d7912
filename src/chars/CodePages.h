#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace glyvant {

// The 8-bit encodings the code page map draws with, by Windows character
// set (CodePageBlocks' charset numbers): DEFAULT and ANSI are 1252, EASTEUROPE
// 1250, RUSSIAN 1251, GREEK 1253, TURKISH 1254, HEBREW 1255, ARABIC 1256,
// BALTIC 1257, VIETNAMESE 1258, THAI 874, SHIFTJIS 932, GB2312 936, HANGEUL
// 949, CHINESEBIG5 950, JOHAB 1361 and OEM 437. SYMBOL has no code page.
inline constexpr int SymbolCharset = 2;
inline constexpr int SymbolCodePage = 0;

// The code page of a charset; 1252 for a charset not listed, 0 for Symbol.
int CodePageOfCharset(int charset);

// The character byte n has in the code page, or nothing for a byte without
// one there (a lead byte, or one left unassigned) and for a code page not
// in the table.
std::optional<char16_t> CodePageCharacter(int codePage, std::uint8_t byte);

// One generated table: the character of each byte, 0xFFFF for none.
struct CodePageTable {
    int number;
    std::array<std::uint16_t, 256> characters;
};
extern const CodePageTable kCodePageTables[];
extern const std::size_t kCodePageTableCount;

} // namespace glyvant
