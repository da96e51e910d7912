// The name table: which record gives each name, and how its bytes become text.
#include "fontinfo/TTrueTypeInfo.h"
#include "fontinfo/TrueTypeTestSupport.h"
#include "support/SfntBuilder.h"

#include <gtest/gtest.h>

namespace glyvant::test {
namespace {

using NameField = std::string TrueTypeValues::*;

// The Windows language ID for French (France), used against the records that WithFamilyName's
// English default writes.
constexpr std::uint16_t kFrench = 0x040C;
// The text a name gets when the last record accepted for it comes from the Unicode, ISO or custom
// platform; every such case below ends on it.
const char* const kNotRetrieved = "Value Not Retrieved";

// Builds BasicFont around the given records and passes namesOnly through to ReadImage.
TrueTypeValues ReadNames(const std::vector<NameRecord>& records, bool namesOnly = false)
{
    return ReadImage(BasicFont(records).build(), namesOnly);
}

TEST(TTrueTypeInfoNames, EachNameIdFillsItsOwnValue)
{
    // A pointer-to-member table: entry i is the field filled by name ID i, from 0 to 14.
    const NameField fields[15] = {
        &TrueTypeValues::Copyright, &TrueTypeValues::FamilyName,  &TrueTypeValues::SubFamilyName,
        &TrueTypeValues::UniqueName, &TrueTypeValues::FullName,   &TrueTypeValues::Version,
        &TrueTypeValues::PostScriptName, &TrueTypeValues::Trademark, &TrueTypeValues::Manufacturer,
        &TrueTypeValues::Designer,  &TrueTypeValues::Description, &TrueTypeValues::VendorURL,
        &TrueTypeValues::DesignerURL, &TrueTypeValues::License,   &TrueTypeValues::LicenseURL,
    };
    std::vector<NameRecord> records;
    // Trademark (7) is only taken from language 0 or Macintosh records.
    for (std::uint16_t id = 0; id < 15; ++id)
        records.push_back(WindowsName(id, "name " + std::to_string(id), id == 7 ? 0 : 0x0409));
    // IDs past 14 are not ours.
    records.push_back(WindowsName(16, "typographic family"));
    // Name ID 17 follows 16; neither may overwrite any of the fields checked below.
    records.push_back(WindowsName(17, "typographic style"));
    const TrueTypeValues v = ReadNames(records);
    ASSERT_EQ(v.Status, TTrueTypeInfo::StatusOk);
    for (std::uint16_t id = 0; id < 15; ++id)
        EXPECT_EQ(v.*fields[id], "name " + std::to_string(id)) << "name ID " << id;
}

TEST(TTrueTypeInfoNames, LastAcceptedRecordInTableOrderWins)
{
    struct Case {
        const char* label;
        std::vector<NameRecord> records;
        NameField field;
        std::string expected;
    };
    // The full name takes only English records, whatever their order. Version and PostScript name
    // take whichever accepted record comes last, so French wins here.
    const std::vector<NameRecord> englishThenFrench = {
        WindowsName(4, "Sample Bold"), WindowsName(5, "Version 1.0"), WindowsName(6, "Sample-Bold"),
        WindowsName(4, "Sample Gras", kFrench), WindowsName(5, "Version 1,0", kFrench),
        WindowsName(6, "Sample-Gras", kFrench),
    };
    const std::vector<NameRecord> frenchThenEnglish = {
        WindowsName(4, "Sample Gras", kFrench), WindowsName(5, "Version 1,0", kFrench),
        WindowsName(4, "Sample Bold"), WindowsName(5, "Version 1.0"),
    };
    // Trademark rows: Windows records count only with language 0, and Macintosh records always
    // count. A Unicode-platform record of language 0 also counts but gives kNotRetrieved, and a
    // later Macintosh record replaces it. The record fields are platform, encoding, language, name
    // ID and bytes.
    const Case cases[] = {
        {"English then French: full name", englishThenFrench, &TrueTypeValues::FullName, "Sample Bold"},
        {"English then French: version", englishThenFrench, &TrueTypeValues::Version, "Version 1,0"},
        {"English then French: PostScript", englishThenFrench, &TrueTypeValues::PostScriptName, "Sample-Gras"},
        {"French then English: full name", frenchThenEnglish, &TrueTypeValues::FullName, "Sample Bold"},
        {"French then English: version", frenchThenEnglish, &TrueTypeValues::Version, "Version 1.0"},
        {"French only: no full name", {WindowsName(4, "Sample Gras", kFrench)}, &TrueTypeValues::FullName, ""},
        {"Macintosh after Windows", {WindowsName(1, "Windows"), MacName(1, "Mac")}, &TrueTypeValues::FamilyName,
         "Mac"},
        {"Macintosh of any language", {{1, 0, 2, 1, ToBytes("Deutsch")}}, &TrueTypeValues::FamilyName, "Deutsch"},
        {"Windows records only: no trademark", {WindowsName(7, "TM")}, &TrueTypeValues::Trademark, ""},
        {"Unicode trademark of language 0", {WindowsName(7, "TM"), {0, 3, 0, 7, Utf16Be("TM")}},
         &TrueTypeValues::Trademark, kNotRetrieved},
        {"Unicode trademark, then Macintosh", {{0, 3, 0, 7, Utf16Be("TM")}, MacName(7, "Mac TM")},
         &TrueTypeValues::Trademark, "Mac TM"},
        {"Windows trademark of language 0", {WindowsName(7, "Neutral TM", 0)}, &TrueTypeValues::Trademark,
         "Neutral TM"},
        {"ISO platform PostScript name", {WindowsName(6, "Win-PS"), {2, 0, 0, 6, ToBytes("Iso-PS")}},
         &TrueTypeValues::PostScriptName, kNotRetrieved},
        {"Unicode platform, then Windows", {{0, 3, 0, 6, Utf16Be("Uni")}, WindowsName(6, "Win-PS")},
         &TrueTypeValues::PostScriptName, "Win-PS"},
        {"Unicode platform in English", {{0, 3, 0x0409, 4, Utf16Be("Uni")}}, &TrueTypeValues::FullName,
         kNotRetrieved},
        {"custom platform manufacturer", {{4, 0, 0, 8, ToBytes("Custom")}}, &TrueTypeValues::Manufacturer,
         kNotRetrieved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ReadNames(c.records).*c.field, c.expected);
    }
}

TEST(TTrueTypeInfoNames, BytesBecomeUtf8Text)
{
    struct Case {
        const char* label;
        NameRecord record; // read as the family name
        std::string expected;
    };
    // Macintosh records are mapped from Mac Roman for every encoding ID and keep embedded NUL
    // bytes. Windows UTF-16 stops at the first NUL code unit and drops a trailing odd byte. An
    // unpaired surrogate becomes U+FFFD, which is EF BF BD in UTF-8.
    const Case cases[] = {
        {"Mac Roman accents", MacName(1, "Caf\x8E \xA9 \xD5"), "Café © ’"},
        {"Mac Roman whatever the encoding ID", {1, 1, 0, 1, ToBytes("\x80\x9A")}, "Äö"},
        {"Mac bytes are not cut at NUL", MacName(1, std::string("A\0B", 3)), std::string("A\0B", 3)},
        {"UTF-16 surrogate pair", WindowsName(1, "Fraktur \xF0\x9D\x94\x8A"), "Fraktur \xF0\x9D\x94\x8A"},
        {"UTF-16 up to the first NUL", {3, 1, 0x0409, 1, ToBytes(std::string("\0A\0b\0\0\0C", 8))}, "Ab"},
        {"UTF-16 odd last byte", {3, 1, 0x0409, 1, ToBytes(std::string("\0A\0B\0", 5))}, "AB"},
        {"UTF-16 unpaired surrogate", {3, 1, 0x0409, 1, ToBytes(std::string("\xD8\x00\0Z", 4))}, "\xEF\xBF\xBDZ"},
        {"Windows symbol encoding", {3, 0, 0x0409, 1, Utf16Be("Symbol")}, "Symbol"},
        {"Windows non-Latin", WindowsName(1, "Глифы 字体"), "Глифы 字体"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const TrueTypeValues v = ReadNames({c.record});
        EXPECT_EQ(v.FamilyName, c.expected);
    }
}

TEST(TTrueTypeInfoNames, LongStringsAreCutAt6000Bytes)
{
    const std::string letters(7000, 'x');
    TrueTypeValues v = ReadNames({MacName(10, letters)});
    // Macintosh text has one byte per character, so 7000 bytes are cut to MaxNameLength
    // characters. UTF-16 has two bytes per character, so 3500 characters (7000 bytes) are cut to
    // MaxNameLength / 2.
    EXPECT_EQ(v.Description, std::string(TTrueTypeInfo::MaxNameLength, 'x'));
    v = ReadNames({WindowsName(10, std::string(3500, 'y'))});
    EXPECT_EQ(v.Description, std::string(TTrueTypeInfo::MaxNameLength / 2, 'y'));
}

TEST(TTrueTypeInfoNames, EmptyNameTableFailsAfterOs2)
{
    struct Case {
        const char* label;
        std::uint16_t count, stringOffset;
    };
    // A count of 0, or a string offset of 0, makes the name table count as empty.
    const Case cases[] = {{"count 0", 0, 18}, {"string offset 0", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Os2Fields os2;
        os2.usWeightClass = 600;
        os2.fsSelection = 0x20;
        Bytes name = BuildName({WindowsName(1, "Unseen")});
        // In the name table header, the count sits at offset 2 and the string offset at offset 4.
        PutU16(name, 2, c.count);
        PutU16(name, 4, c.stringOffset);
        SfntBuilder font;
        font.add("OS/2", BuildOs2(os2)).add("maxp", BuildMaxp(99)).add("name", name);
        const TrueTypeValues v = ReadImage(font.build());
        EXPECT_EQ(v.Status, TTrueTypeInfo::StatusNoNameTable);
        // OS/2 is read before the name table fails, so weight and selection survive; maxp is read
        // after it and stays 0.
        EXPECT_EQ(v.WeightClass, 600);
        EXPECT_EQ(v.Selection, 0x20);
        EXPECT_EQ(v.FamilyName, "");
        EXPECT_EQ(v.NumGlyphs, 0);
    }
}

TEST(TTrueTypeInfoNames, StringsRunningPastTheDataKeepWhatExists)
{
    SfntBuilder font;
    font.add("OS/2", BuildOs2({})).add("name", BuildName({WindowsName(1, "Tail")}));
    Bytes image = font.build();
    // The record at name table + 6 claims 200 bytes where 8 remain.
    const std::size_t nameOffset = 12 + 2 * 16 + 96;
    // After the 6-byte name table header, a record's length sits at +8 and its offset at +10. A
    // length of 200 where only 8 bytes remain still gives the four UTF-16 code units of "Tail".
    PutU16(image, nameOffset + 6 + 8, 200);
    EXPECT_EQ(ReadImage(image).FamilyName, "Tail");

    // A string offset far beyond the end reads as empty text.
    PutU16(image, nameOffset + 6 + 10, 0xFFF0);
    const TrueTypeValues v = ReadImage(image);
    EXPECT_EQ(v.Status, TTrueTypeInfo::StatusOk);
    EXPECT_EQ(v.FamilyName, "");
}

} // namespace
} // namespace glyvant::test
