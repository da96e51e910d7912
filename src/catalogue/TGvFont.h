#pragma once

#include <cstdint>
#include <string>

namespace glyvant {

// Font type codes.
enum FontTypeCode : std::int16_t {
    FontTypeUnknown = 0,
    FontTypeTrueType = 1,
    FontTypeOpenType = 2,
    FontTypeType1 = 3,
    FontTypeRaster = 4,
    FontTypeVector = 5,
};

// What the OS/2 table tells beyond the fields below: the rest of the
// coverage, the weight and width classes and the embedding permissions.
// 0 where the font does not say (Type 1, raster, no OS/2 table).
struct FontFacts {
    std::uint32_t Unicodes4 = 0;      // Unicode ranges 96..127
    std::uint32_t Codepages2 = 0;     // code page range 2 (bits 32..63) as the font stores it
    std::uint16_t WeightClass = 0;    // usWeightClass
    std::uint16_t WidthClass = 0;     // usWidthClass
    std::uint16_t EmbeddingFlags = 0; // fsType

    friend bool operator==(const FontFacts&, const FontFacts&) = default;
};

// One font the program shows: installed, found in a folder, or listed in a
// collection. Text is UTF-8.
struct TGvFont {
    std::string FontFace;    // family name the font is drawn by
    std::string FontName;    // full name; empty: the file is not a readable font
    std::string FontPath;    // empty when no file is known
    std::string MetricsPath; // .pfm of a Type 1 font
    std::uint32_t Codepages = 0;
    std::uint32_t Unicodes1 = 0;
    std::uint32_t Unicodes2 = 0;
    std::uint32_t Unicodes3 = 0;
    std::int32_t FontFamily = 0; // high nibble of the pitch-and-family byte
    std::int32_t Pitch = 0;      // low nibble
    std::uint16_t Style = 0;     // fsSelection
    bool IsItalic = false;
    bool IsBold = false;
    bool IsSystem = false;
    bool IsActive = false;
    bool WasActive = false;
    bool IsInstalled = false;
    std::int16_t FontType = FontTypeUnknown;
    bool LoadPending = false;
    bool IsMissing = false;
    FontFacts Facts;
};

// Copies every field but WasActive, LoadPending and IsMissing, which stay as
// the target had them.
void CopyFontObject(const TGvFont& source, TGvFont& target);

} // namespace glyvant
