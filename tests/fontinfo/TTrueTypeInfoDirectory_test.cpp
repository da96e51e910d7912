// The table directory: font kind flags, the walk over the records, and
// collections.
#include "fontinfo/TTrueTypeInfo.h"
#include "fontinfo/TrueTypeTestSupport.h"
#include "support/SfntBuilder.h"

#include <gtest/gtest.h>

#include <random>

namespace glyvant::test {
namespace {

// One row of the font-kind table: the sfnt version to write, whether to add a DSIG table, and the
// two flags expected back.
struct KindCase {
    const char* label;
    std::uint32_t version;
    bool withDsig;
    bool isOpenType;
    bool hasPostScriptOutlines;
};

TEST(TTrueTypeInfoDirectory, FontKindFlagsFollowVersionAndSignature)
{
    // The rows give the rule: CFF outlines set both flags; a DSIG table makes a TrueType font
    // OpenType without PostScript outlines; any other version sets neither flag.
    const KindCase cases[] = {
        {"CFF outlines", SfntBuilder::CffVersion, false, true, true},
        {"CFF outlines, signed", SfntBuilder::CffVersion, true, true, true},
        {"TrueType, signed", SfntBuilder::TrueTypeVersion, true, true, false},
        {"plain TrueType", SfntBuilder::TrueTypeVersion, false, false, false},
        {"Apple 'true'", 0x74727565, false, false, false},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.label);
        SfntBuilder font = BasicFont(EnglishNames());
        font.version(c.version);
        if (c.withDsig)
            font.add("DSIG", ByteWriter().u32(1).u16(0).u16(0).data());
        const TrueTypeValues v = ReadImage(font.build());
        EXPECT_EQ(v.Status, TTrueTypeInfo::StatusOk);
        EXPECT_EQ(v.IsOpenType, c.isOpenType);
        EXPECT_EQ(v.HasPostScriptOutlines, c.hasPostScriptOutlines);
    }
}

TEST(TTrueTypeInfoDirectory, EveryRecordIsWalkedInFileOrder)
{
    // 30 records with name as the 26th: all are listed and name is found.
    SfntBuilder font;
    std::vector<std::string> expected;
    for (int i = 0; i < 30; ++i) {
        // Index 25 is the 26th record; the other tags run from T100 to T129 without T125, four
        // characters each.
        std::string tag = i == 25 ? "name" : "T" + std::to_string(100 + i);
        font.add(tag, tag == "name" ? BuildName(EnglishNames("Far Away")) : Bytes{1, 2, 3});
        expected.push_back(tag);
    }
    TrueTypeValues v = ReadImage(font.build());
    EXPECT_EQ(v.Status, TTrueTypeInfo::StatusOk);
    EXPECT_EQ(v.Tables, expected);
    EXPECT_EQ(v.FamilyName, "Far Away");

    // Sorted directories are listed as stored, not in the order added.
    SfntBuilder sortedFont = BasicFont(EnglishNames());
    // sorted() orders the directory by tag bytes, so the uppercase DSIG and OS/2 come before the
    // lowercase cmap, maxp and name.
    sortedFont.add("DSIG", Bytes(8, 0)).add("cmap", Bytes(4, 0)).sorted();
    v = ReadImage(sortedFont.build());
    EXPECT_EQ(v.Tables, (std::vector<std::string>{"DSIG", "OS/2", "cmap", "maxp", "name"}));
}

TEST(TTrueTypeInfoDirectory, TableCountBeyondTheDataListsOnlyCompleteRecords)
{
    struct Case {
        const char* label;
        std::size_t keptBytes; // of the image, from its start
        std::size_t expectedTags;
    };
    const Bytes whole = BasicFont(EnglishNames()).build();
    // Each record takes 16 bytes after the 12-byte header. 12 + 16 + 8 keeps one record and half
    // of the next, so one tag is listed; 12 + 48 - 1 cuts the third record by a byte, so two are
    // listed.
    const Case cases[] = {
        {"header only", 12, 0},
        {"one record and a half", 12 + 16 + 8, 1},
        {"two records", 12 + 32, 2},
        {"all three records, a byte short", 12 + 48 - 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Bytes image(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.keptBytes));
        // The table count at offset 4 is set to 1000, far more than the data holds, so the walk
        // has to stop at the last whole record.
        PutU16(image, 4, 1000);
        const TrueTypeValues v = ReadImage(image);
        EXPECT_EQ(v.Status, TTrueTypeInfo::StatusNoNameTable);
        EXPECT_EQ(v.Tables.size(), c.expectedTags);
    }

    // The whole font under a count of 1000: the table data is taken as more
    // records only as far as whole 16-byte records remain.
    Bytes image = whole;
    PutU16(image, 4, 1000);
    const TrueTypeValues v = ReadImage(image);
    // An image of N bytes leaves room for (N - 12) / 16 records; a 300-byte image, for example,
    // gives 18. Only the first three of these are real records.
    ASSERT_EQ(v.Tables.size(), (image.size() - 12) / 16);
    EXPECT_EQ(std::vector<std::string>(v.Tables.begin(), v.Tables.begin() + 3),
              (std::vector<std::string>{"OS/2", "maxp", "name"}));
}

TEST(TTrueTypeInfoDirectory, MissingNameTableFailsAfterTheDirectory)
{
    SfntBuilder font;
    // There is no name table, so the read fails. The directory list and the CFF flag still come
    // through, while glyph count and weight stay 0 even though OS/2 and maxp exist.
    font.version(SfntBuilder::CffVersion).add("OS/2", BuildOs2({})).add("maxp", BuildMaxp(9));
    const TrueTypeValues v = ReadImage(font.build());
    EXPECT_EQ(v.Status, TTrueTypeInfo::StatusNoNameTable);
    EXPECT_EQ(v.Tables, (std::vector<std::string>{"OS/2", "maxp"}));
    EXPECT_TRUE(v.IsOpenType);
    EXPECT_EQ(v.NumGlyphs, 0);
    EXPECT_EQ(v.WeightClass, 0);
}

TEST(TTrueTypeInfoDirectory, CollectionsAreReadAtTheirFirstFace)
{
    SfntBuilder first = BasicFont(EnglishNames("First Face"));
    SfntBuilder second = BasicFont(EnglishNames("Second Face"));
    // The DSIG on the second face must not make the collection OpenType, because only the first
    // face is read.
    second.add("DSIG", Bytes(8, 0));

    TrueTypeValues v = ReadImage(BuildCollection({first, second}));
    EXPECT_EQ(v.Status, TTrueTypeInfo::StatusOk);
    EXPECT_EQ(v.FamilyName, "First Face");
    EXPECT_EQ(v.Tables, (std::vector<std::string>{"OS/2", "maxp", "name"}));
    EXPECT_EQ(v.NumGlyphs, 42);
    EXPECT_FALSE(v.IsOpenType);

    SfntBuilder cff = BasicFont(EnglishNames("CFF Face"));
    cff.version(SfntBuilder::CffVersion);
    v = ReadImage(BuildCollection({cff, first}));
    EXPECT_EQ(v.FamilyName, "CFF Face");
    EXPECT_TRUE(v.HasPostScriptOutlines);
    EXPECT_TRUE(v.IsOpenType);

    // A collection of no faces, or whose first face lies past the end.
    Bytes empty = BuildCollection({});
    EXPECT_EQ(ReadImage(empty).Status, TTrueTypeInfo::StatusNoNameTable);
    Bytes dangling = BuildCollection({first});
    // Offset 12 of the collection header holds the first face's offset; 0x7FFFFFF0 points far past
    // the data, so no table is listed.
    PutU32(dangling, 12, 0x7FFFFFF0);
    v = ReadImage(dangling);
    EXPECT_EQ(v.Status, TTrueTypeInfo::StatusNoNameTable);
    EXPECT_TRUE(v.Tables.empty());
}

TEST(TTrueTypeInfoDirectory, TablesPointingOutsideTheDataReadAsEmpty)
{
    Bytes image = BasicFont(EnglishNames()).build();
    // Move the OS/2 and maxp offsets far past the end; name stays readable.
    PutU32(image, 12 + 8, 0xFFFFFFF0);
    PutU32(image, 12 + 16 + 8, 0x7FFFFFFF);
    const TrueTypeValues v = ReadImage(image);
    EXPECT_EQ(v.Status, TTrueTypeInfo::StatusOk);
    EXPECT_EQ(v.FamilyName, "Glyvant Sample");
    EXPECT_EQ(v.WeightClass, 0);
    EXPECT_EQ(v.NumGlyphs, 0);
    // With OS/2 unreadable, the 64 code-page bits print as 64 zeros.
    EXPECT_EQ(v.CodePageString, std::string(64, '0'));
}

// Damaged data must never crash or read outside the buffer (the sanitizer
// build checks the second part).
TEST(TTrueTypeInfoDirectory, RandomAndMutatedDataNeverBreakTheReader)
{
    // A fixed seed makes a failing round repeat on every run.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 300; ++round) {
        // Sizes run from 0 to 599 bytes.
        Bytes noise(static_cast<std::size_t>(random() % 600));
        for (std::uint8_t& b : noise)
            b = static_cast<std::uint8_t>(byte(random));
        // Half of the rounds start like a real font, so the walk goes on.
        if (round % 2 == 0 && noise.size() >= 6) {
            PutU32(noise, 0, SfntBuilder::TrueTypeVersion);
            PutU16(noise, 4, static_cast<std::uint16_t>(random() % 40));
        }
        // Every third round reads names only, so both read paths meet noise. The only demand is
        // that the status has left StatusReading; success is accepted as well.
        const TrueTypeValues v = ReadImage(noise, round % 3 == 0);
        EXPECT_NE(v.Status, TTrueTypeInfo::StatusReading);
    }

    const Bytes font = BasicFont(EnglishNames(), Os2Fields{}, 7).build();
    for (int round = 0; round < 2000; ++round) {
        Bytes mutated = font;
        // Four random positions are overwritten in each round; a write may leave a byte unchanged.
        for (int flips = 0; flips < 4; ++flips)
            mutated[random() % mutated.size()] = static_cast<std::uint8_t>(byte(random));
        const TrueTypeValues v = ReadImage(mutated, round % 2 == 0);
        EXPECT_NE(v.Status, TTrueTypeInfo::StatusReading);
    }
}

} // namespace
} // namespace glyvant::test
