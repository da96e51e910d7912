/*
 * Tests how a pitch-and-family byte is derived from a font's class facts, and how those facts are
 * read from font files. Facts and ClassFont build inputs: a FontClassFacts value, or an sfnt with
 * OS/2, name and post tables from SfntBuilder. ByteFromFacts checks each branch of the byte rules.
 * FactsFromFiles writes built and hand-made files to a temporary directory and reads them back.
 * SystemAndFixtureFonts checks installed and fixture fonts, and for sfnt files also checks that
 * the facts gathered by TTrueTypeInfo's read give the same byte.
 */
#include "fontinfo/PitchAndFamily.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "support/SfntBuilder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace glyvant::test {
namespace {

using Kind = FontClassFacts::Kind;
using namespace std::string_literals;

// Fills only the fields the byte depends on; panose[0] is the PANOSE family and panose[1] the
// serif style.
FontClassFacts Facts(Kind kind, bool monospaced, std::uint8_t panoseFamily, std::uint8_t serifStyle,
                     std::uint16_t familyClass)
{
    FontClassFacts facts;
    facts.kind = kind;
    facts.monospaced = monospaced;
    facts.panose[0] = panoseFamily;
    facts.panose[1] = serifStyle;
    facts.familyClass = familyClass;
    return facts;
}

TEST(PitchAndFamily, ByteFromFacts)
{
    struct Case {
        const char* label;
        FontClassFacts facts;
        std::uint8_t expected;
    };
    // The cases fix the rule order. Monospacing comes first: it turns the low 0x7 into 0x6 and
    // sets the high nibble to 3, giving 0x36. Next come PANOSE families 2 to 5, and PANOSE beats
    // the class: family 3 with class 0x08 still gives 0x47. Within family 2, serif styles 11 and
    // 13 give 0x27, while styles 14, 2 and 0 give 0x17. Only with PANOSE family 0 or 1 does the
    // class byte decide, and the subclass byte never does. For the other kinds the low bits
    // differ: Type 1 gives 0x0B, or 0x3A when monospaced, and bitmap gives 0x01, or 0x30.
    const Case cases[] = {
        {"sans serif (PANOSE 2/11)", Facts(Kind::TrueType, false, 2, 11, 0), 0x27},
        {"PANOSE serif style 13", Facts(Kind::TrueType, false, 2, 13, 0), 0x27},
        {"PANOSE serif style 14", Facts(Kind::TrueType, false, 2, 14, 0x0800), 0x17},
        {"PANOSE serif style 2", Facts(Kind::TrueType, false, 2, 2, 0x0800), 0x17},
        {"PANOSE text with any serif", Facts(Kind::TrueType, false, 2, 0, 0), 0x17},
        {"monospaced wins over PANOSE", Facts(Kind::TrueType, true, 3, 0, 0x0A00), 0x36},
        {"PANOSE script", Facts(Kind::TrueType, false, 3, 0, 0x0800), 0x47},
        {"PANOSE decorative", Facts(Kind::TrueType, false, 4, 0, 0), 0x57},
        {"PANOSE pictorial", Facts(Kind::TrueType, false, 5, 0, 0), 0x57},
        {"PANOSE any: old-style serif class", Facts(Kind::TrueType, false, 0, 0, 0x0105), 0x17},
        {"PANOSE no fit: slab serif class", Facts(Kind::TrueType, false, 1, 0, 0x0700), 0x17},
        {"sans serif class", Facts(Kind::TrueType, false, 0, 0, 0x0805), 0x27},
        {"ornamental class", Facts(Kind::TrueType, false, 0, 0, 0x0900), 0x57},
        {"script class", Facts(Kind::TrueType, false, 0, 0, 0x0A01), 0x47},
        {"symbolic class", Facts(Kind::TrueType, false, 0, 0, 0x0C00), 0x57},
        {"reserved class 11", Facts(Kind::TrueType, false, 0, 0, 0x0B00), 0x07},
        {"no class", Facts(Kind::TrueType, false, 0, 0, 0), 0x07},
        {"subclass alone means nothing", Facts(Kind::TrueType, false, 0, 0, 0x0008), 0x07},
        {"Type 1", Facts(Kind::Type1, false, 0, 0, 0), 0x0B},
        {"Type 1 monospaced", Facts(Kind::Type1, true, 0, 0, 0), 0x3A},
        {"bitmap", Facts(Kind::Bitmap, false, 0, 0, 0), 0x01},
        {"bitmap monospaced", Facts(Kind::Bitmap, true, 0, 0, 0), 0x30},
        {"unknown", Facts(Kind::Unknown, false, 0, 0, 0), 0x00},
    };
    for (const Case& c : cases)
        EXPECT_EQ(int(PitchAndFamilyByte(c.facts)), int(c.expected)) << c.label;
}

SfntBuilder ClassFont(std::uint8_t family, std::uint8_t serif, std::uint16_t familyClass, bool fixedPitch)
{
    Os2Fields os2;
    // Only the first two PANOSE digits vary between test fonts; the rest are fixed.
    os2.panose = {family, serif, 5, 3, 0, 0, 0, 0, 0, 0};
    os2.sFamilyClass = familyClass;
    SfntBuilder font;
    font.add("OS/2", BuildOs2(os2)).add("name", BuildName({WindowsName(1, "Class")}));
    font.add("post", BuildPost(fixedPitch));
    return font;
}

TEST(PitchAndFamily, FactsFromFiles)
{
    TempDir dir;
    struct Case {
        const char* file;
        Bytes content;
        Kind kind;
        bool monospaced;
        std::uint8_t panoseFamily, serifStyle;
        std::uint16_t familyClass;
    };
    // The sfnt header takes 12 bytes and each table record 16, with its length field 12 bytes into
    // the record. So offset 24 is the first record's length and 56 the third's. At 33 bytes, OS/2
    // still holds panose[0] at byte 32 and sFamilyClass, but not panose[1] at byte 33. The post
    // table loses isFixedPitch, so the expected facts are 3, 0, 0x0A00 and not monospaced.
    Bytes shortTables = ClassFont(3, 0, 0x0A00, true).build();
    // Cut the OS/2 record's length to 33 bytes and post's to 14: the serif
    // style and isFixedPitch then lie outside their tables.
    PutU32(shortTables, 12 + 12, 33);
    PutU32(shortTables, 12 + 32 + 12, 14);
    SfntBuilder noPost;
    noPost.add("OS/2", BuildOs2({})).add("name", BuildName({}));

    // Content decides the kind, not the extension. An Apple 'true' version and a CFF version both
    // count as sfnt. A collection reports its first font, so the proportional face is read and the
    // monospaced second one is ignored. fake.ttf with junk content comes back Unknown.
    const std::vector<Case> cases = {
        {"mono.ttf", ClassFont(2, 11, 0x0805, true).build(), Kind::TrueType, true, 2, 11, 0x0805},
        {"script.otf", ClassFont(3, 0, 0x0A01, false).version(SfntBuilder::CffVersion).build(), Kind::TrueType,
         false, 3, 0, 0x0A01},
        {"apple.ttf", ClassFont(4, 0, 0, false).version(0x74727565).build(), Kind::TrueType, false, 4, 0, 0},
        {"pair.ttc", BuildCollection({ClassFont(2, 2, 0x0105, false), ClassFont(3, 0, 0, true)}), Kind::TrueType,
         false, 2, 2, 0x0105},
        {"short-tables.ttf", shortTables, Kind::TrueType, false, 3, 0, 0x0A00},
        {"no-post.ttf", noPost.build(), Kind::TrueType, false, 0, 0, 0},
        {"fixed.pfb", ToBytes("\x80\x01\x20\x00\x00\x00%!PS-AdobeFont-1.0: Fixed\n/isFixedPitch true def\n"s),
         Kind::Type1, true, 0, 0, 0},
        {"proportional.pfa", ToBytes("%!PS-AdobeFont-1.0: Prop\n/isFixedPitch false def\n"), Kind::Type1, false, 0,
         0, 0},
        {"plain.t1", ToBytes("%!FontType1-1.0: Plain\n"), Kind::Type1, false, 0, 0, 0},
        {"terminal.pcf.gz", ToBytes("\x1F\x8B"), Kind::Bitmap, false, 0, 0, 0},
        {"terminal.PCF", ToBytes("\x01" "fcp"), Kind::Bitmap, false, 0, 0, 0},
        {"fixed.bdf", ToBytes("STARTFONT 2.1\n"), Kind::Bitmap, false, 0, 0, 0},
        {"system.fon", ToBytes("MZ"), Kind::Bitmap, false, 0, 0, 0},
        {"system.fnt", ToBytes("\x00\x03"s), Kind::Bitmap, false, 0, 0, 0},
        {"notes.txt", ToBytes("hello"), Kind::Unknown, false, 0, 0, 0},
        {"fake.ttf", ToBytes("not a font at all"), Kind::Unknown, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(WriteBytes(dir.file(c.file), c.content));
        const FontClassFacts facts = ReadFontClassFacts(dir.file(c.file));
        EXPECT_EQ(facts.kind, c.kind);
        EXPECT_EQ(facts.monospaced, c.monospaced);
        EXPECT_EQ(facts.panose[0], c.panoseFamily);
        EXPECT_EQ(facts.panose[1], c.serifStyle);
        EXPECT_EQ(facts.familyClass, c.familyClass);
    }
    // A path that cannot be opened gives Unknown rather than an error.
    EXPECT_EQ(ReadFontClassFacts(dir.file("missing.ttf")).kind, Kind::Unknown);
}

TEST(PitchAndFamily, SystemAndFixtureFonts)
{
    const std::pair<std::string, std::uint8_t> cases[] = {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0x27},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", 0x17},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 0x36},
        {"/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf", 0x17},
        {"/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf", 0x36},
        {"/usr/share/fonts/type1/urw-base35/NimbusMonoPS-Regular.t1", 0x3A},
        {"/usr/share/fonts/X11/Type1/C059-Roman.pfb", 0x0B},
        {FixtureDir() + "/GlyvantTestSans-Regular.ttf", 0x27},
        {FixtureDir() + "/GlyvantTestSerif-Italic.otf", 0x17},
        {FixtureDir() + "/GlyvantTestPair.ttc", 0x27},
    };
    for (const auto& [path, expected] : cases) {
        // A font missing from the machine counts as a failure, not a skip, so a missing package is
        // noticed.
        if (!std::filesystem::exists(path)) {
            ADD_FAILURE() << "missing " << path;
            continue;
        }
        EXPECT_EQ(int(PitchAndFamilyByte(ReadFontClassFacts(path))), int(expected)) << path;
        // The table reader gathers the same facts in its own read of an sfnt.
        if (path.ends_with(".ttf") || path.ends_with(".otf") || path.ends_with(".ttc")) {
            TTrueTypeInfo reader;
            FontClassFacts facts;
            // The three-argument read, with names only, fills facts as a side result.
            ASSERT_TRUE(reader.ReadFontFile(path, true, facts)) << path;
            EXPECT_EQ(int(PitchAndFamilyByte(facts)), int(expected)) << path;
        }
    }
}

} // namespace
} // namespace glyvant::test
