#include "fontinfo/TTrueTypeInfo.h"

#include "fontinfo/BigEndianReader.h"
#include "fontinfo/BitStrings.h"
#include "fontinfo/TextDecoding.h"

#include <algorithm>
#include <array>

namespace glyvant {

namespace {

constexpr std::uint32_t Tag(char a, char b, char c, char d)
{
    return (std::uint32_t(std::uint8_t(a)) << 24) | (std::uint32_t(std::uint8_t(b)) << 16)
        | (std::uint32_t(std::uint8_t(c)) << 8) | std::uint32_t(std::uint8_t(d));
}

constexpr std::uint32_t kTagTtcf = Tag('t', 't', 'c', 'f');
constexpr std::uint32_t kTagName = Tag('n', 'a', 'm', 'e');
constexpr std::uint32_t kTagOs2 = Tag('O', 'S', '/', '2');
constexpr std::uint32_t kTagMaxp = Tag('m', 'a', 'x', 'p');
constexpr std::uint32_t kTagDsig = Tag('D', 'S', 'I', 'G');
constexpr std::uint32_t kTagPost = Tag('p', 'o', 's', 't');

// The first read covers the offset table and the directory of nearly every
// font, so a quick read usually costs three preads in all.
constexpr std::size_t kHeadRead = 4096;
// OS/2 fields through usMaxContext (version 2 and later).
constexpr std::size_t kOs2Size = 96;
// A name table is a few kilobytes; anything past this is read string by
// string from the file instead of being buffered.
constexpr std::size_t kNameBufferLimit = 1 << 20;

bool IsSfntVersion(std::uint32_t version)
{
    return version == 0x00010000 || version == Tag('O', 'T', 'T', 'O') || version == Tag('t', 'r', 'u', 'e')
        || version == Tag('t', 'y', 'p', '1');
}

std::string TagText(std::uint32_t tag)
{
    std::string text(4, ' ');
    for (int i = 0; i < 4; ++i) {
        auto c = static_cast<char>((tag >> (24 - 8 * i)) & 0xFF);
        // Tags are printable ASCII; anything else would not survive as text.
        text[static_cast<std::size_t>(i)] = (c >= 0x20 && c <= 0x7E) ? c : '?';
    }
    return text;
}

// Fills block with up to wanted bytes at offset. The buffers are reused from
// file to file, so a scan neither allocates nor clears them every time.
void ReadBlock(FontSource& source, std::uint64_t offset, std::uint64_t wanted, std::vector<std::uint8_t>& block)
{
    const std::uint64_t size = source.size();
    if (offset >= size || wanted == 0) {
        block.clear();
        return;
    }
    block.resize(static_cast<std::size_t>(std::min(wanted, size - offset)));
    block.resize(source.readAt(offset, block));
}

struct TableLocation {
    bool found = false;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

enum class NameRule { EnglishOrMac, TrademarkLanguage, Any };

struct NameSlot {
    std::string TrueTypeValues::*field;
    NameRule rule;
    bool quick; // also read in quick mode
};

// Name IDs 0 to 14, in order.
constexpr std::array<NameSlot, 15> kNameSlots = {{
    {&TrueTypeValues::Copyright, NameRule::EnglishOrMac, false},
    {&TrueTypeValues::FamilyName, NameRule::EnglishOrMac, true},
    {&TrueTypeValues::SubFamilyName, NameRule::EnglishOrMac, false},
    {&TrueTypeValues::UniqueName, NameRule::EnglishOrMac, false},
    {&TrueTypeValues::FullName, NameRule::EnglishOrMac, true},
    {&TrueTypeValues::Version, NameRule::Any, false},
    {&TrueTypeValues::PostScriptName, NameRule::Any, true},
    {&TrueTypeValues::Trademark, NameRule::TrademarkLanguage, false},
    {&TrueTypeValues::Manufacturer, NameRule::Any, false},
    {&TrueTypeValues::Designer, NameRule::Any, false},
    {&TrueTypeValues::Description, NameRule::Any, false},
    {&TrueTypeValues::VendorURL, NameRule::Any, false},
    {&TrueTypeValues::DesignerURL, NameRule::Any, false},
    {&TrueTypeValues::License, NameRule::Any, false},
    {&TrueTypeValues::LicenseURL, NameRule::Any, false},
}};

bool RuleAccepts(NameRule rule, std::uint16_t platform, std::uint16_t language)
{
    switch (rule) {
    case NameRule::EnglishOrMac:
        return language == 0x0409 || platform == 1;
    case NameRule::TrademarkLanguage:
        return language == 0 || platform == 1;
    case NameRule::Any:
        return true;
    }
    return false;
}

} // namespace

bool TTrueTypeInfo::ReadFontFile(const std::string& path, bool NamesOnly)
{
    FileFontSource source(path);
    if (!source.isOpen()) {
        m_values = TrueTypeValues{};
        m_values.Status = StatusCannotOpen;
        return false;
    }
    return ReadFontData(source, NamesOnly, nullptr);
}

bool TTrueTypeInfo::ReadFontFile(const std::string& path, bool NamesOnly, FontClassFacts& classFacts)
{
    classFacts = FontClassFacts{};
    FileFontSource source(path);
    if (!source.isOpen()) {
        m_values = TrueTypeValues{};
        m_values.Status = StatusCannotOpen;
        return false;
    }
    return ReadFontData(source, NamesOnly, &classFacts);
}

bool TTrueTypeInfo::ReadFontData(FontSource& source, bool NamesOnly)
{
    return ReadFontData(source, NamesOnly, nullptr);
}

bool TTrueTypeInfo::ReadFontData(FontSource& source, bool NamesOnly, FontClassFacts* classFacts)
{
    if (classFacts != nullptr)
        *classFacts = FontClassFacts{};
    m_values = TrueTypeValues{};
    m_values.Status = StatusReading;

    std::vector<std::uint8_t>& head = m_head;
    ReadBlock(source, 0, kHeadRead, head);
    BigEndianReader headReader(head);

    // A collection: read its first face, whose tables are addressed from the
    // start of the file like those of a single font.
    std::uint64_t faceOffset = 0;
    if (headReader.u32At(0) == kTagTtcf) {
        faceOffset = headReader.u32At(8) > 0 ? headReader.u32At(12) : 0;
        if (faceOffset == 0) {
            m_values.Status = StatusNoNameTable;
            return false;
        }
        ReadBlock(source, faceOffset, kHeadRead, head);
        headReader = BigEndianReader(head);
    }

    const std::uint32_t version = headReader.u32At(0);
    if (headReader.u8At(0) == 'O') {
        m_values.IsOpenType = true;
        m_values.HasPostScriptOutlines = true;
    }
    if (!IsSfntVersion(version)) {
        m_values.Status = StatusNoNameTable;
        return false;
    }

    const std::size_t numTables = headReader.u16At(4);
    const std::size_t directoryBytes = 12 + 16 * numTables;
    if (directoryBytes > head.size() && head.size() == kHeadRead) {
        ReadBlock(source, faceOffset, directoryBytes, head);
        headReader = BigEndianReader(head);
    }

    TableLocation name, os2, maxp, post;
    m_values.Tables.reserve(numTables);
    for (std::size_t i = 0; i < numTables; ++i) {
        const std::size_t record = 12 + 16 * i;
        if (!headReader.contains(record, 16))
            break;
        const std::uint32_t tag = headReader.u32At(record);
        m_values.Tables.push_back(TagText(tag));
        TableLocation location{true, headReader.u32At(record + 8), headReader.u32At(record + 12)};
        if (tag == kTagDsig)
            m_values.IsOpenType = true;
        else if (tag == kTagName)
            name = location;
        else if (tag == kTagOs2)
            os2 = location;
        else if (tag == kTagMaxp)
            maxp = location;
        else if (tag == kTagPost)
            post = location;
    }

    if (!name.found) {
        m_values.Status = StatusNoNameTable;
        return false;
    }
    if (classFacts != nullptr) {
        classFacts->kind = FontClassFacts::Kind::TrueType;
        // post.isFixedPitch, a 32-bit value at offset 12 of the table.
        std::array<std::uint8_t, 4> fixedPitch{};
        if (post.found && post.length >= 16 && source.readAt(post.offset + 12, fixedPitch) == fixedPitch.size())
            classFacts->monospaced = BigEndianReader(fixedPitch).u32At(0) != 0;
    }
    if (os2.found)
        readOs2(source, os2.offset, os2.length, NamesOnly, classFacts);
    if (!readNames(source, name.offset, name.length, NamesOnly)) {
        m_values.Status = StatusNoNameTable;
        return false;
    }
    if (maxp.found && !NamesOnly)
        readMaxp(source, maxp.offset, maxp.length);

    m_values.Status = StatusOk;
    return true;
}

void TTrueTypeInfo::readOs2(FontSource& source, std::uint64_t offset, std::uint64_t length, bool namesOnly,
                            FontClassFacts* classFacts)
{
    // Bounded by the table's own length: fields a version 0 or 1 table lacks,
    // or that a truncated table cuts off, read as 0.
    std::array<std::uint8_t, kOs2Size> buffer{};
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(length, kOs2Size));
    const std::size_t got = source.readAt(offset, std::span(buffer.data(), wanted));
    // Version 0 ends before the code-page ranges and version 1 before
    // sxHeight: what a version lacks reads as 0 even when bytes follow.
    const std::uint16_t version = BigEndianReader(std::span<const std::uint8_t>(buffer.data(), got)).u16At(0);
    const std::size_t versionSize = version == 0 ? 78 : version == 1 ? 86 : kOs2Size;
    BigEndianReader os2(std::span<const std::uint8_t>(buffer.data(), std::min(got, versionSize)));
    TrueTypeValues& v = m_values;

