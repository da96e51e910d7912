#include "fontinfo/BitStrings.h"

#include <array>

namespace glyvant {

namespace {

constexpr std::size_t kWordBits = 32;

// Index i is the name of bit i; ranges of bits share one name.
constexpr std::array<const char*, 64> kCodePageNames = {
    "Latin 1",
    "Latin 2",
    "Cyrillic",
    "Greek",
    "Turkish",
    "Hebrew",
    "Arabic",
    "Windows Baltic",
    "Vietnamese",
    "Alternate ANSI", "Alternate ANSI", "Alternate ANSI", "Alternate ANSI", "Alternate ANSI",
    "Alternate ANSI", "Alternate ANSI",
    "Thai",
    "JIS/Japan",
    "Chinese: Simplified chars",
    "Korean Wansung",
    "Chinese: Traditional chars",
    "Korean Johab",
    "Alternate ANSI & OEM", "Alternate ANSI & OEM", "Alternate ANSI & OEM", "Alternate ANSI & OEM",
    "Alternate ANSI & OEM", "Alternate ANSI & OEM", "Alternate ANSI & OEM",
    "Macintosh Character Set (US Roman)",
    "OEM Character Set",
    "Symbol Character Set",
    "OEM", "OEM", "OEM", "OEM", "OEM", "OEM", "OEM", "OEM",
    "OEM", "OEM", "OEM", "OEM", "OEM", "OEM", "OEM", "OEM",
    "IBM Greek",
    "MS-DOS Russian",
    "MS-DOS Nordic",
    "Arabian",
    "MS-DOS Canadian French",
    "Hebrew",
    "MS-DOS Icelandic",
    "MS-DOS Portuguese",
    "IBM Turkish",
    "IBM Cyrillic; primarily Russian",
    "Latin 2",
    "MS-DOS Baltic",
    "Greek; former 437 G",
    "Arabic; ASMO 708",
    "WE/Latin 1",
    "US",
};

constexpr std::array<const char*, 9> kWeightNames = {
    "Thin", "Extra-light", "Light", "Normal (Regular)", "Medium", "Semi-bold", "Bold", "Extra-bold", "Black",
};

constexpr std::array<const char*, 9> kWidthNames = {
    "Ultra-condensed", "Extra-condensed", "Condensed",      "Semi-condensed", "Medium (normal)",
    "Semi-expanded",   "Expanded",        "Extra-expanded", "Ultra-expanded",
};

// Sets, for each '1' at 1-based position k, the bit bitOf(k); any other
// character than '0'/'1' or a wrong length gives 0.
template <typename BitOf>
std::uint32_t ParseBits(std::string_view bits, BitOf bitOf)
{
    if (bits.size() != kWordBits)
        return 0;
    std::uint32_t value = 0;
    for (std::size_t k = 1; k <= bits.size(); ++k) {
        const char c = bits[k - 1];
        if (c == '1')
            value |= std::uint32_t(1) << bitOf(k);
        else if (c != '0')
            return 0;
    }
    return value;
}

} // namespace

std::uint32_t CodepageBits(std::string_view bits)
{
    // Position k sets bit k mod 32: the first character lands on bit 1 and the
    // last on bit 0. The loaders depend on this exact mapping.
    return ParseBits(bits, [](std::size_t k) { return k % kWordBits; });
}

std::uint32_t RangeBits(std::string_view bits)
{
    return ParseBits(bits, [](std::size_t k) { return kWordBits - k; });
}

std::string StyleBits(std::uint16_t value)
{
    return BitString({value});
}

std::string BitString(std::initializer_list<std::uint32_t> wordsMostSignificantFirst)
{
    // Written in place rather than appended bit by bit: every font read
    // builds two of these.
    std::string text(wordsMostSignificantFirst.size() * kWordBits, '0');
    std::size_t position = 0;
    for (std::uint32_t word : wordsMostSignificantFirst) {
        for (int bit = 31; bit >= 0; --bit, ++position) {
            if (((word >> bit) & 1U) != 0)
                text[position] = '1';
        }
    }
    return text;
}

std::string WeightClassName(std::uint16_t weightClass)
{
    if (weightClass % 100 != 0 || weightClass < 100 || weightClass > 900)
        return {};
    return kWeightNames[weightClass / 100 - 1];
}

std::string WidthClassName(std::uint16_t widthClass)
{
    if (widthClass < 1 || widthClass > kWidthNames.size())
        return {};
    return kWidthNames[widthClass - 1];
}

std::string CodePageBitName(int bit)
{
    if (bit < 0 || bit >= static_cast<int>(kCodePageNames.size()))
        return {};
    return kCodePageNames[static_cast<std::size_t>(bit)];
}

std::vector<std::string> CodePageNames(std::uint32_t range1, std::uint32_t range2)
{
    const std::uint64_t bits = (std::uint64_t(range2) << kWordBits) | range1;
    std::vector<std::string> names;
    for (int bit = 0; bit < 64; ++bit) {
        if (((bits >> bit) & 1U) != 0)
            names.emplace_back(kCodePageNames[static_cast<std::size_t>(bit)]);
    }
    return names;
}

} // namespace glyvant
