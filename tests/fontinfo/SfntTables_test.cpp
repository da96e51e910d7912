// The table directory and the table files: records found by tag, table
// ranges checked against the declared length and the data, fields by name.
#include "fontinfo/HeadTable.h"
#include "fontinfo/MaxpTable.h"
#include "fontinfo/NameTable.h"
#include "fontinfo/Os2Table.h"
#include "fontinfo/PostTable.h"
#include "fontinfo/SfntDirectory.h"
#include "support/SfntBuilder.h"

#include <gtest/gtest.h>

namespace glyvant::test {
namespace {

// Tag values that are compared against the directory's records.
constexpr std::uint32_t kHead = SfntTag('h', 'e', 'a', 'd');
constexpr std::uint32_t kPost = SfntTag('p', 'o', 's', 't');

TEST(SfntDirectory, FindsTheLastRecordOfATagAndReadsTablesWithinTheirRange)
{
    SfntBuilder font;
    // Two post records on purpose: Find must return the later one, which is the 32-byte table at
    // index 2.
    font.add("post", Bytes(8, 0x11)).add("head", Bytes(20, 0x22)).add("post", Bytes(32, 0x33));
    Bytes image = font.build();
    MemoryFontSource source(image);
    SfntDirectory directory;
    ASSERT_TRUE(directory.Read(source));
    ASSERT_EQ(directory.tables().size(), 3u);
    EXPECT_EQ(directory.Find(SfntTag('n', 'a', 'm', 'e')), nullptr);

    const SfntTable* post = directory.Find(kPost);
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post, &directory.tables()[2]);

    std::vector<std::uint8_t> buffer;
    // Never more than the declared length, whatever is asked for.
    const SfntTable* head = directory.Find(kHead);
    // The read is limited by both the request and the record's length: asking 1000 of a 20-byte
    // table gives 20, and asking 4 gives 4.
    EXPECT_EQ(directory.ReadTable(source, *head, 1000, buffer).size(), 20u);
    EXPECT_EQ(directory.ReadTable(source, *head, 4, buffer).size(), 4u);
    // ReadTableAt starts 16 bytes into the table, so 20 - 16 = 4 bytes remain; starting at 20 is
    // the table's end and gives nothing.
    EXPECT_EQ(directory.ReadTableAt(source, *head, 16, 100, buffer).size(), 4u);
    EXPECT_TRUE(directory.ReadTableAt(source, *head, 20, 100, buffer).empty());

