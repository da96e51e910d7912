/*
 * Builds small sfnt font images in memory and reads them back for the TrueType tests. EnglishNames
 * supplies four Windows name records, BasicFont wraps them with an OS/2 and a maxp table in a
 * builder, and ReadImage feeds the built bytes to TTrueTypeInfo::ReadFontData through a memory
 * source. Describe renders every value of a read as labelled text so a quick read and a full read
 * can be compared in one assertion.
 */
#pragma once

#include "fontinfo/FontSource.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "support/SfntBuilder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace glyvant::test {

// Reads an in-memory font image and checks that the result agrees with Status.
inline TrueTypeValues ReadImage(const Bytes& image, bool namesOnly = false)
{
    // The source and reader are local; the values are returned by value, so they outlive both.
    MemoryFontSource source(image);
    TTrueTypeInfo info;
    const bool ok = info.ReadFontData(source, namesOnly);
    // A mismatch between the returned flag and Status fails the calling test, but the values are
    // still returned for its own checks.
    EXPECT_EQ(ok, info.values().Status == TTrueTypeInfo::StatusOk);
    return info.values();
}

// Every value of a read as text, one per line, so that two reads can be
// compared whole and a difference shows which value it is.
inline std::string Describe(const TrueTypeValues& v)
{
    std::ostringstream out;
    out << "Status " << int(v.Status) << "\nTables";
    for (const std::string& tag : v.Tables)
        out << " [" << tag << "]";
    // Strings are quoted so empty values and trailing spaces stay visible in a diff.
    const std::pair<const char*, const std::string*> names[] = {
        {"Copyright", &v.Copyright},       {"FamilyName", &v.FamilyName},   {"SubFamilyName", &v.SubFamilyName},
        {"UniqueName", &v.UniqueName},     {"FullName", &v.FullName},       {"Version", &v.Version},
        {"PostScriptName", &v.PostScriptName}, {"Trademark", &v.Trademark}, {"Manufacturer", &v.Manufacturer},
        {"Designer", &v.Designer},         {"Description", &v.Description}, {"VendorURL", &v.VendorURL},
        {"DesignerURL", &v.DesignerURL},   {"License", &v.License},         {"LicenseURL", &v.LicenseURL},
        {"WeightName", &v.WeightName},     {"WidthName", &v.WidthName},     {"VendorID", &v.VendorID},
        {"UnicodePages", &v.UnicodePages}, {"CodePageString", &v.CodePageString},
    };
    for (const auto& [label, value] : names)
        out << "\n" << label << " '" << *value << "'";
    // Every number is taken as uint16_t, so signed fields print as unsigned, e.g. -201 as 65335.
    const std::pair<const char*, std::uint16_t> numbers[] = {
        {"AvgCharWidth", v.AvgCharWidth},
        {"WeightClass", v.WeightClass},
        {"WidthClass", v.WidthClass},
        {"EmbeddingFlags", v.EmbeddingFlags},
        {"SubscriptXSize", v.SubscriptXSize},
        {"SubscriptYSize", v.SubscriptYSize},
        {"SubscriptXOffSet", v.SubscriptXOffSet},
        {"SubscriptYOffSet", v.SubscriptYOffSet},
        {"SuperscriptXSize", v.SuperscriptXSize},
        {"SuperscriptYSize", v.SuperscriptYSize},
        {"SuperscriptXOffSet", v.SuperscriptXOffSet},
        {"SuperscriptYOffSet", v.SuperscriptYOffSet},
        {"StrikeOutSize", v.StrikeOutSize},
        {"StrikeOutPosition", v.StrikeOutPosition},
        {"FamilyClass", v.FamilyClass},
        {"Selection", v.Selection},
        {"FirstCharIndex", v.FirstCharIndex},
        {"LastCharIndex", v.LastCharIndex},
        {"TypoAScender", v.TypoAScender},
        {"TypoDescender", v.TypoDescender},
        {"TypoLineGap", v.TypoLineGap},
        {"WinAscent", v.WinAscent},
        {"WinDescent", v.WinDescent},
        {"Height", v.Height},
        {"Capheight", v.Capheight},
        {"DefaultChar", v.DefaultChar},
        {"BreakChar", v.BreakChar},
        {"MaxContent", v.MaxContent},
        {"NumGlyphs", v.NumGlyphs},
    };
    for (const auto& [label, value] : numbers)
        out << "\n" << label << " " << value;
    out << "\nCodePages";
    for (const std::string& name : v.CodePages)
        out << " [" << name << "]";
    out << "\nPanose";
    for (std::uint16_t value : v.Panose)
        out << " " << value;
    // Without boolalpha the two flags print as 0 or 1.
    out << "\nIsOpenType " << v.IsOpenType << "\nHasPostScriptOutlines " << v.HasPostScriptOutlines << "\n";
    return out.str();
}

// A small but complete font: OS/2 (version 4), a name table with the
// records given and maxp.
inline SfntBuilder BasicFont(const std::vector<NameRecord>& names, const Os2Fields& os2 = {},
                             std::uint16_t numGlyphs = 42)
{
    SfntBuilder font;
    // Chained add calls return the builder, so the three tables go in as OS/2, maxp, name.
    font.add("OS/2", BuildOs2(os2)).add("maxp", BuildMaxp(numGlyphs)).add("name", BuildName(names));
    return font;
}

inline std::vector<NameRecord> EnglishNames(const std::string& family = "Glyvant Sample")
{
    // Name IDs 1, 2, 4 and 6: family, "Regular", family plus " Regular", and a PostScript name
    // that stays "GlyvantSample-Regular" whatever family is passed.
    return {WindowsName(1, family), WindowsName(2, "Regular"), WindowsName(4, family + " Regular"),
            WindowsName(6, "GlyvantSample-Regular")};
}

} // namespace glyvant::test
