#include "catalogue/RecordFromTables.h"

#include "fontinfo/BitStrings.h"

#include <string_view>

namespace glyvant {

namespace {

constexpr std::uint16_t kSelectionItalic = 0x01;
constexpr std::uint16_t kSelectionBold = 0x20;

// Characters first..first+31 (1-based) of a bit string; empty when the
// string is too short, which the bit conversions read as 0.
std::string_view BitWord(const std::string& bits, std::size_t first)
{
    constexpr std::size_t kWord = 32;
    if (bits.size() < first - 1 + kWord)
        return {};
    return std::string_view(bits).substr(first - 1, kWord);
}

} // namespace

void FillFromTables(const TrueTypeValues& values, const FontNameList& systemFaceNames, TGvFont& record)
{
    // The strings run from the highest bit down: code page range 1 is the
    // second word, Unicode ranges 1..4 are the fourth to the first word.
    record.Codepages = CodepageBits(BitWord(values.CodePageString, 33));
    record.Unicodes1 = RangeBits(BitWord(values.UnicodePages, 97));
    record.Unicodes2 = RangeBits(BitWord(values.UnicodePages, 65));
    record.Unicodes3 = RangeBits(BitWord(values.UnicodePages, 33));
    record.Facts.Unicodes4 = RangeBits(BitWord(values.UnicodePages, 1));
    record.Facts.Codepages2 = RangeBits(BitWord(values.CodePageString, 1));
    record.Facts.WeightClass = values.WeightClass;
    record.Facts.WidthClass = values.WidthClass;
    record.Facts.EmbeddingFlags = values.EmbeddingFlags;
    record.FontFace = values.FamilyName;
    record.FontName = values.FullName;
    record.Style = values.Selection;
    record.IsItalic = (values.Selection & kSelectionItalic) != 0;
    record.IsBold = (values.Selection & kSelectionBold) != 0;
    record.IsSystem = systemFaceNames.Contains(record.FontFace);
}

void SetPitchAndFamily(std::uint8_t pitchAndFamily, TGvFont& record)
{
    record.FontFamily = pitchAndFamily >> 4;
    record.Pitch = pitchAndFamily & 0x0F;
}

} // namespace glyvant
