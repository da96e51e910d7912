/*
 * Fills a TrueTypeValues from one sfnt font. ReadFontData resets the values, reads the directory
 * and lists every table tag. It then reads post (only when class facts are asked for), OS/2, name
 * and maxp, in that order. Each read refills the shared buffer m_table, so each table is used
 * before the next is read. Status is set on every return: StatusOk only when a directory and a
 * usable name table were found, StatusNoNameTable otherwise. Quick mode narrows the names through
 * each slot's quick flag and cuts readOs2 short.
 */
#include "fontinfo/TTrueTypeInfo.h"

#include "fontinfo/BitStrings.h"
#include "fontinfo/MaxpTable.h"
#include "fontinfo/NameTable.h"
#include "fontinfo/PostTable.h"
#include "fontinfo/TextDecoding.h"

#include <algorithm>
#include <array>

namespace glyvant {

namespace {

constexpr std::uint32_t kTagName = SfntTag('n', 'a', 'm', 'e');
constexpr std::uint32_t kTagOs2 = SfntTag('O', 'S', '/', '2');
constexpr std::uint32_t kTagMaxp = SfntTag('m', 'a', 'x', 'p');
constexpr std::uint32_t kTagDsig = SfntTag('D', 'S', 'I', 'G');
constexpr std::uint32_t kTagPost = SfntTag('p', 'o', 's', 't');

// A name table is a few kilobytes; anything past this is read string by
// string from the file instead of being buffered.
constexpr std::size_t kNameBufferLimit = 1 << 20;

enum class NameRule { EnglishOrMac, TrademarkLanguage, Any };

// One entry per name ID. field points at the TrueTypeValues member to fill, so readNames can write
// any ID through a single index.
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

// A Windows record in language 0x0409 passes EnglishOrMac, while one in 0x0407 does not. Any Mac
// (platform 1) record passes both restricted rules.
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
    // Reached only for a value outside the enum; such a value accepts nothing.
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
    // The facts are cleared before the open, so a failed open leaves them empty.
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

    const bool isSfnt = m_directory.Read(source);
    // This check comes before the result of Read is tested, so any version whose first byte is "O"
    // sets both flags even when Read rejects the data.
    if (m_directory.hasCffVersion()) {
        m_values.IsOpenType = true;
        m_values.HasPostScriptOutlines = true;
    }
    if (!isSfnt) {
        m_values.Status = StatusNoNameTable;
        return false;
    }

    m_values.Tables.reserve(m_directory.tables().size());
    for (const SfntTable& table : m_directory.tables()) {
        m_values.Tables.push_back(SfntTagText(table.tag));
        // A DSIG table marks the font as OpenType even when its outlines are TrueType.
        if (table.tag == kTagDsig)
            m_values.IsOpenType = true;
    }

    const SfntTable* name = m_directory.Find(kTagName);
    if (name == nullptr) {
        m_values.Status = StatusNoNameTable;
        return false;
    }
    // The post table is read only for class facts; the plain read never touches it.
    if (classFacts != nullptr) {
        classFacts->kind = FontClassFacts::Kind::TrueType;
        if (const SfntTable* post = m_directory.Find(kTagPost))
            TakeClassFacts(PostTable(m_directory.ReadTable(source, *post, PostTable::kBytesUsed, m_table)), *classFacts);
    }
    // OS/2 is read before the names, so when the name table then proves unusable, the OS/2 values
    // stay filled although Status reports StatusNoNameTable.
    if (const SfntTable* os2 = m_directory.Find(kTagOs2))
        readOs2(Os2Table(m_directory.ReadTable(source, *os2, Os2Table::kBytesUsed, m_table)), NamesOnly, classFacts);
    if (!readNames(source, *name, NamesOnly)) {
        m_values.Status = StatusNoNameTable;
        return false;
    }
    // In quick mode maxp is skipped and NumGlyphs stays 0.
    if (const SfntTable* maxp = m_directory.Find(kTagMaxp); maxp != nullptr && !NamesOnly)
        m_values.NumGlyphs = MaxpTable(m_directory.ReadTable(source, *maxp, MaxpTable::kBytesUsed, m_table)).numGlyphs();

