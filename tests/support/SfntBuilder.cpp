/*
 * Builds byte images of font files for tests. ByteWriter appends big- or little-endian integers,
 * tags and raw bytes. The free Build and Cmap functions use it to produce single sfnt tables
 * (name, OS/2, maxp, post, cmap and its subtables) and PFM files. SfntBuilder collects tagged
 * tables, and build() writes the offset table, a directory whose records may be sorted by tag, and
 * then the tables in the order added, each padded to four bytes. BuildCollection places each font
 * image after the collection header and passes that position to build(), so every directory offset
 * counts from the start of the collection.
 */
#include "support/SfntBuilder.h"

#include <QString>

#include <algorithm>
#include <fstream>

namespace glyvant::test {

ByteWriter& ByteWriter::u8(std::uint8_t value)
{
    m_data.push_back(value);
    return *this;
}

ByteWriter& ByteWriter::u16(std::uint16_t value)
{
    // High byte first, so 0x1234 writes 0x12 then 0x34; u32 builds on this by writing its high
    // half first.
    return u8(static_cast<std::uint8_t>(value >> 8)).u8(static_cast<std::uint8_t>(value));
}

ByteWriter& ByteWriter::u32(std::uint32_t value)
{
    return u16(static_cast<std::uint16_t>(value >> 16)).u16(static_cast<std::uint16_t>(value));
}

ByteWriter& ByteWriter::u16le(std::uint16_t value)
{
    // Low byte first, so 0x1234 writes 0x34 then 0x12; u32le likewise writes its low half first.
    return u8(static_cast<std::uint8_t>(value)).u8(static_cast<std::uint8_t>(value >> 8));
}

ByteWriter& ByteWriter::u32le(std::uint32_t value)
{
    return u16le(static_cast<std::uint16_t>(value)).u16le(static_cast<std::uint16_t>(value >> 16));
}

ByteWriter& ByteWriter::tag(std::string_view fourChars)
{
    // Short tags are padded with spaces ("cvt" becomes "cvt "), and characters past the fourth are
    // dropped.
    for (std::size_t i = 0; i < 4; ++i)
        u8(i < fourChars.size() ? static_cast<std::uint8_t>(fourChars[i]) : std::uint8_t(' '));
    return *this;
}

ByteWriter& ByteWriter::bytes(const Bytes& data)
{
    m_data.insert(m_data.end(), data.begin(), data.end());
    return *this;
}

ByteWriter& ByteWriter::text(std::string_view data)
{
    m_data.insert(m_data.end(), data.begin(), data.end());
    return *this;
}

ByteWriter& ByteWriter::zeros(std::size_t count)
{
    m_data.resize(m_data.size() + count, 0);
    return *this;
}

ByteWriter& ByteWriter::padTo(std::size_t size)
{
    if (m_data.size() < size)
        m_data.resize(size, 0);
    return *this;
}

void PutU8(Bytes& data, std::size_t offset, std::uint8_t value)
{
    // Writing past the end grows the image with zeros: offset 10 on a 4-byte image gives 11 bytes,
    // with bytes 4 to 9 zero.
    if (data.size() <= offset)
        data.resize(offset + 1, 0);
    data[offset] = value;
}

void PutU16(Bytes& data, std::size_t offset, std::uint16_t value)
{
    PutU8(data, offset, static_cast<std::uint8_t>(value >> 8));
    PutU8(data, offset + 1, static_cast<std::uint8_t>(value));
}

void PutU32(Bytes& data, std::size_t offset, std::uint32_t value)
{
    PutU16(data, offset, static_cast<std::uint16_t>(value >> 16));
    PutU16(data, offset + 2, static_cast<std::uint16_t>(value));
}

void PutU16Le(Bytes& data, std::size_t offset, std::uint16_t value)
{
    PutU8(data, offset, static_cast<std::uint8_t>(value));
    PutU8(data, offset + 1, static_cast<std::uint8_t>(value >> 8));
}

Bytes ToBytes(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

std::string ToString(const Bytes& data)
{
    return std::string(data.begin(), data.end());
}

bool WriteBytes(const std::string& path, const Bytes& data)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

Bytes Utf16Be(std::string_view utf8)
{
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    ByteWriter out;
    // Iterates over UTF-16 code units, so a character outside the BMP comes out as two surrogate
    // units, each written big-endian.
    for (QChar unit : text)
        out.u16(unit.unicode());
    return out.data();
}

NameRecord WindowsName(std::uint16_t nameID, std::string_view utf8, std::uint16_t language)
{
    return {3, 1, language, nameID, Utf16Be(utf8)};
}

NameRecord MacName(std::uint16_t nameID, std::string_view bytes)
{
    return {1, 0, 0, nameID, ToBytes(bytes)};
}

Bytes BuildName(const std::vector<NameRecord>& records)
{
    constexpr std::size_t kHeaderSize = 6;
    constexpr std::size_t kRecordSize = 12;
    ByteWriter table;
    // The header holds format 0, the record count and the storage offset, which is 6 plus 12 per
    // record; with two records the strings start at 30.
    table.u16(0).u16(static_cast<std::uint16_t>(records.size()));
    table.u16(static_cast<std::uint16_t>(kHeaderSize + records.size() * kRecordSize));
    std::size_t stringOffset = 0;
    for (const NameRecord& record : records) {
        table.u16(record.platform).u16(record.encoding).u16(record.language).u16(record.nameID);
        // Each string offset is relative to the storage area and equals the summed lengths of the
        // earlier records, so strings are stored unshared and in record order.
        table.u16(static_cast<std::uint16_t>(record.bytes.size())).u16(static_cast<std::uint16_t>(stringOffset));
        stringOffset += record.bytes.size();
    }
    for (const NameRecord& record : records)
        table.bytes(record.bytes);
    return table.data();
}

Bytes BuildOs2(const Os2Fields& f)
{
    ByteWriter t;
    t.u16(f.version).u16(f.xAvgCharWidth).u16(f.usWeightClass).u16(f.usWidthClass).u16(f.fsType);
    for (std::uint16_t value : f.subAndSuperscript)
        t.u16(value);
    t.u16(f.yStrikeoutSize).u16(f.yStrikeoutPosition).u16(f.sFamilyClass);
    for (std::uint8_t value : f.panose)
        t.u8(value);
    for (std::uint32_t value : f.ulUnicodeRange)
        t.u32(value);
    t.tag(f.achVendID).u16(f.fsSelection).u16(f.usFirstCharIndex).u16(f.usLastCharIndex);
    t.u16(f.sTypoAscender).u16(f.sTypoDescender).u16(f.sTypoLineGap).u16(f.usWinAscent).u16(f.usWinDescent);
    // The trailing fields depend on the version. Version 0 stops after usWinDescent at 78 bytes, 1
    // adds the two code page words (86), 2 and up add five u16 fields (96), and 5 adds four zero
    // bytes (100).
    if (f.version >= 1)
        t.u32(f.ulCodePageRange[0]).u32(f.ulCodePageRange[1]);
    if (f.version >= 2)
        t.u16(f.sxHeight).u16(f.sCapHeight).u16(f.usDefaultChar).u16(f.usBreakChar).u16(f.usMaxContext);
    if (f.version >= 5)
        t.zeros(4);
    return t.data();
}

Bytes BuildMaxp(std::uint16_t numGlyphs)
{
    // A 32-bit version followed by numGlyphs, 6 bytes in all.
    return ByteWriter().u32(0x00005000).u16(numGlyphs).data();
}

Bytes BuildPost(bool fixedPitch)
{
    ByteWriter t;
    // Version, italic angle, underline position and thickness, and isFixedPitch as a 32-bit value,
    // then 16 zero bytes for the remaining four 32-bit fields: 32 bytes in all.
    t.u32(0x00030000).u32(0).u16(0).u16(0).u32(fixedPitch ? 1 : 0);
    return t.zeros(16).data();
}

SfntBuilder& SfntBuilder::version(std::uint32_t sfntVersion)
{
    m_version = sfntVersion;
    return *this;
}

SfntBuilder& SfntBuilder::add(std::string_view tag, Bytes data)
{
    m_tables.push_back({std::string(tag), std::move(data)});
    return *this;
}

SfntBuilder& SfntBuilder::sorted(bool sortByTag)
{
    m_sorted = sortByTag;
    return *this;
}

std::size_t SfntBuilder::headerSize() const
{
    // A 12-byte offset table plus one 16-byte directory record per table.
    return 12 + 16 * m_tables.size();
}

namespace {

std::uint32_t Checksum(const Bytes& data)
{
    std::uint32_t sum = 0;
    // Sums big-endian 32-bit words and zero-fills the last partial word, so bytes 01 02 03 count
    // as 0x01020300; the sum wraps modulo 2^32.
    for (std::size_t i = 0; i < data.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t j = 0; j < 4; ++j)
            word = (word << 8) | (i + j < data.size() ? data[i + j] : 0U);
        sum += word;
    }
    return sum;
}

std::size_t Padded(std::size_t size)
{
    // Rounds up to a multiple of four: 5 gives 8, and 8 stays 8.
    return (size + 3) & ~std::size_t(3);
}

} // namespace

Bytes SfntBuilder::build(std::size_t baseOffset) const
{
    // Records point into m_tables, so after sorting each one can still find its own layout offset;
    // stable_sort keeps duplicate tags in the order added.
    std::vector<const Table*> records;
    for (const Table& table : m_tables)
        records.push_back(&table);
    if (m_sorted)
        std::stable_sort(records.begin(), records.end(), [](const Table* a, const Table* b) { return a->tag < b->tag; });

    std::size_t power = 1;
    std::uint16_t entrySelector = 0;
    // power becomes the largest power of two not above the count, and entrySelector its exponent.
    // With 5 tables, power is 4, entrySelector 2, searchRange 64 and rangeShift 80 - 64 = 16.
    while (power * 2 <= m_tables.size()) {
        power *= 2;
        ++entrySelector;
    }
    const auto count = static_cast<std::uint16_t>(m_tables.size());
    const auto searchRange = static_cast<std::uint16_t>(power * 16);
    ByteWriter out;
    out.u32(m_version).u16(count).u16(searchRange).u16(entrySelector);
    out.u16(static_cast<std::uint16_t>(count * 16 - searchRange));

    // Tables are laid out in the order they were added, whatever the
    // directory order.
    std::size_t offset = baseOffset + headerSize();
    std::vector<std::size_t> offsets;
    // The first table starts right after the directory, shifted by baseOffset, and each later
    // table starts at the padded end of the one before.
    for (const Table& table : m_tables) {
        offsets.push_back(offset);
        offset += Padded(table.data.size());
    }
    for (const Table* table : records) {
        // The pointer difference gives the table's index in m_tables, which links a possibly
        // sorted record to the offset computed for it.
        const auto index = static_cast<std::size_t>(table - m_tables.data());
        // The checksum and length are taken from the unpadded data.
        out.tag(table->tag).u32(Checksum(table->data)).u32(static_cast<std::uint32_t>(offsets[index]));
        out.u32(static_cast<std::uint32_t>(table->data.size()));
    }
    for (const Table& table : m_tables)
        out.bytes(table.data).padTo(Padded(out.size()));
    return out.data();
}

Bytes BuildCollection(const std::vector<SfntBuilder>& fonts)
{
    // The tag, version and count take 12 bytes, plus one 32-bit offset per font; with two fonts
    // the first image starts at 20.
    const std::size_t headerSize = 12 + 4 * fonts.size();
    std::vector<std::size_t> offsets;
    Bytes body;
    for (const SfntBuilder& font : fonts) {
        offsets.push_back(headerSize + body.size());
        // Each sfnt image is a multiple of four bytes long (a 12 + 16n header plus padded tables),
        // so the fonts that follow stay aligned without extra padding.
        const Bytes image = font.build(headerSize + body.size());
        body.insert(body.end(), image.begin(), image.end());
    }
    ByteWriter out;
    out.tag("ttcf").u32(0x00010000).u32(static_cast<std::uint32_t>(fonts.size()));
    for (std::size_t offset : offsets)
        out.u32(static_cast<std::uint32_t>(offset));
    return out.bytes(body).data();
}

Bytes BuildPfm(const PfmFields& fields)
{
    // The fixed PFM header and its extension end at 147.
    constexpr std::size_t kHeaderEnd = 147;
    ByteWriter out;
    // A version word, then a 32-bit size placeholder at offset 2 that is patched below, then zeros
    // up to offset 80.
    out.u16le(0x0100).u32le(0).padTo(80);
    // The italic byte lands at 80, two zero bytes follow, and the weight takes 83 and 84.
    out.u8(fields.italic).u8(0).u8(0).u16le(fields.weight).padTo(kHeaderEnd);
    // The face name starts at 147 and its NUL is followed by the PostScript name; with faceName
    // "Abc" these positions are 147 and 151.
    const std::size_t facePosition = out.size();
    out.text(fields.faceName).u8(0);
    const std::size_t postScriptPosition = out.size();
    out.text(fields.postScriptName).u8(0);

    Bytes data = out.data();
    // Only the low 16 bits of the size field are patched; the upper two bytes stay zero. Each
    // patched value is truncated to 16 bits.
    PutU16Le(data, 2, static_cast<std::uint16_t>(data.size()));
    PutU16Le(data, 105, static_cast<std::uint16_t>(facePosition));
    PutU16Le(data, 139, static_cast<std::uint16_t>(postScriptPosition));
    return data;
}

} // namespace glyvant::test

