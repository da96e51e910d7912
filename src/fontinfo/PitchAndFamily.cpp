#include "fontinfo/PitchAndFamily.h"

#include "fontinfo/BigEndianReader.h"
#include "fontinfo/FontSource.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <vector>

namespace glyvant {

namespace {

constexpr std::uint32_t kTagTrueType = 0x00010000;
constexpr std::uint32_t kTagTrue = 0x74727565; // 'true'
constexpr std::uint32_t kTagOtto = 0x4F54544F; // 'OTTO'
constexpr std::uint32_t kTagTtcf = 0x74746366; // 'ttcf'
constexpr std::uint32_t kTagOs2 = 0x4F532F32;  // 'OS/2'
constexpr std::uint32_t kTagPost = 0x706F7374; // 'post'

constexpr std::size_t kSfntHeaderSize = 12;
constexpr std::size_t kTableRecordSize = 16;
constexpr std::size_t kOs2FamilyClassOffset = 30;
constexpr std::size_t kOs2PanoseOffset = 32;
constexpr std::size_t kOs2BytesUsed = kOs2PanoseOffset + 10;
constexpr std::size_t kPostFixedPitchOffset = 12;
constexpr std::size_t kPostBytesUsed = kPostFixedPitchOffset + 4;
// The cleartext header of a Type 1 font, where /isFixedPitch lives.
constexpr std::size_t kType1HeaderBytes = 16 * 1024;

constexpr std::uint8_t kFamilyRoman = 0x10;
constexpr std::uint8_t kFamilySwiss = 0x20;
constexpr std::uint8_t kFamilyModern = 0x30;
constexpr std::uint8_t kFamilyScript = 0x40;
constexpr std::uint8_t kFamilyDecorative = 0x50;
constexpr std::uint8_t kVariablePitch = 1;
constexpr std::uint8_t kVector = 2;
constexpr std::uint8_t kTrueType = 4;
constexpr std::uint8_t kDevice = 8;

std::vector<std::uint8_t> ReadBytes(FontSource& source, std::uint64_t offset, std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    bytes.resize(source.readAt(offset, bytes));
    return bytes;
}

bool EndsWith(const std::string& path, std::string_view suffix)
{
    if (path.size() < suffix.size())
        return false;
    return std::equal(suffix.begin(), suffix.end(), path.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

bool EndsWithAny(const std::string& path, std::initializer_list<std::string_view> suffixes)
{
    return std::any_of(suffixes.begin(), suffixes.end(), [&](std::string_view s) { return EndsWith(path, s); });
}

struct TableLocation {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    bool found = false;
};

// Reads a table's first bytes, never more than the table's own length; the
// fields beyond a short table read as 0.
std::vector<std::uint8_t> ReadTableStart(FontSource& source, const TableLocation& table, std::size_t wanted)
{
    if (!table.found)
        return {};
    return ReadBytes(source, table.offset, std::min<std::size_t>(wanted, table.length));
}

void ReadSfntFacts(FontSource& source, std::uint64_t fontOffset, FontClassFacts& facts)
{
    const std::vector<std::uint8_t> header = ReadBytes(source, fontOffset, kSfntHeaderSize);
    const std::uint16_t numTables = BigEndianReader(header).u16At(4);
    const std::vector<std::uint8_t> directory =
        ReadBytes(source, fontOffset + kSfntHeaderSize, std::size_t(numTables) * kTableRecordSize);
    const BigEndianReader records(directory);

    TableLocation os2;
    TableLocation post;
    for (std::size_t i = 0; i < numTables; ++i) {
        const std::size_t at = i * kTableRecordSize;
        if (!records.contains(at, kTableRecordSize))
            break;
        const std::uint32_t tag = records.u32At(at);
        TableLocation* target = tag == kTagOs2 ? &os2 : tag == kTagPost ? &post : nullptr;
        if (target != nullptr && !target->found)
            *target = {records.u32At(at + 8), records.u32At(at + 12), true};
    }

    const std::vector<std::uint8_t> os2Bytes = ReadTableStart(source, os2, kOs2BytesUsed);
    const BigEndianReader os2Reader(os2Bytes);
    facts.familyClass = os2Reader.u16At(kOs2FamilyClassOffset);
    for (std::size_t i = 0; i < facts.panose.size(); ++i)
        facts.panose[i] = os2Reader.u8At(kOs2PanoseOffset + i);

    const std::vector<std::uint8_t> postBytes = ReadTableStart(source, post, kPostBytesUsed);
    facts.monospaced = BigEndianReader(postBytes).u32At(kPostFixedPitchOffset) != 0;
}

bool Type1HeaderSaysFixedPitch(FontSource& source)
{
    const std::vector<std::uint8_t> bytes = ReadBytes(source, 0, kType1HeaderBytes);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::size_t key = text.find("/isFixedPitch");
    if (key == std::string_view::npos)
        return false;
    const std::size_t value = text.find_first_not_of(" \t\r\n", key + std::string_view("/isFixedPitch").size());
    return value != std::string_view::npos && text.substr(value, 4) == "true";
}

std::uint8_t FamilyNibble(const FontClassFacts& facts)
{
    if (facts.monospaced)
        return kFamilyModern;
    switch (facts.panose[0]) {
    case 2:
        return facts.panose[1] >= 11 && facts.panose[1] <= 13 ? kFamilySwiss : kFamilyRoman;
    case 3:
        return kFamilyScript;
    case 4:
    case 5:
        return kFamilyDecorative;
    default:
        break;
    }
    const int familyClass = facts.familyClass >> 8;
    if (familyClass >= 1 && familyClass <= 7)
        return kFamilyRoman;
    switch (familyClass) {
    case 8:
        return kFamilySwiss;
    case 10:
        return kFamilyScript;
    case 9:
    case 12:
        return kFamilyDecorative;
    default:
        return 0;
    }
}

std::uint8_t PitchNibble(const FontClassFacts& facts)
{
    const std::uint8_t variable = facts.monospaced ? 0 : kVariablePitch;
    switch (facts.kind) {
    case FontClassFacts::Kind::TrueType:
        return kVector | kTrueType | variable;
    case FontClassFacts::Kind::Type1:
        return kVector | kDevice | variable;
    case FontClassFacts::Kind::Bitmap:
        return variable;
    case FontClassFacts::Kind::Unknown:
        break;
    }
    return 0;
}

} // namespace

FontClassFacts ReadFontClassFacts(const std::string& path)
{
    FontClassFacts facts;
    FileFontSource source(path);
    if (!source.isOpen())
        return facts;

    const std::vector<std::uint8_t> start = ReadBytes(source, 0, kSfntHeaderSize + 4);
    const BigEndianReader reader(start);
    const std::uint32_t version = reader.u32At(0);
    if (version == kTagTrueType || version == kTagTrue || version == kTagOtto) {
        facts.kind = FontClassFacts::Kind::TrueType;
        ReadSfntFacts(source, 0, facts);
    } else if (version == kTagTtcf) {
        facts.kind = FontClassFacts::Kind::TrueType;
        ReadSfntFacts(source, reader.u32At(kSfntHeaderSize), facts);
    } else if (EndsWithAny(path, {".pfb", ".pfa", ".t1"})) {
        facts.kind = FontClassFacts::Kind::Type1;
        facts.monospaced = Type1HeaderSaysFixedPitch(source);
    } else if (EndsWithAny(path, {".pcf", ".pcf.gz", ".bdf", ".fon", ".fnt"})) {
        facts.kind = FontClassFacts::Kind::Bitmap;
    }
    return facts;
}

std::uint8_t PitchAndFamilyByte(const FontClassFacts& facts)
{
    return static_cast<std::uint8_t>(FamilyNibble(facts) | PitchNibble(facts));
}

} // namespace glyvant
