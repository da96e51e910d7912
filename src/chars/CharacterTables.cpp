/*
 * Holds the constant code page and Unicode block tables behind the character map's block lists,
 * and answers lookups into them and into the character name tables. CodePageBlocks and
 * UnicodeBlocks hand out whole tables as spans, while CodePageBlockName, GetName and GetPos read
 * one row with a range check. FindUnicodeCharacter binary-searches the ascending UnicodeCharacters
 * table, and FindAsciiCharacter indexes ASCIICharacters directly by code. BlockIndexOf scans rows
 * 1 to 90 in table order, and BlockNameOf passes its result to GetName. Code page row 0 is the one
 * name taken from the LanguageTable.
 */
#include "chars/CharacterTables.h"

#include "state/LanguageTable.h"

#include <algorithm>
#include <iterator>

namespace glyvant {
namespace {

// Rows are {charset, position, name} in display order, not position order. For example, 1252 at
// position 64 stands for bit 64 - 64 = 0, and row 0's position 0 means every font has it.
constexpr TASCIIBlock kCodePageBlocks[] = {
    {1, 0, "Default Codepage"},
    {0, 64, "1252 (ANSI (Western))"},
    {238, 63, "1250 (Central Europe)"},
    {204, 62, "1251 (Cyrillic(Russian))"},
    {161, 61, "1253 (Greek)"},
    {162, 60, "1254 (Turkish)"},
    {177, 59, "1255 (Hebrew)"},
    {178, 58, "1256 (Arabic)"},
    {186, 57, "1257 (Baltic)"},
    {163, 56, "1258 (Vietnamese)"},
    {130, 43, "1361 (Korean)"},
    {222, 48, "874 (Thai)"},
    {128, 47, "932 (Japanese Shift-JIS)"},
    {134, 46, "936 (Simplif. Chinese GBK)"},
    {129, 45, "949 (Korean Wansung)"},
    {136, 44, "950 (Tradit. Chinese Big5)"},
    {2, 33, "Symbol Charset"},
    {255, 34, "OEM (DOS Compatible)"},
};

// Unicode 3.0 block ranges, except that "Basic Latin" starts at U+0020 and
// "Specials" ends at U+FFFF; the one-code "Reserved" rows stand for bits 8,
// 12, 14 and 27.
constexpr TUnicodeBlock kUnicodeBlocks[] = {
    {NoUnicodeBit, 0x0020, 0xFFFF, "Show All Characters"},
    {0, 0x0020, 0x007F, "Basic Latin"},
    {1, 0x0080, 0x00FF, "Latin-1 Supplement"},
    {2, 0x0100, 0x017F, "Latin Extended-A"},
    {3, 0x0180, 0x024F, "Latin Extended-B"},
    {4, 0x0250, 0x02AF, "IPA Extensions"},
    {5, 0x02B0, 0x02FF, "Spacing Modifier Letters"},
    {6, 0x0300, 0x036F, "Combining Diacritical Marks"},
    {7, 0x0370, 0x03FF, "Greek"},
    {8, 0x03FF, 0x03FF, "Reserved"},
    {9, 0x0400, 0x04FF, "Cyrillic"},
    {10, 0x0530, 0x058F, "Armenian"},
    {11, 0x0590, 0x05FF, "Hebrew"},
    {12, 0x05FF, 0x05FF, "Reserved"},
    {13, 0x0600, 0x06FF, "Arabic"},
    {14, 0x06FF, 0x06FF, "Reserved"},
    {71, 0x0700, 0x074F, "Syriac"},
    {72, 0x0780, 0x07BF, "Thaana"},
    {15, 0x0900, 0x097F, "Devanagari"},
    {16, 0x0980, 0x09FF, "Bengali"},
    {17, 0x0A00, 0x0A7F, "Gurmukhi"},
    {18, 0x0A80, 0x0AFF, "Gujarati"},
    {19, 0x0B00, 0x0B7F, "Oriya"},
    {20, 0x0B80, 0x0BFF, "Tamil"},
    {21, 0x0C00, 0x0C7F, "Telugu"},
    {22, 0x0C80, 0x0CFF, "Kannada"},
    {23, 0x0D00, 0x0D7F, "Malayalam"},
    {73, 0x0D80, 0x0DFF, "Sinhala"},
    {24, 0x0E00, 0x0E7F, "Thai"},
    {25, 0x0E80, 0x0EFF, "Lao"},
    {70, 0x0F00, 0x0FFF, "Tibetan"},
    {74, 0x1000, 0x109F, "Myanmar"},
    {26, 0x10A0, 0x10FF, "Georgian"},
    {27, 0x10FF, 0x10FF, "Reserved"},
    {28, 0x1100, 0x11FF, "Hangul Jamo"},
    {75, 0x1200, 0x137F, "Ethiopic"},
    {76, 0x13A0, 0x13FF, "Cherokee"},
    {77, 0x1400, 0x167F, "Unified Canadian Aboriginal Syllabics"},
    {78, 0x1680, 0x169F, "Ogham"},
    {79, 0x16A0, 0x16FF, "Runic"},
    {80, 0x1780, 0x17FF, "Khmer"},
    {81, 0x1800, 0x18AF, "Mongolian"},
    {29, 0x1E00, 0x1EFF, "Latin Extended Additional"},
    {30, 0x1F00, 0x1FFF, "Greek Extended"},
    {31, 0x2000, 0x206F, "General Punctuation"},
    {32, 0x2070, 0x209F, "Superscripts and Subscripts"},
    {33, 0x20A0, 0x20CF, "Currency Symbols"},
    {34, 0x20D0, 0x20FF, "Combining Marks for Symbols"},
    {35, 0x2100, 0x214F, "Letterlike Symbols"},
    {36, 0x2150, 0x218F, "Number Forms"},
    {37, 0x2190, 0x21FF, "Arrows"},
    {38, 0x2200, 0x22FF, "Mathematical Operators"},
    {39, 0x2300, 0x23FF, "Miscellaneous Technical"},
    {40, 0x2400, 0x243F, "Control Pictures"},
    {41, 0x2440, 0x245F, "Optical Character Recognition"},
    {42, 0x2460, 0x24FF, "Enclosed Alphanumerics"},
    {43, 0x2500, 0x257F, "Box Drawing"},
    {44, 0x2580, 0x259F, "Block Elements"},
    {45, 0x25A0, 0x25FF, "Geometric Shapes"},
    {46, 0x2600, 0x26FF, "Miscellaneous Symbols"},
    {47, 0x2700, 0x27BF, "Dingbats"},
    {82, 0x2800, 0x28FF, "Braille Patterns"},
    {59, 0x2E80, 0x2EFF, "CJK Radicals Supplement"},
    {59, 0x2F00, 0x2FDF, "Kangxi Radicals"},
    {59, 0x2FF0, 0x2FFF, "Ideographic Description Characters"},
    {48, 0x3000, 0x303F, "CJK Symbols and Punctuation"},
    {49, 0x3040, 0x309F, "Hiragana"},
    {50, 0x30A0, 0x30FF, "Katakana"},
    {51, 0x3100, 0x312F, "Bopomofo"},
    {52, 0x3130, 0x318F, "Hangul Compatibility Jamo"},
    {53, 0x3190, 0x319F, "Kanbun"},
    {51, 0x31A0, 0x31BF, "Bopomofo Extended"},
    {54, 0x3200, 0x32FF, "Enclosed CJK Letters and Months"},
    {55, 0x3300, 0x33FF, "CJK Compatibility"},
    {59, 0x3400, 0x4DB5, "CJK Unified Ideographs Extension A"},
    {59, 0x4E00, 0x9FFF, "CJK Unified Ideographs"},
    {83, 0xA000, 0xA48F, "Yi Syllables"},
    {83, 0xA490, 0xA4CF, "Yi Radicals"},
    {56, 0xAC00, 0xD7A3, "Hangul Syllables"},
    {57, 0xD800, 0xDB7F, "High Surrogates"},
    {57, 0xDB80, 0xDBFF, "High Private Use Surrogates"},
    {57, 0xDC00, 0xDFFF, "Low Surrogates"},
    {60, 0xE000, 0xF8FF, "Private Use"},
    {61, 0xF900, 0xFAFF, "CJK Compatibility Ideographs"},
    {62, 0xFB00, 0xFB4F, "Alphabetic Presentation Forms"},
    {63, 0xFB50, 0xFDFF, "Arabic Presentation Forms-A"},
    {64, 0xFE20, 0xFE2F, "Combining Half Marks"},
    {65, 0xFE30, 0xFE4F, "CJK Compatibility Forms"},
    {66, 0xFE50, 0xFE6F, "Small Form Variants"},
    {67, 0xFE70, 0xFEFE, "Arabic Presentation Forms-B"},
    {68, 0xFF00, 0xFFEF, "Halfwidth and Fullwidth Forms"},
    {69, 0xFFF0, 0xFFFF, "Specials"},
};

// These counts keep the header's stated table sizes true at compile time.
static_assert(std::size(kCodePageBlocks) == 18);
static_assert(std::size(kUnicodeBlocks) == 92);
// Keeps BlockIndexOf's loop, which runs up to LastNamedBlock inclusive, inside the array.
static_assert(LastNamedBlock < std::size(kUnicodeBlocks));

} // namespace

// The spans view arrays with static storage, so they stay valid for the whole program.
std::span<const TASCIIBlock> CodePageBlocks()
{
    return kCodePageBlocks;
}

std::span<const TUnicodeBlock> UnicodeBlocks()
{
    return kUnicodeBlocks;
}

std::string CodePageBlockName(std::size_t index, const LanguageTable& language)
{
    // index is unsigned, so this single test rejects every row outside the table.
    if (index >= std::size(kCodePageBlocks))
        return {};
    // Only row 0 is translated, using main window message DefaultCodePageMessage; the other names
    // are fixed English text.
    if (index == 0)
        return language.Text(LanguageTable::MainWindow, DefaultCodePageMessage);
    return std::string(kCodePageBlocks[index].name);
}

// Returns a view into the static table, which callers may keep. BlockNameOf's -1 lands in the
// first test and gives "".
std::string_view GetName(int index)
{
    // The negative test runs before the cast, so -1 is rejected explicitly instead of relying on
    // the wrapped value failing the size test.
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(kUnicodeBlocks))
        return {};
    return kUnicodeBlocks[index].name;
}