    // A length that claims more than the file holds stops at the end of it;
    // an offset past the end reads nothing.
    SfntTable claimsTooMuch = *post;
    claimsTooMuch.length = 0xFFFFFFFF;
    // The expected size is everything from the table's offset to the end of the image, which is
    // well under the 1 MiB asked for.
    EXPECT_EQ(directory.ReadTable(source, claimsTooMuch, 1 << 20, buffer).size(), image.size() - post->offset);
    // The offset 0xFFFFFFF0 plus the length 64 passes the 32-bit range, and the read must still be
    // empty.
    SfntTable outside{kPost, 0xFFFFFFF0, 64};
    EXPECT_TRUE(directory.ReadTable(source, outside, 64, buffer).empty());
}

TEST(SfntDirectory, CollectionsAndOtherDataTellTheirKind)
{
    SfntBuilder cff;
    // The CFF version makes hasCffVersion true; a zeroed 54-byte head is enough for the directory
    // to accept the font.
    cff.version(SfntBuilder::CffVersion).add("head", Bytes(54, 0));
    SfntBuilder plain;
    plain.add("name", Bytes(6, 0));

    struct Case {
        const char* label;
        Bytes image;
        bool read;
        bool collection;
        bool cff;
        std::size_t tables;
    };
    // The text row starts with 'O' and reports the CFF flag although Read fails, and the faceless
    // collection reports isCollection with no tables. So both flags are set from the start of the
    // data, before the directory is accepted.
    const Case cases[] = {
        {"TrueType", plain.build(), true, false, false, 1},
        {"CFF", cff.build(), true, false, true, 1},
        {"collection, first face CFF", BuildCollection({cff, plain}), true, true, true, 1},
        {"collection without faces", BuildCollection({}), false, true, false, 0},
        {"text", ToBytes("OTHER THINGS, NOT A FONT"), false, false, true, 0},
        {"empty", Bytes{}, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MemoryFontSource source(c.image);
        SfntDirectory directory;
        EXPECT_EQ(directory.Read(source), c.read);
        EXPECT_EQ(directory.isCollection(), c.collection);
        EXPECT_EQ(directory.hasCffVersion(), c.cff);
        EXPECT_EQ(directory.tables().size(), c.tables);
    }
}

TEST(SfntTables, FieldsByName)
{
    // A head table field by field: version, fontRevision 0x00028000 (2.5 in 16.16), the checksum
    // adjustment, magic, flags, unitsPerEm 2048, then created and modified as 64-bit values whose
    // high halves are 0. After these come the bounding box, macStyle, lowestRecPpem, the direction
    // hint, indexToLocFormat and the glyph data format.
    const Bytes head = ByteWriter()
                           .u32(0x00010000).u32(0x00028000).u32(0).u32(HeadTable::kMagic)
                           .u16(0x000B).u16(2048)
                           .u32(0).u32(3000000000u).u32(0).u32(3100000000u)
                           .u16(0xFF38).u16(0xFE0C).u16(2000).u16(1800)
                           .u16(0x0003).u16(9).u16(2).u16(1).u16(0)
                           .data();
    const HeadTable h(head);
    EXPECT_EQ(h.fontRevision(), 0x00028000u);
    EXPECT_EQ(h.magicNumber(), HeadTable::kMagic);
    EXPECT_EQ(h.unitsPerEm(), 2048);
    EXPECT_EQ(h.created(), 3000000000u);
    EXPECT_EQ(h.modified(), 3100000000u);
    // xMin equals 0xFF38, the raw 16-bit pattern of -200, so the accessor returns it unsigned.
    EXPECT_EQ(h.xMin(), 0xFF38);
    EXPECT_EQ(h.yMax(), 1800);
    EXPECT_EQ(h.macStyle(), 3);
    EXPECT_EQ(h.lowestRecPpem(), 9);
    EXPECT_EQ(h.indexToLocFormat(), 1);

    const Bytes post = BuildPost(true);
    EXPECT_TRUE(PostTable(post).isFixedPitch());
    EXPECT_FALSE(PostTable(BuildPost(false)).isFixedPitch());
    // A table that cuts the flag short says nothing about the pitch.
    EXPECT_FALSE(PostTable(std::span(post).first(14)).isFixedPitch());

    const Bytes maxp = BuildMaxp(321);
    EXPECT_EQ(MaxpTable(maxp).numGlyphs(), 321);
    // A cut-off field reads its missing bytes as 0.
    EXPECT_EQ(MaxpTable(std::span(maxp).first(5)).numGlyphs(), 0x0100);

    const Bytes names = BuildName({WindowsName(4, "Full"), MacName(1, "Fam")});
    const NameTable table(names);
    ASSERT_EQ(table.count(), 2);
    // Records are indexed by position from 0 to count - 1, so with two records index 1 exists and
    // index 2 does not.
    ASSERT_TRUE(table.hasRecord(1));
    EXPECT_FALSE(table.hasRecord(2));
    const NameTableRecord mac = table.record(1);
    EXPECT_EQ(mac.platformId, 1);
    EXPECT_EQ(mac.nameId, 1);
    // StringStart gives where the record's text begins, and holdsString must accept that start and
    // length before bytes is read.
    const std::size_t start = table.StringStart(mac);
    ASSERT_TRUE(table.holdsString(start, mac.length));
    const auto text = table.bytes(start, mac.length);
    EXPECT_EQ(ToString(Bytes(text.begin(), text.end())), "Fam");
}

TEST(SfntTables, Os2FieldsEndWhereTheVersionEnds)
{
    Os2Fields fields;
    fields.ulCodePageRange = {0x1, 0x80000000};
    fields.sxHeight = 500;
    fields.usWeightClass = 700;
    fields.panose[1] = 11;
    for (const std::uint16_t version : std::initializer_list<std::uint16_t>{0, 1, 2, 5}) {
        SCOPED_TRACE(version);
        fields.version = version;
        Bytes bytes = BuildOs2(fields);
        // Bytes past the version's end must not be taken for its fields.
        bytes.resize(Os2Table::kBytesUsed, 0xEE);
        const Os2Table os2(bytes);
        EXPECT_EQ(os2.weightClass(), 700);
        EXPECT_EQ(os2.panose(1), 11);
        EXPECT_EQ(os2.codePageRange(1), version == 0 ? 0u : 0x1u);
        EXPECT_EQ(os2.codePageRange(2), version == 0 ? 0u : 0x80000000u);
        EXPECT_EQ(os2.xHeight(), version < 2 ? 0 : 500);
    }
}

} // namespace
} // namespace glyvant::test
