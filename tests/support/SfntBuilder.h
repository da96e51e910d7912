#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyvant::test {

using Bytes = std::vector<std::uint8_t>;

// Appends numbers and bytes, big-endian unless the name says otherwise.
class ByteWriter {
public:
    ByteWriter& u8(std::uint8_t value);
    ByteWriter& u16(std::uint16_t value);
    ByteWriter& u32(std::uint32_t value);
    ByteWriter& u16le(std::uint16_t value);
    ByteWriter& u32le(std::uint32_t value);
    // The four characters of a table tag.
    ByteWriter& tag(std::string_view fourChars);
    ByteWriter& bytes(const Bytes& data);
    ByteWriter& text(std::string_view data);
    ByteWriter& zeros(std::size_t count);
    // Zero bytes up to the given size; nothing when already that long.
    ByteWriter& padTo(std::size_t size);

    std::size_t size() const { return m_data.size(); }
    const Bytes& data() const { return m_data; }

private:
    Bytes m_data;
};

// Overwrites bytes of an existing image (growing it with zeros when needed).
void PutU8(Bytes& data, std::size_t offset, std::uint8_t value);
void PutU16(Bytes& data, std::size_t offset, std::uint16_t value);
void PutU32(Bytes& data, std::size_t offset, std::uint32_t value);
void PutU16Le(Bytes& data, std::size_t offset, std::uint16_t value);

Bytes ToBytes(std::string_view text);
std::string ToString(const Bytes& data);
bool WriteBytes(const std::string& path, const Bytes& data);

// UTF-8 text as UTF-16BE bytes, the way Windows name records hold it.
Bytes Utf16Be(std::string_view utf8);

struct NameRecord {
    std::uint16_t platform = 3;
    std::uint16_t encoding = 1;
    std::uint16_t language = 0x0409;
    std::uint16_t nameID = 0;
    Bytes bytes;
};
// A Windows record (platform 3, encoding 1) with the text as UTF-16BE.
NameRecord WindowsName(std::uint16_t nameID, std::string_view utf8, std::uint16_t language = 0x0409);
// A Macintosh Roman record (platform 1, encoding 0, language 0) with raw bytes.
NameRecord MacName(std::uint16_t nameID, std::string_view bytes);

// A format 0 name table with the records in the order given.
Bytes BuildName(const std::vector<NameRecord>& records);

// Every field of an OS/2 table through usMaxContext. The size of the table
// follows the version: 78 bytes for 0, 86 for 1, 96 for 2 to 4, 100 for 5.
struct Os2Fields {
    std::uint16_t version = 4;
    std::uint16_t xAvgCharWidth = 0;
    std::uint16_t usWeightClass = 400;
    std::uint16_t usWidthClass = 5;
    std::uint16_t fsType = 0;
    std::array<std::uint16_t, 8> subAndSuperscript{}; // ySubscriptXSize .. ySuperscriptYOffset
    std::uint16_t yStrikeoutSize = 0;
    std::uint16_t yStrikeoutPosition = 0;
    std::uint16_t sFamilyClass = 0;
    std::array<std::uint8_t, 10> panose{};
    std::array<std::uint32_t, 4> ulUnicodeRange{};
    std::string achVendID = "GLYV";
    std::uint16_t fsSelection = 0;
    std::uint16_t usFirstCharIndex = 0;
    std::uint16_t usLastCharIndex = 0;
    std::uint16_t sTypoAscender = 0;
    std::uint16_t sTypoDescender = 0;
    std::uint16_t sTypoLineGap = 0;
    std::uint16_t usWinAscent = 0;
    std::uint16_t usWinDescent = 0;
    std::array<std::uint32_t, 2> ulCodePageRange{};
    std::uint16_t sxHeight = 0;
    std::uint16_t sCapHeight = 0;
    std::uint16_t usDefaultChar = 0;
    std::uint16_t usBreakChar = 0;
    std::uint16_t usMaxContext = 0;
};
Bytes BuildOs2(const Os2Fields& fields);

// maxp version 0.5: version and numGlyphs.
Bytes BuildMaxp(std::uint16_t numGlyphs);
// post version 3.0 with the given isFixedPitch.
Bytes BuildPost(bool fixedPitch);

// Assembles an sfnt: the offset table, the table directory and the tables,
// each padded to four bytes.
class SfntBuilder {
public:
    static constexpr std::uint32_t TrueTypeVersion = 0x00010000;
    static constexpr std::uint32_t CffVersion = 0x4F54544F; // 'OTTO'

    SfntBuilder& version(std::uint32_t sfntVersion);
    SfntBuilder& add(std::string_view tag, Bytes data);
    // Directory records sorted by tag instead of in the order added.
    SfntBuilder& sorted(bool sortByTag = true);

    std::size_t tableCount() const { return m_tables.size(); }
    // The size of the offset table and directory.
    std::size_t headerSize() const;
    // The font as it stands alone, or placed at baseOffset of a bigger file
    // (table offsets count from the start of that file).
    Bytes build(std::size_t baseOffset = 0) const;

private:
    struct Table {
        std::string tag;
        Bytes data;
    };
    std::uint32_t m_version = TrueTypeVersion;
    bool m_sorted = false;
    std::vector<Table> m_tables;
};

// A TrueType Collection (version 1.0) holding the fonts in the order given.
Bytes BuildCollection(const std::vector<SfntBuilder>& fonts);

// A Type 1 metrics file: the fixed header with the italic byte (80), the
// weight (83), the face name offset (105) and the driver info offset (139)
// pointing at the two names, each written with a terminating NUL.
struct PfmFields {
    std::uint8_t italic = 0;
    std::uint16_t weight = 400;
    std::string faceName;
    std::string postScriptName;
};
Bytes BuildPfm(const PfmFields& fields);

} // namespace glyvant::test

namespace glyvant::test {

// cmap subtables, each whole with its format header.
struct CmapSegment {
    std::uint16_t start;
    std::uint16_t end;
    std::int16_t delta = 0;
    // Non-empty: the segment's glyphs through idRangeOffset, one per code.
    std::vector<std::uint16_t> glyphs = {};
};
// Format 4; the closing 0xFFFF segment is added.
Bytes CmapFormat4(const std::vector<CmapSegment>& segments);
Bytes CmapFormat0(const std::array<std::uint8_t, 256>& glyphs);
Bytes CmapFormat6(std::uint16_t firstCode, const std::vector<std::uint16_t>& glyphs);
struct CmapGroup {
    std::uint32_t start;
    std::uint32_t end;
    std::uint32_t startGlyph;
};
Bytes CmapFormat12(const std::vector<CmapGroup>& groups);
struct CmapSubtable {
    std::uint16_t platform;
    std::uint16_t encoding;
    Bytes data;
};
// A cmap table with the subtables in the order given.
Bytes BuildCmap(const std::vector<CmapSubtable>& subtables);

} // namespace glyvant::test