    v.UnicodePages = BitString({os2.u32At(54), os2.u32At(50), os2.u32At(46), os2.u32At(42)});
    v.Selection = os2.u16At(62);
    const std::uint32_t codePages1 = os2.u32At(78);
    const std::uint32_t codePages2 = os2.u32At(82);
    v.CodePageString = BitString({codePages2, codePages1});
    v.CodePages = CodePageNames(codePages1, codePages2);
    if (classFacts != nullptr) {
        classFacts->familyClass = os2.u16At(30);
        for (std::size_t i = 0; i < classFacts->panose.size(); ++i)
            classFacts->panose[i] = os2.u8At(32 + i);
    }
    if (namesOnly)
        return;

    v.AvgCharWidth = os2.u16At(2);
    v.WeightClass = os2.u16At(4);
    v.WeightName = WeightClassName(v.WeightClass);
    v.WidthClass = os2.u16At(6);
    v.WidthName = WidthClassName(v.WidthClass);
    v.EmbeddingFlags = os2.u16At(8);
    v.SubscriptXSize = os2.u16At(10);
    v.SubscriptYSize = os2.u16At(12);
    v.SubscriptXOffSet = os2.u16At(14);
    v.SubscriptYOffSet = os2.u16At(16);
    v.SuperscriptXSize = os2.u16At(18);
    v.SuperscriptYSize = os2.u16At(20);
    v.SuperscriptXOffSet = os2.u16At(22);
    v.SuperscriptYOffSet = os2.u16At(24);
    v.StrikeOutSize = os2.u16At(26);
    v.StrikeOutPosition = os2.u16At(28);
    v.FamilyClass = os2.u16At(30);
    for (std::size_t i = 0; i < v.Panose.size(); ++i)
        v.Panose[i] = os2.u8At(32 + i);
    v.VendorID.clear();
    for (std::size_t i = 0; i < 4; ++i)
        AppendUtf8(v.VendorID, os2.u8At(58 + i));
    v.FirstCharIndex = os2.u16At(64);
    v.LastCharIndex = os2.u16At(66);
    v.TypoAScender = os2.u16At(68);
    v.TypoDescender = os2.u16At(70);
    v.TypoLineGap = os2.u16At(72);
    v.WinAscent = os2.u16At(74);
    v.WinDescent = os2.u16At(76);
    v.Height = os2.u16At(86);
    v.Capheight = os2.u16At(88);
    v.DefaultChar = os2.u16At(90);
    v.BreakChar = os2.u16At(92);
    v.MaxContent = os2.u16At(94);
}

bool TTrueTypeInfo::readNames(FontSource& source, std::uint64_t offset, std::uint64_t length, bool namesOnly)
{
    std::vector<std::uint8_t>& table = m_table;
    ReadBlock(source, offset, std::min<std::uint64_t>(length, kNameBufferLimit), table);
    BigEndianReader names(table);
    const std::size_t count = names.u16At(2);
    const std::size_t stringOffset = names.u16At(4);
    if (count == 0 || stringOffset == 0)
        return false;

    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = 6 + 12 * i;
        if (!names.contains(record, 12))
            break;
        const std::uint16_t platform = names.u16At(record);
        const std::uint16_t language = names.u16At(record + 4);
        const std::uint16_t nameId = names.u16At(record + 6);
        if (nameId >= kNameSlots.size())
            continue;
        const NameSlot& slot = kNameSlots[nameId];
        if ((namesOnly && !slot.quick) || !RuleAccepts(slot.rule, platform, language))
            continue;

        std::string& target = m_values.*(slot.field);
        if (platform != 1 && platform != 3) {
            target = "Value Not Retrieved";
            continue;
        }
        const std::size_t stringLength = std::min<std::size_t>(names.u16At(record + 8), MaxNameLength);
        const std::size_t stringStart = stringOffset + names.u16At(record + 10);
        std::span<const std::uint8_t> bytes;
        if (names.contains(stringStart, stringLength)) {
            bytes = names.slice(stringStart, stringLength);
        } else {
            // Past the buffered table (a short declared length): read the
            // string from the file itself, as far as the file goes.
            ReadBlock(source, offset + stringStart, stringLength, m_outside);
            bytes = m_outside;
        }
        target = platform == 1 ? DecodeMacRoman(bytes) : DecodeUtf16BE(bytes);
    }
    return true;
}

void TTrueTypeInfo::readMaxp(FontSource& source, std::uint64_t offset, std::uint64_t length)
{
    std::array<std::uint8_t, 6> buffer{};
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(length, buffer.size()));
    const std::size_t got = source.readAt(offset, std::span(buffer.data(), wanted));
    m_values.NumGlyphs = BigEndianReader(std::span<const std::uint8_t>(buffer.data(), got)).u16At(4);
}

const char* StatusText(std::uint8_t status)
{
    switch (status) {
    case TTrueTypeInfo::StatusOk:
        return "";
    case TTrueTypeInfo::StatusNoNameTable:
        return "not a TrueType or OpenType font (no usable name table)";
    case TTrueTypeInfo::StatusCannotOpen:
        return "the file could not be opened";
    case TTrueTypeInfo::StatusReading:
        return "the read did not finish";
    }
    return "unknown status";
}

} // namespace glyvant
