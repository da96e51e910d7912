/*
 * Produces a copy of a font's bytes with its family name replaced, or an empty vector when the
 * input is not understood. For an sfnt font (or the first font of a collection), the output is a
 * single font. Its new name table drops the records that name the font and adds family, full and
 * PostScript names. The other tables are copied as they are, sorted by tag and padded to 4 bytes,
 * with fresh checksums. For Type 1 fonts in .pfb or .pfa form, only the clear text is edited, at
 * /FamilyName or /FontName, and the rest is copied unchanged.
 */
#include "fontinfo/RenamedFontData.h"

#include "fontinfo/BigEndianReader.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace glyvant {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Packs the four characters big-endian, first character in the top byte, matching how u32At reads
// a tag from the file.
constexpr std::uint32_t TagOf(const char (&tag)[5])
{
    return (std::uint32_t(std::uint8_t(tag[0])) << 24) | (std::uint32_t(std::uint8_t(tag[1])) << 16)
        | (std::uint32_t(std::uint8_t(tag[2])) << 8) | std::uint32_t(std::uint8_t(tag[3]));
}

constexpr std::uint32_t kTrueTypeVersion = 0x00010000;
constexpr std::uint32_t kOtto = TagOf("OTTO");
constexpr std::uint32_t kAppleTrue = TagOf("true");
constexpr std::uint32_t kCollection = TagOf("ttcf");
constexpr std::uint32_t kName = TagOf("name");
constexpr std::size_t kTableRecordSize = 16;
constexpr std::size_t kNameRecordSize = 12;
// Directories declaring more tables than this are rejected before any record is read.
constexpr std::size_t kMaxTables = 4096;

// The added records use platform 3, encoding 1 and language 0x0409, with name ids 1, 4 and 6.
constexpr std::uint16_t kWindows = 3;
constexpr std::uint16_t kUnicodeBmp = 1;
constexpr std::uint16_t kEnglishUs = 0x0409;
constexpr std::uint16_t kFamilyId = 1;
constexpr std::uint16_t kFullNameId = 4;
constexpr std::uint16_t kPostScriptId = 6;

// Name ids that give the font a family or a name of its own; these go.
// Style names stay, so the font keeps its style under the new family.
bool NamesTheFont(std::uint16_t nameId)
{
    switch (nameId) {
    case 1:  // family
    case 3:  // unique identifier
    case 4:  // full name
    case 6:  // PostScript name
    case 16: // typographic family
    case 18: // compatible full name
    case 21: // WWS family
    case 25: // variations PostScript name prefix
        return true;
    default:
        return false;
    }
}

