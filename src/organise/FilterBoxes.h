#pragma once

#include <array>
#include <cstdint>

namespace glyvant {

// The check boxes of the filter dialog's tabs, with the bits they stand for.

// Every code-page box checked: the mask of the stored bits.
inline constexpr std::uint32_t kAllFilterCodepages = 0xFF01F807u;

// One code-page box: its control, its caption, the ulCodePageRange1 bit it
// stands for, the bit that holds it in a record's Codepages, and its word
// on the command line.
struct CodepageBox {
    const char* control;
    const char* caption;
    int os2Bit;
    int storedBit;
    const char* word;
};
// In the dialog's order.
const std::array<CodepageBox, 17>& CodepageBoxes();

// One Unicode box: a block's name and its Unicode range bit (0 to 83;
// several blocks share a bit). The blocks in the order of the block table,
// without its first row (all characters).
struct UnicodeBox {
    const char* name;
    int bit;
};
const std::array<UnicodeBox, 91>& UnicodeBoxes();

// The masks the Unicode boxes give with every box checked (bit 58 and the
// bits above 83 have none).
inline constexpr std::uint32_t kAllUnicodeBoxes1 = 0xFFFFFFFFu;
inline constexpr std::uint32_t kAllUnicodeBoxes2 = 0xFBFFFFFFu;
inline constexpr std::uint32_t kAllUnicodeBoxes3 = 0x000FFFFFu;

// The family boxes: bit n accepts FontFamily n (0 other ... 5 decorative).
inline constexpr std::uint32_t kAllFilterFamilies = 63;
// The style boxes: fsSelection bits 0 (italic) to 6 (regular).
inline constexpr std::uint32_t kAllFilterStyles = 127;

} // namespace glyvant