std::int32_t GetPos(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(kUnicodeBlocks))
        return -1;
    // Row 0 gives NoUnicodeBit (255), distinct from the -1 for a bad index. Several rows share a
    // bit, e.g. 59 for every CJK ideograph and radical row.
    return kUnicodeBlocks[index].bit;
}

// This relies on UnicodeCharacters being ascending with each code once. The code is 64-bit, so
// values beyond the 32-bit row codes compare without wrapping and simply fall past the last row.
const TCharacterInfo* FindUnicodeCharacter(std::int64_t code)
{
    const std::span<const TCharacterInfo> rows = UnicodeCharacters();
    const auto found = std::lower_bound(rows.begin(), rows.end(), code,
                                        [](const TCharacterInfo& row, std::int64_t wanted) { return row.code < wanted; });
    // lower_bound gives the first row whose code is not below the one wanted. A different code
    // there means an unnamed one, e.g. a code inside the CJK ideograph range or 0x1F600 past the
    // end.
    if (found == rows.end() || found->code != code)
        return nullptr;
    return &*found;
}

const TCharacterInfo* FindAsciiCharacter(std::int64_t code)
{
    const std::span<const TCharacterInfo> rows = ASCIICharacters();
    // Checked in 64 bits before the cast, so a negative code gives null rather than a huge index.
    // Because row n is code n, the index is the code itself.
    if (code < 0 || code >= static_cast<std::int64_t>(rows.size()))
        return nullptr;
    return &rows[static_cast<std::size_t>(code)];
}

// The first enclosing row wins, so the one-code "Reserved" rows are never returned. For example,
// 0x03FF lies in Greek (0x0370..0x03FF) first.
int BlockIndexOf(std::int64_t code)
{
    for (std::size_t index = FirstNamedBlock; index <= LastNamedBlock; ++index) {
        const TUnicodeBlock& block = kUnicodeBlocks[index];
        // Codes in gaps (e.g. 0x0500) get -1. So do codes below 0x20, since Basic Latin starts
        // there, and 0xFFF0..0xFFFF, since Specials is row 91.
        if (code >= block.first && code <= block.last)
            return static_cast<int>(index);
    }
    return -1;
}

std::string_view BlockNameOf(std::int64_t code)
{
    return GetName(BlockIndexOf(code));
}

// Position 1 gives bit 63 and position 64 gives bit 0; code page row 0's position 0 gives -1.
int CodePageBitOfPosition(std::int32_t position)
{
    if (position < 1 || position > 64)
        return -1;
    return 64 - position;
}

} // namespace glyvant