// Big-endian: the high byte goes first.
void Put16(Bytes& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void Put32(Bytes& out, std::uint32_t value)
{
    Put16(out, static_cast<std::uint16_t>(value >> 16));
    Put16(out, static_cast<std::uint16_t>(value));
}

// Little-endian: the low byte goes first, as .pfb segment lengths are stored.
void Put32Le(Bytes& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Reads four bytes from offset as little-endian, so bytes 10 00 00 00 give 16.
std::uint32_t U32LeAt(const BigEndianReader& reader, std::size_t offset)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | reader.u8At(offset + static_cast<std::size_t>(i));
    return value;
}

// Each char becomes one 16-bit unit with a zero high byte. The cast to uint8 first keeps bytes of
// 0x80 and above within 0x80 to 0xFF.
Bytes Utf16Be(std::string_view ascii)
{
    Bytes text;
    for (const char c : ascii)
        Put16(text, static_cast<std::uint8_t>(c));
    return text;
}

// Keeps printable ASCII other than space and the listed delimiters, so "My Font (Pro)" becomes
// "MyFontPro".
std::string PostScriptName(std::string_view family)
{
    std::string name;
    for (const char c : family)
        if (c > ' ' && c < 0x7f && std::string_view("[](){}<>/%").find(c) == std::string_view::npos)
            name += c;
    return name;
}

// The record holds its own string bytes. Offsets and lengths are worked out again when the table
// is written.
struct NameRecord {
    std::uint16_t platform = 0;
    std::uint16_t encoding = 0;
    std::uint16_t language = 0;
    std::uint16_t nameId = 0;
    Bytes text;
};

Bytes BuildNameTable(std::span<const std::uint8_t> old, std::string_view family)
{
    std::vector<NameRecord> records;
    const BigEndianReader reader(old);
    // The header gives the record count at offset 2 and the string storage offset at 4. The
    // records start at byte 6.
    const std::size_t count = reader.u16At(2);
    const std::size_t storage = reader.u16At(4);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 6 + i * kNameRecordSize;
        // The loop stops at the first record that the old table's bytes cut off, so later records
        // are lost with it.
        if (!reader.contains(at, kNameRecordSize))
            break;
        NameRecord record{reader.u16At(at), reader.u16At(at + 2), reader.u16At(at + 4), reader.u16At(at + 6), {}};
        const std::size_t length = reader.u16At(at + 8);
        // A string's position in the table is the storage offset plus the record's own offset.
        const std::size_t offset = storage + reader.u16At(at + 10);
        // Language-tag records point into a part of the table we drop.
        if (NamesTheFont(record.nameId) || record.language >= 0x8000 || !reader.contains(offset, length))
            continue;
        const auto text = reader.slice(offset, length);
        record.text.assign(text.begin(), text.end());
        // The lengths of the kept strings are summed to check the 16-bit offset limit below.
        kept += length;
        records.push_back(std::move(record));
    }
    const Bytes familyText = Utf16Be(family);
    const Bytes postScriptText = Utf16Be(PostScriptName(family));
    // String offsets are 16 bits: a table too full for ours keeps only ours.
    if (kept + 2 * familyText.size() + postScriptText.size() > 0xFFFF)
        records.clear();
    // The family string serves as both family and full name. For example, "Sans X" gives 12 bytes
    // each, and the PostScript name "SansX" gives 10.
    records.push_back({kWindows, kUnicodeBmp, kEnglishUs, kFamilyId, familyText});
    records.push_back({kWindows, kUnicodeBmp, kEnglishUs, kFullNameId, familyText});
    records.push_back({kWindows, kUnicodeBmp, kEnglishUs, kPostScriptId, postScriptText});
    // Name records must be ordered by platform, encoding, language and name id. The stable sort
    // keeps records with equal keys in their input order.
    std::stable_sort(records.begin(), records.end(), [](const NameRecord& a, const NameRecord& b) {
        return std::tie(a.platform, a.encoding, a.language, a.nameId)
            < std::tie(b.platform, b.encoding, b.language, b.nameId);
    });

    Bytes table;
    // Format 0, then the record count. Storage starts right after the 6-byte header and the
    // 12-byte records, so 3 records give 42.
    Put16(table, 0);
    Put16(table, static_cast<std::uint16_t>(records.size()));
    Put16(table, static_cast<std::uint16_t>(6 + records.size() * kNameRecordSize));
    Bytes strings;
    for (const NameRecord& record : records) {
        for (const std::uint16_t field : {record.platform, record.encoding, record.language, record.nameId})
            Put16(table, field);
        Put16(table, static_cast<std::uint16_t>(record.text.size()));
        // Each string's offset is the storage length so far, so strings follow one another with no
        // padding or sharing.
        Put16(table, static_cast<std::uint16_t>(strings.size()));
        strings.insert(strings.end(), record.text.begin(), record.text.end());
    }
    table.insert(table.end(), strings.begin(), strings.end());
    return table;
}

// Sums the table as big-endian 32-bit words, with unsigned wraparound modulo 2^32.
std::uint32_t Checksum(std::span<const std::uint8_t> table)
{
    const BigEndianReader reader(table);
    std::uint32_t sum = 0;
    for (std::size_t at = 0; at < table.size(); at += 4)
        sum += reader.u32At(at); // the missing bytes of the last word read as 0
    return sum;
}