    m_values.Status = StatusOk;
    return true;
}

void TTrueTypeInfo::readOs2(const Os2Table& os2, bool namesOnly, FontClassFacts* classFacts)
{
    TrueTypeValues& v = m_values;
    // The highest range goes first so that the string starts with bit 127. The code page string
    // below is built the same way and starts with bit 63.
    v.UnicodePages = BitString({os2.unicodeRange(4), os2.unicodeRange(3), os2.unicodeRange(2), os2.unicodeRange(1)});
    v.Selection = os2.selection();
    const std::uint32_t codePages1 = os2.codePageRange(1);
    const std::uint32_t codePages2 = os2.codePageRange(2);
    v.CodePageString = BitString({codePages2, codePages1});
    v.CodePages = CodePageNames(codePages1, codePages2);
    if (classFacts != nullptr)
        TakeClassFacts(os2, *classFacts);
    // The font records keep these too, so a scan reads them.
    v.WeightClass = os2.weightClass();
    v.WidthClass = os2.widthClass();
    v.EmbeddingFlags = os2.embeddingFlags();
    // Quick mode stops here. Every field below keeps the zero or empty value set by the reset in
    // ReadFontData.
    if (namesOnly)
        return;

    v.AvgCharWidth = os2.avgCharWidth();
    v.WeightName = WeightClassName(v.WeightClass);
    v.WidthName = WidthClassName(v.WidthClass);
    v.SubscriptXSize = os2.subscriptXSize();
    v.SubscriptYSize = os2.subscriptYSize();
    v.SubscriptXOffSet = os2.subscriptXOffset();
    v.SubscriptYOffSet = os2.subscriptYOffset();
    v.SuperscriptXSize = os2.superscriptXSize();
    v.SuperscriptYSize = os2.superscriptYSize();
    v.SuperscriptXOffSet = os2.superscriptXOffset();
    v.SuperscriptYOffSet = os2.superscriptYOffset();
    v.StrikeOutSize = os2.strikeoutSize();
    v.StrikeOutPosition = os2.strikeoutPosition();
    v.FamilyClass = os2.familyClass();
    for (std::size_t i = 0; i < v.Panose.size(); ++i)
        v.Panose[i] = os2.panose(i);
    v.VendorID.clear();
    for (std::size_t i = 0; i < 4; ++i)
        AppendUtf8(v.VendorID, os2.vendorIdByte(i));
    v.FirstCharIndex = os2.firstCharIndex();
    v.LastCharIndex = os2.lastCharIndex();
    v.TypoAScender = os2.typoAscender();
    v.TypoDescender = os2.typoDescender();
    v.TypoLineGap = os2.typoLineGap();
    v.WinAscent = os2.winAscent();
    v.WinDescent = os2.winDescent();
    v.Height = os2.xHeight();
    v.Capheight = os2.capHeight();
    v.DefaultChar = os2.defaultChar();
    v.BreakChar = os2.breakChar();
    v.MaxContent = os2.maxContext();
}

bool TTrueTypeInfo::readNames(FontSource& source, const SfntTable& table, bool namesOnly)
{
    // At most kNameBufferLimit bytes of the table are buffered. Strings lying past them are read
    // from the file below.
    const NameTable names(m_directory.ReadTable(source, table, kNameBufferLimit, m_table));
    const std::size_t count = names.count();
    // A table with no records, or with storage at offset 0, counts as having no usable names.
    if (count == 0 || names.storageOffset() == 0)
        return false;

    // The loop stops at the first record not wholly inside the buffered bytes, even when the count
    // announces more.
    for (std::size_t i = 0; i < count && names.hasRecord(i); ++i) {
        const NameTableRecord record = names.record(i);
        // Name IDs 15 and above have no slot and are skipped.
        if (record.nameId >= kNameSlots.size())
            continue;
        const NameSlot& slot = kNameSlots[record.nameId];
        if ((namesOnly && !slot.quick) || !RuleAccepts(slot.rule, record.platformId, record.languageId))
            continue;

        // Each accepted record overwrites the field, so the last accepted record with an ID
        // decides its value.
        std::string& target = m_values.*(slot.field);
        // A record on another platform that passes its rule, for example a platform 0 record for
        // an Any slot, stores this placeholder. A later Mac or Windows record with the same ID
        // replaces it.
        if (record.platformId != 1 && record.platformId != 3) {
            target = "Value Not Retrieved";
            continue;
        }
        // Long records are cut to MaxNameLength bytes, so a 10000-byte record is decoded from its
        // first 6000 bytes.
        const std::size_t length = std::min<std::size_t>(record.length, MaxNameLength);
        const std::size_t start = names.StringStart(record);
        // Past the buffered table (a short declared length): the string is
        // read from the file itself, as far as the file goes.
        const std::span<const std::uint8_t> bytes = names.holdsString(start, length)
            ? names.bytes(start, length)
            : ReadSourceBlock(source, table.offset + start, length, m_outside);
        // Mac records are decoded as Mac Roman and Windows records as UTF-16 big-endian.
        target = record.platformId == 1 ? DecodeMacRoman(bytes) : DecodeUtf16BE(bytes);
    }
    return true;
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
    // Codes outside the four constants fall through to this text.
    return "unknown status";
}

} // namespace glyvant
