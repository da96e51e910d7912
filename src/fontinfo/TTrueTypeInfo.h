#pragma once

#include "fontinfo/FontSource.h"
#include "fontinfo/Os2Table.h"
#include "fontinfo/PitchAndFamily.h"
#include "fontinfo/SfntDirectory.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace glyvant {

// What one read of a TrueType/OpenType file found. Names are UTF-8. Every
// 16-bit field is kept unsigned, so signed font values show as their two's
// complement.
struct TrueTypeValues {
    std::uint8_t Status = 0;
    std::vector<std::string> Tables;

    std::string Copyright, FamilyName, SubFamilyName, UniqueName, FullName, Version, PostScriptName,
        Trademark, Manufacturer, Designer, Description, VendorURL, DesignerURL, License, LicenseURL;

    std::uint16_t AvgCharWidth = 0;
    std::uint16_t WeightClass = 0;
    std::string WeightName;
    std::uint16_t WidthClass = 0;
    std::string WidthName;
    std::uint16_t EmbeddingFlags = 0;
    std::uint16_t SubscriptXSize = 0, SubscriptYSize = 0, SubscriptXOffSet = 0, SubscriptYOffSet = 0;
    std::uint16_t SuperscriptXSize = 0, SuperscriptYSize = 0, SuperscriptXOffSet = 0, SuperscriptYOffSet = 0;
    std::uint16_t StrikeOutSize = 0, StrikeOutPosition = 0;
    std::uint16_t FamilyClass = 0;
    std::string VendorID;
    std::uint16_t Selection = 0;
    std::uint16_t FirstCharIndex = 0, LastCharIndex = 0;
    std::uint16_t TypoAScender = 0, TypoDescender = 0, TypoLineGap = 0, WinAscent = 0, WinDescent = 0;
    std::string UnicodePages;   // 128 "0"/"1", bit 127 first
    std::string CodePageString; // 64 "0"/"1", bit 63 first
    std::vector<std::string> CodePages;
    std::uint16_t Height = 0, Capheight = 0, DefaultChar = 0, BreakChar = 0, MaxContent = 0;
    bool IsOpenType = false;
    bool HasPostScriptOutlines = false;
    std::array<std::uint16_t, 10> Panose{};
    std::uint16_t NumGlyphs = 0;
};

// Reads the table directory and the OS/2, name and maxp tables of one font
// file. The values of the last read stay until the next one.
class TTrueTypeInfo {
public:
    static constexpr std::uint8_t StatusOk = 0;
    static constexpr std::uint8_t StatusNoNameTable = 1;
    static constexpr std::uint8_t StatusCannotOpen = 2;
    static constexpr std::uint8_t StatusReading = 3;

    // The largest number of bytes taken from one name record.
    static constexpr std::size_t MaxNameLength = 6000;

    // NamesOnly is the quick mode: names 1, 4 and 6, style bits, coverage,
    // weight and width classes, embedding flags and the directory; every
    // other value stays cleared. Returns Status == 0.
    bool ReadFontFile(const std::string& path, bool NamesOnly);
    bool ReadFontData(FontSource& source, bool NamesOnly);
    // The same read, also filling classFacts (PANOSE, sFamilyClass and the
    // post table's fixed-pitch flag) so a scan needs no second open of the
    // file for the pitch-and-family byte. The values above are unchanged.
    bool ReadFontFile(const std::string& path, bool NamesOnly, FontClassFacts& classFacts);
    bool ReadFontData(FontSource& source, bool NamesOnly, FontClassFacts* classFacts);

    const TrueTypeValues& values() const { return m_values; }

private:
    void readOs2(const Os2Table& os2, bool namesOnly, FontClassFacts* classFacts);
    bool readNames(FontSource& source, const SfntTable& table, bool namesOnly);

    TrueTypeValues m_values;
    // Kept from file to file, so a scan rarely allocates.
    SfntDirectory m_directory;
    std::vector<std::uint8_t> m_table;
    std::vector<std::uint8_t> m_outside;
};

// Text for a status code, for messages: "" for 0.
const char* StatusText(std::uint8_t status);

} // namespace glyvant