// The font whose table directory starts at base, as a single font with a
// new name table.
Bytes RenameSfnt(const BigEndianReader& reader, std::size_t base, std::string_view family)
{
    // The directory must start with one of the three sfnt versions, or the result is empty.
    const std::uint32_t version = reader.u32At(base);
    if (version != kTrueTypeVersion && version != kOtto && version != kAppleTrue)
        return {};
    const std::size_t count = reader.u16At(base + 4);
    // A 12-byte header is followed by count records of 16 bytes each. The whole directory must lie
    // inside the data.
    if (count == 0 || count > kMaxTables || !reader.contains(base + 12, count * kTableRecordSize))
        return {};

    struct Table {
        std::uint32_t tag;
        std::span<const std::uint8_t> data;
    };
    std::vector<Table> tables;
    std::span<const std::uint8_t> oldName;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = base + 12 + i * kTableRecordSize;
        const std::uint32_t tag = reader.u32At(at);
        // The stored checksum at +4 is not read, because Checksum recomputes it for the output.
        const std::size_t offset = reader.u32At(at + 8);
        const std::size_t length = reader.u32At(at + 12);
        // A table outside the data is left for the font engine to miss.
        if (!reader.contains(offset, length))
            continue;
        // When tags repeat, the last name table wins, while for other tags the first copy is kept.
        if (tag == kName)
            oldName = reader.slice(offset, length);
        else if (std::none_of(tables.begin(), tables.end(), [tag](const Table& t) { return t.tag == tag; }))
            tables.push_back({tag, reader.slice(offset, length)});
    }
    // When the font had no usable name table, oldName stays an empty span and only the three new
    // records are written.
    const Bytes name = BuildNameTable(oldName, family);
    tables.push_back({kName, name});
    // The directory must be sorted by tag for binary search.
    std::sort(tables.begin(), tables.end(), [](const Table& a, const Table& b) { return a.tag < b.tag; });

    // entrySelector ends as floor(log2(n)). For 10 tables, it stops at 3 because 2 << 3 = 16 > 10.
    // searchRange is then 8 * 16 = 128, and rangeShift is 160 - 128 = 32.
    std::uint16_t entrySelector = 0;
    while ((2u << entrySelector) <= tables.size())
        ++entrySelector;
    const std::uint16_t searchRange = static_cast<std::uint16_t>((1u << entrySelector) * kTableRecordSize);
    Bytes out;
    Put32(out, version);
    Put16(out, static_cast<std::uint16_t>(tables.size()));
    Put16(out, searchRange);
    Put16(out, entrySelector);
    Put16(out, static_cast<std::uint16_t>(tables.size() * kTableRecordSize - searchRange));
    // The first table starts after the header and the directory. Each offset then advances by its
    // table's length rounded up to 4, so 13 becomes 16.
    std::size_t offset = 12 + tables.size() * kTableRecordSize;
    for (const Table& table : tables) {
        Put32(out, table.tag);
        Put32(out, Checksum(table.data));
        Put32(out, static_cast<std::uint32_t>(offset));
        Put32(out, static_cast<std::uint32_t>(table.data.size()));
        offset += (table.data.size() + 3) & ~std::size_t(3);
    }
    for (const Table& table : tables) {
        out.insert(out.end(), table.data.begin(), table.data.end());
        // Zero padding after each table keeps the data in step with the offsets written above.
        out.resize((out.size() + 3) & ~std::size_t(3), 0);
    }
    return out;
}

// The PostScript delimiters, plus whitespace and NUL, end a name token.
bool IsPostScriptDelimiter(char c)
{
    return std::string_view(" \t\r\n\f()<>[]{}/%").find(c) != std::string_view::npos || c == '\0';
}

// The position just past the key (a "/Name" token) in text, or npos.
std::size_t FindKey(std::string_view text, std::string_view key)
{
    // A match counts only when the next character ends the token, so "/FamilyNameX" is skipped.
    // The character before the match is not checked.
    for (std::size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
        const std::size_t end = at + key.size();
        if (end == text.size() || IsPostScriptDelimiter(text[end]))
            return end;
    }
    return std::string_view::npos;
}

std::size_t SkipSpace(std::string_view text, std::size_t at)
{
    while (at < text.size() && std::string_view(" \t\r\n\f").find(text[at]) != std::string_view::npos)
        ++at;
    return at;
}

// The clear-text part of a Type 1 font with its family replaced: the string
// after /FamilyName, else the name after /FontName (which the font engine
// takes for the family when no /FamilyName is given). Empty when neither.
std::string RenameType1Text(std::string_view text, std::string_view family)
{
    if (std::size_t at = FindKey(text, "/FamilyName"); at != std::string_view::npos) {
        const std::size_t open = SkipSpace(text, at);
        // Only the string form is handled. Any other value after /FamilyName falls through to the
        // /FontName edit.
        if (open < text.size() && text[open] == '(') {
            // A PostScript string: balanced parentheses, backslash escapes.
            int depth = 0;
            // The scan starts on the opening parenthesis, so depth is 1 at once. A backslash skips
            // the character after it, and the scan stops at the matching ")". "(Old (X))" is
            // replaced whole.
            std::size_t end = open;
            for (; end < text.size(); ++end) {
                if (text[end] == '\\')
                    ++end;
                else if (text[end] == '(')
                    ++depth;
                else if (text[end] == ')' && --depth == 0)
                    break;
            }
            // An unterminated string runs to the end of the text and falls through to /FontName.
            if (end < text.size())
                return std::string(text.substr(0, open)) + "(" + std::string(family) + ")"
                    + std::string(text.substr(end + 1));
        }
    }
    if (std::size_t at = FindKey(text, "/FontName"); at != std::string_view::npos) {
        const std::size_t slash = SkipSpace(text, at);
        if (slash < text.size() && text[slash] == '/') {
            // The name token runs to the next delimiter. "/FontName /Old-Bold def" with family "My
            // Font" becomes "/FontName /MyFont def".
            std::size_t end = slash + 1;
            while (end < text.size() && !IsPostScriptDelimiter(text[end]))
                ++end;
            return std::string(text.substr(0, slash)) + "/" + PostScriptName(family) + std::string(text.substr(end));
        }
    }
    // An empty result tells both callers to give up and return an empty vector.
    return {};
}

