#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glyvant {

class LanguageTable;

// One character: its code and its name.
struct TCharacterInfo {
    std::int32_t code;
    // Where the name lies in the tables' text.
    std::uint32_t nameOffset;
    std::uint16_t nameLength;

    std::string_view name() const;
};

// One code page of the 8-bit character map. position is the 1-based place
// in a font's 64-character code page bit string (position p stands for bit
// 64 - p of ulCodePageRange2:ulCodePageRange1); 0: every font has it.
struct TASCIIBlock {
    std::int32_t charset; // the Windows character-set number of the code page
    std::int32_t position;
    std::string_view name;
};

// One Unicode block with the OS/2 ulUnicodeRange bit that stands for it.
struct TUnicodeBlock {
    std::int32_t bit; // 0..127; NoUnicodeBit for the pseudo-block of all characters
    std::uint16_t first;
    std::uint16_t last;
    std::string_view name;
};

inline constexpr std::int32_t NoUnicodeBit = 255;
// The main window's message that names code page row 0.
inline constexpr int DefaultCodePageMessage = 742;
// The rows of UnicodeBlocks a character is looked up in for its table name:
// neither "Show All Characters" (0) nor "Specials" (91).
inline constexpr std::size_t FirstNamedBlock = 1;
inline constexpr std::size_t LastNamedBlock = 90;

// The four constant tables.
// Codes 0 to 255, row n for code n.
std::span<const TCharacterInfo> ASCIICharacters();
// 18 code pages; row 0 "Default Codepage" in English (CodePageBlockName
// gives it in the interface language).
std::span<const TASCIIBlock> CodePageBlocks();
// 92 blocks; row 0 is the pseudo-block "Show All Characters".
std::span<const TUnicodeBlock> UnicodeBlocks();
// The named code points U+0000..U+FFFD of Unicode 4.1, ascending, each once.
std::span<const TCharacterInfo> UnicodeCharacters();

// The name of CodePageBlocks row index; row 0 is the main window's message
// 742 in the language's current language. "" outside the table.
std::string CodePageBlockName(std::size_t index, const LanguageTable& language);

// The block name and the bit number of UnicodeBlocks row index; "" and -1
// outside the table.
std::string_view GetName(int index);
std::int32_t GetPos(int index);

// The UnicodeCharacters row with that code, or null (inside a range such
// as the CJK ideographs, a code not named in 4.1, or past U+FFFD).
const TCharacterInfo* FindUnicodeCharacter(std::int64_t code);
// The ASCIICharacters row of an 8-bit code, or null.
const TCharacterInfo* FindAsciiCharacter(std::int64_t code);

// The table name of a code: the index of the first UnicodeBlocks row among
// rows 1 to 90 whose first and last codes enclose it, or -1.
int BlockIndexOf(std::int64_t code);
// Its name, or "".
std::string_view BlockNameOf(std::int64_t code);

// The ulCodePageRange bit (0..63) a code page position stands for, or -1
// for position 0 and positions outside 1..64.
int CodePageBitOfPosition(std::int32_t position);

} // namespace glyvant
