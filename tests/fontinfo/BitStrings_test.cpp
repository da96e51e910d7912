/*
 * Covers the conversion between 32-character strings of '0' and '1' and 32-bit masks, and the
 * names given to weight classes, width classes and code page bits. Parsing maps each string
 * position to a different bit for code pages than for ranges, and any string that is not exactly
 * 32 of '0' or '1' parses to 0. Writing puts each word's most significant bit first and joins
 * several words in order, so ranges survive a write and read unchanged. The name lookups return ""
 * outside the values they know.
 */
#include "fontinfo/BitStrings.h"

#include <gtest/gtest.h>

namespace glyvant {
namespace {

// Builds 32 '0' characters with one '1' at index, which must be below 32.
std::string OneAt(std::size_t index)
{
    std::string bits(32, '0');
    bits[index] = '1';
    return bits;
}

TEST(BitStrings, ParsingThirtyTwoCharacters)
{
    struct Case {
        const char* label;
        std::string bits;
        std::uint32_t codepage;
        std::uint32_t range;
    };
    // Worked from the cases: index 0 gives code page bit 1 (0x2) but range bit 31 (0x80000000),
    // and index 31 gives bit 0 in both, so a code page takes bit (index + 1) mod 32 and a range
    // takes bit 31 - index.
    const Case cases[] = {
        // Position k sets bit k mod 32 for code pages, bit 32 - k for ranges.
        {"last character", OneAt(31), 0x00000001, 0x00000001},
        {"first character", OneAt(0), 0x00000002, 0x80000000},
        {"second character", OneAt(1), 0x00000004, 0x40000000},
        {"31st character", OneAt(30), 0x80000000, 0x00000002},
        {"all ones", std::string(32, '1'), 0xFFFFFFFF, 0xFFFFFFFF},
        {"all zeros", std::string(32, '0'), 0, 0},
        {"a bad character", "1" + std::string(30, '1') + "x", 0, 0},
        {"a space", " " + std::string(31, '1'), 0, 0},
        {"too short", std::string(31, '1'), 0, 0},
        {"too long", std::string(33, '1'), 0, 0},
        {"empty", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(CodepageBits(c.bits), c.codepage);
        // Both parsers read the same string, so every malformed case must give 0 from each of
        // them.
        EXPECT_EQ(RangeBits(c.bits), c.range);
    }
}

TEST(BitStrings, WritingBits)
{
    EXPECT_EQ(StyleBits(0x0001), OneAt(31)); // italic at position 32
    EXPECT_EQ(StyleBits(0x0020), OneAt(26)); // bold at position 27
    // StyleBits writes a full 32 characters even though the value is 16-bit, so 0xFFFF fills only
    // the last 16.
    EXPECT_EQ(StyleBits(0xFFFF), std::string(16, '0') + std::string(16, '1'));
    // Words are written in order, each from bit 31 down: 0x80000000 then 1 give a '1', 62 '0' and
    // a '1'. No words give "".
    EXPECT_EQ(BitString({0x80000000, 0x00000001}), "1" + std::string(62, '0') + "1");
    EXPECT_EQ(BitString({}), "");
    // Written and read back, ranges give the same words.
    for (std::uint32_t word : {0x00000000U, 0x12345678U, 0xDEADBEEFU, 0xFFFFFFFFU})
        EXPECT_EQ(RangeBits(BitString({word})), word);
}

TEST(BitStrings, ClassNames)
{
    // Only the exact hundreds 100 to 900 are named. 150, 450, 0 and 1000 give "".
    const std::pair<std::uint16_t, const char*> weights[] = {
        {0, ""},   {99, ""},    {100, "Thin"}, {150, ""},         {200, "Extra-light"}, {300, "Light"},
        {400, "Normal (Regular)"}, {450, ""}, {500, "Medium"}, {600, "Semi-bold"}, {700, "Bold"},
        {800, "Extra-bold"}, {900, "Black"}, {1000, ""}, {65500, ""},
    };
    for (const auto& [weight, name] : weights)
        EXPECT_EQ(WeightClassName(weight), name) << weight;

    const char* const widths[] = {"", "Ultra-condensed", "Extra-condensed", "Condensed", "Semi-condensed",
                                  "Medium (normal)", "Semi-expanded", "Expanded", "Extra-expanded",
                                  "Ultra-expanded", ""};
    // The array is indexed by width class, so class 0 and class 10 expect "" and classes 1 to 9
    // their names.
    for (std::uint16_t width = 0; width < std::size(widths); ++width)
        EXPECT_EQ(WidthClassName(width), widths[width]) << width;
}

TEST(BitStrings, CodePageNames)
{
    // Bits 0 to 63 are accepted, and several bits share one name, such as 9 and 15, or 32 and 47.
    // -1 and 64 give "".
    const std::pair<int, const char*> bits[] = {
        {0, "Latin 1"},    {8, "Vietnamese"},  {9, "Alternate ANSI"}, {15, "Alternate ANSI"}, {16, "Thai"},
        {21, "Korean Johab"}, {22, "Alternate ANSI & OEM"}, {28, "Alternate ANSI & OEM"},
        {29, "Macintosh Character Set (US Roman)"}, {31, "Symbol Character Set"}, {32, "OEM"}, {47, "OEM"},
        {48, "IBM Greek"}, {53, "Hebrew"}, {57, "IBM Cyrillic; primarily Russian"}, {61, "Arabic; ASMO 708"},
        {63, "US"},        {-1, ""},           {64, ""},
    };
    for (const auto& [bit, name] : bits)
        EXPECT_EQ(CodePageBitName(bit), name) << bit;

    // Ascending bit order, duplicates kept.
    EXPECT_EQ(CodePageNames(0x00000202, 0x04200000),
              (std::vector<std::string>{"Latin 2", "Alternate ANSI", "Hebrew", "Latin 2"}));
    // Worked: 0x202 sets bits 1 and 9, and 0x04200000 sets bits 21 and 26 of the second word, that
    // is bits 53 and 58. That gives "Latin 2", "Alternate ANSI", "Hebrew", "Latin 2" in that
    // order.
    EXPECT_TRUE(CodePageNames(0, 0).empty());
    // With all 64 bits set, one name comes out per bit, shared names repeated.
    EXPECT_EQ(CodePageNames(0xFFFFFFFF, 0xFFFFFFFF).size(), 64U);
}

} // namespace
} // namespace glyvant
