/*
 * Reads the classification facts of a font file and packs them into a pitch-and-family byte.
 * ReadFontClassFacts first tries the file as an sfnt and reads OS/2 and post through its table
 * directory. Failing that, it guesses Type 1 or bitmap from the file name's extension.
 * FamilyNibble and PitchNibble each turn the facts into one nibble, and PitchAndFamilyByte ORs the
 * two together.
 */
#include "fontinfo/PitchAndFamily.h"

#include "fontinfo/FontSource.h"
#include "fontinfo/Os2Table.h"
#include "fontinfo/PostTable.h"
#include "fontinfo/SfntDirectory.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <vector>

namespace glyvant {

namespace {

constexpr std::uint32_t kTagOs2 = SfntTag('O', 'S', '/', '2');
constexpr std::uint32_t kTagPost = SfntTag('p', 'o', 's', 't');

// The cleartext header of a Type 1 font, where /isFixedPitch lives.
constexpr std::size_t kType1HeaderBytes = 16 * 1024;

// The family values fill the high nibble, from 1 (Roman) to 5 (Decorative).
constexpr std::uint8_t kFamilyRoman = 0x10;
constexpr std::uint8_t kFamilySwiss = 0x20;
constexpr std::uint8_t kFamilyModern = 0x30;
constexpr std::uint8_t kFamilyScript = 0x40;
constexpr std::uint8_t kFamilyDecorative = 0x50;
// The pitch and technology flags fill the low nibble and are ORed together.
constexpr std::uint8_t kVariablePitch = 1;
constexpr std::uint8_t kVector = 2;
constexpr std::uint8_t kTrueType = 4;
constexpr std::uint8_t kDevice = 8;

std::vector<std::uint8_t> ReadBytes(FontSource& source, std::uint64_t offset, std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    // The vector shrinks to the count readAt reports, so a short file or a failed read gives fewer
    // bytes or none.
    bytes.resize(source.readAt(offset, bytes));
    return bytes;
}

bool EndsWith(const std::string& path, std::string_view suffix)
{
    if (path.size() < suffix.size())
        return false;
    // Only the path's tail is lowercased, so suffixes must be given in lowercase. "Font.PFB" then
    // matches ".pfb".
    return std::equal(suffix.begin(), suffix.end(), path.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

bool EndsWithAny(const std::string& path, std::initializer_list<std::string_view> suffixes)
{
    return std::any_of(suffixes.begin(), suffixes.end(), [&](std::string_view s) { return EndsWith(path, s); });
}

bool Type1HeaderSaysFixedPitch(FontSource& source)
{
    const std::vector<std::uint8_t> bytes = ReadBytes(source, 0, kType1HeaderBytes);
    // The view may be shorter than 16 KiB for a small file; the search just covers what was read.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::size_t key = text.find("/isFixedPitch");
    if (key == std::string_view::npos)
        return false;
    // Skips whitespace after the key and requires the value to start with "true". "/isFixedPitch
    // false" or a key at the very end of the bytes gives false.
    const std::size_t value = text.find_first_not_of(" \t\r\n", key + std::string_view("/isFixedPitch").size());
    return value != std::string_view::npos && text.substr(value, 4) == "true";
}

std::uint8_t FamilyNibble(const FontClassFacts& facts)
{
    // Monospaced takes precedence over both PANOSE and sFamilyClass.
    if (facts.monospaced)
        return kFamilyModern;
    switch (facts.panose[0]) {
    case 2:
        // PANOSE serif styles 11 to 13 are the three sans styles (Normal, Obtuse, Perpendicular).
        // Any other serif style, including 0 and 1, counts as Roman.
        return facts.panose[1] >= 11 && facts.panose[1] <= 13 ? kFamilySwiss : kFamilyRoman;
    case 3:
        return kFamilyScript;
    case 4:
    case 5:
        return kFamilyDecorative;
    default:
        break;
    }
    // Only reached when the PANOSE family kind is 0, 1, or above 5. The class is the high byte, so
    // 0x0805 gives 8 and Swiss.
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
    // The variable-pitch bit is set unless the font is monospaced.
    const std::uint8_t variable = facts.monospaced ? 0 : kVariablePitch;
    switch (facts.kind) {
    case FontClassFacts::Kind::TrueType:
        // For example, a proportional TrueType font gives 2 | 4 | 1 = 7. With Swiss (0x20) the
        // byte is 0x27.
        return kVector | kTrueType | variable;
    case FontClassFacts::Kind::Type1:
        return kVector | kDevice | variable;
    case FontClassFacts::Kind::Bitmap:
        return variable;
    case FontClassFacts::Kind::Unknown:
        break;
    }
    // An Unknown kind gives a zero low nibble, so the byte holds only the family.
    return 0;
}

} // namespace

void TakeClassFacts(const Os2Table& os2, FontClassFacts& facts)
{
    facts.familyClass = os2.familyClass();
    // Copies all ten PANOSE bytes as os2.panose reports them.
    for (std::size_t i = 0; i < facts.panose.size(); ++i)
        facts.panose[i] = os2.panose(i);
}

void TakeClassFacts(const PostTable& post, FontClassFacts& facts)
{
    facts.monospaced = post.isFixedPitch();
}

FontClassFacts ReadFontClassFacts(const std::string& path)
{
    FontClassFacts facts;
    FileFontSource source(path);
    // A path that cannot be opened, or that is not a regular file, gives the default facts:
    // Unknown kind, and a byte of 0.
    if (!source.isOpen())
        return facts;

    SfntDirectory directory;
    // An sfnt directory whose version is 'typ1' is not treated as TrueType; it falls through to
    // the extension checks.
    if (directory.Read(source) && directory.version() != SfntTag('t', 'y', 'p', '1')) {
        facts.kind = FontClassFacts::Kind::TrueType;
        // Both ReadTable calls get the same buffer. Each table view is used up within its own
        // statement, before the buffer is handed to the next call.
        std::vector<std::uint8_t> buffer;
        if (const SfntTable* os2 = directory.Find(kTagOs2))
            TakeClassFacts(Os2Table(directory.ReadTable(source, *os2, Os2Table::kBytesUsed, buffer)), facts);
        if (const SfntTable* post = directory.Find(kTagPost))
            TakeClassFacts(PostTable(directory.ReadTable(source, *post, PostTable::kBytesUsed, buffer)), facts);
    } else if (EndsWithAny(path, {".pfb", ".pfa", ".t1"})) {
        facts.kind = FontClassFacts::Kind::Type1;
        // For Type 1 fonts, the only fact available is fixed pitch, taken from the clear-text
        // header.
        facts.monospaced = Type1HeaderSaysFixedPitch(source);
    } else if (EndsWithAny(path, {".pcf", ".pcf.gz", ".bdf", ".fon", ".fnt"})) {
        // A bitmap file gives only its kind, with monospaced left false, so its pitch nibble is 1.
        facts.kind = FontClassFacts::Kind::Bitmap;
    }
    return facts;
}

std::uint8_t PitchAndFamilyByte(const FontClassFacts& facts)
{
    // Family and pitch occupy disjoint nibbles, so OR combines them without loss.
    return static_cast<std::uint8_t>(FamilyNibble(facts) | PitchNibble(facts));
}

} // namespace glyvant