namespace glyvant::test {

Bytes CmapFormat4(const std::vector<CmapSegment>& segments)
{
    std::vector<CmapSegment> all = segments;
    // The closing segment maps code 0xFFFF with delta 1, as format 4 requires.
    all.push_back({0xFFFF, 0xFFFF, 1});
    const std::size_t segCount = all.size();
    ByteWriter arrays;
    std::vector<std::uint16_t> rangeOffsets(segCount, 0);
    std::vector<std::uint16_t> glyphArray;
    for (std::size_t i = 0; i < segCount; ++i) {
        // Segments without glyphs keep an idRangeOffset of 0, so readers map them by delta alone.
        if (all[i].glyphs.empty())
            continue;
        // From the segment's idRangeOffset entry to its first glyph.
        rangeOffsets[i] = static_cast<std::uint16_t>(2 * (segCount - i) + 2 * glyphArray.size());
        glyphArray.insert(glyphArray.end(), all[i].glyphs.begin(), all[i].glyphs.end());
    }
    ByteWriter out;
    // A 14-byte header plus the 2-byte reservedPad (16), four u16 arrays of segCount entries (8
    // per segment), and 2 bytes per glyph.
    const std::size_t length = 16 + 8 * segCount + 2 * glyphArray.size();
    out.u16(4).u16(static_cast<std::uint16_t>(length)).u16(0).u16(static_cast<std::uint16_t>(2 * segCount));
    out.u16(0).u16(0).u16(0); // search fields, unused by readers here
    for (const CmapSegment& s : all)
        out.u16(s.end);
    // The reservedPad word that sits between the endCode and startCode arrays.
    out.u16(0);
    for (const CmapSegment& s : all)
        out.u16(s.start);
    for (const CmapSegment& s : all)
        out.u16(static_cast<std::uint16_t>(s.delta));
    for (std::uint16_t offset : rangeOffsets)
        out.u16(offset);
    for (std::uint16_t glyph : glyphArray)
        out.u16(glyph);
    return out.data();
}

Bytes CmapFormat0(const std::array<std::uint8_t, 256>& glyphs)
{
    ByteWriter out;
    // Format 0 is always 262 bytes: a 6-byte header with language 0, then one glyph byte per code
    // 0 to 255.
    out.u16(0).u16(262).u16(0);
    for (std::uint8_t glyph : glyphs)
        out.u8(glyph);
    return out.data();
}

Bytes CmapFormat6(std::uint16_t firstCode, const std::vector<std::uint16_t>& glyphs)
{
    ByteWriter out;
    // A 10-byte header (format, length, language, firstCode, entryCount) plus 2 bytes per glyph.
    out.u16(6).u16(static_cast<std::uint16_t>(10 + 2 * glyphs.size())).u16(0).u16(firstCode);
    out.u16(static_cast<std::uint16_t>(glyphs.size()));
    for (std::uint16_t glyph : glyphs)
        out.u16(glyph);
    return out.data();
}

Bytes CmapFormat12(const std::vector<CmapGroup>& groups)
{
    ByteWriter out;
    // A u16 format and a reserved u16, then a u32 length of 16 plus 12 per group, a u32 language
    // of 0 and a u32 group count.
    out.u16(12).u16(0).u32(static_cast<std::uint32_t>(16 + 12 * groups.size())).u32(0);
    out.u32(static_cast<std::uint32_t>(groups.size()));
    for (const CmapGroup& g : groups)
        out.u32(g.start).u32(g.end).u32(g.startGlyph);
    return out.data();
}

Bytes BuildCmap(const std::vector<CmapSubtable>& subtables)
{
    ByteWriter out;
    out.u16(0).u16(static_cast<std::uint16_t>(subtables.size()));
    // Subtable offsets count from the start of the cmap, after the 4-byte header and 8 bytes per
    // encoding record. Subtables follow each other unpadded, so with two subtables the first
    // starts at 20.
    std::uint32_t offset = static_cast<std::uint32_t>(4 + 8 * subtables.size());
    for (const CmapSubtable& s : subtables) {
        out.u16(s.platform).u16(s.encoding).u32(offset);
        offset += static_cast<std::uint32_t>(s.data.size());
    }
    for (const CmapSubtable& s : subtables)
        out.bytes(s.data);
    return out.data();
}

} // namespace glyvant::test