std::string_view AsText(std::span<const std::uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Binary Type 1 (".pfb"): segments of a marker byte 0x80, a type (1 text,
// 2 binary, 3 end) and a little-endian length; the first holds the clear
// text.
Bytes RenamePfb(const BigEndianReader& reader, std::string_view family)
{
    struct Segment {
        std::uint8_t type;
        std::span<const std::uint8_t> data;
    };
    std::vector<Segment> segments;
    std::size_t at = 0;
    // Each segment has a 6-byte header: marker 0x80, a type, and a 4-byte little-endian length.
    // Reading stops at a different marker, at type 3, or when fewer than 2 bytes remain.
    while (reader.contains(at, 2) && reader.u8At(at) == 0x80 && reader.u8At(at + 1) != 3) {
        const std::size_t length = U32LeAt(reader, at + 2);
        // A segment that claims more bytes than remain makes the whole result empty.
        if (!reader.contains(at + 6, length))
            return {};
        segments.push_back({reader.u8At(at + 1), reader.slice(at + 6, length)});
        at += 6 + length;
    }
    // The first segment must be clear text (type 1), because that is where the names are edited.
    if (segments.empty() || segments.front().type != 1)
        return {};
    const std::string clearText = RenameType1Text(AsText(segments.front().data), family);
    if (clearText.empty())
        return {};
    Bytes out;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // The first segment is swapped for the edited clear text, whose length may differ. Each
        // segment's length is written from the data actually emitted.
        const auto data = i == 0 ? std::span(reinterpret_cast<const std::uint8_t*>(clearText.data()), clearText.size())
                                 : segments[i].data;
        out.push_back(0x80);
        out.push_back(segments[i].type);
        Put32Le(out, static_cast<std::uint32_t>(data.size()));
        out.insert(out.end(), data.begin(), data.end());
    }
    // The end marker 0x80 0x03 is always written, even when the input ended without one.
    out.push_back(0x80);
    out.push_back(3);
    return out;
}

// Text Type 1 (".pfa", ".t1"): the clear text runs up to "eexec".
Bytes RenamePfa(std::span<const std::uint8_t> data, std::string_view family)
{
    const std::string_view text = AsText(data);
    const std::size_t eexec = text.find("eexec");
    // Without "eexec", the whole file is treated as clear text.
    const std::size_t split = eexec == std::string_view::npos ? text.size() : eexec;
    const std::string clearText = RenameType1Text(text.substr(0, split), family);
    if (clearText.empty())
        return {};
    Bytes out(clearText.begin(), clearText.end());
    // Everything from "eexec" on is copied byte for byte.
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(split), data.end());
    return out;
}

} // namespace

std::vector<std::uint8_t> WithFamilyName(std::span<const std::uint8_t> data, std::string_view family)
{
    const BigEndianReader reader(data);
    const std::uint32_t tag = reader.u32At(0);
    // The font count at offset 8 must be nonzero. Only the offset at 12, for the first font, is
    // used, so the result is a single font.
    if (tag == kCollection)
        return reader.u32At(8) == 0 ? Bytes() : RenameSfnt(reader, reader.u32At(12), family);
    if (tag == kTrueTypeVersion || tag == kOtto || tag == kAppleTrue)
        return RenameSfnt(reader, 0, family);
    // A leading 0x80 marks a binary .pfb.
    if (reader.u8At(0) == 0x80)
        return RenamePfb(reader, family);
    // A leading "%!" marks a text Type 1 font.
    if (AsText(data).substr(0, 2) == "%!")
        return RenamePfa(data, family);
    // Any other start gives an empty result.
    return {};
}

} // namespace glyvant
