#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace glyvant {

// The facts a font file gives about its classification, for the
// pitch-and-family byte that text metrics report.
struct FontClassFacts {
    enum class Kind { Unknown, TrueType, Type1, Bitmap };
    Kind kind = Kind::Unknown;
    bool monospaced = false;
    std::array<std::uint8_t, 10> panose{};
    std::uint16_t familyClass = 0;
};

class Os2Table;
class PostTable;

// The facts each table gives: PANOSE and sFamilyClass, and isFixedPitch.
void TakeClassFacts(const Os2Table& os2, FontClassFacts& facts);
void TakeClassFacts(const PostTable& post, FontClassFacts& facts);

// Reads OS/2 (PANOSE, sFamilyClass) and post (isFixedPitch) of an sfnt file;
// .pfb/.pfa files are Type 1, .pcf/.bdf/.fon/.fnt bitmap.
FontClassFacts ReadFontClassFacts(const std::string& path);

// Family in the high nibble: monospaced -> Modern (3); PANOSE family kind 3 ->
// Script (4), 4 or 5 -> Decorative (5); kind 2 with serif style 11-13 -> Swiss
// (2), other serif styles -> Roman (1); otherwise sFamilyClass 1-7 -> Roman,
// 8 -> Swiss, 10 -> Script, 9 or 12 -> Decorative; else 0. Low nibble: 1
// variable pitch, 2 vector, 4 TrueType, 8 device.
std::uint8_t PitchAndFamilyByte(const FontClassFacts& facts);

} // namespace glyvant
