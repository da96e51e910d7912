/*
 * A read-only view of the OS/2 table, with each field at a fixed big-endian offset. The
 * constructor decides how much of the given bytes the view keeps, according to the table's
 * version. Every accessor returns the raw unsigned value, so signed metrics such as typoDescender
 * come back as uint16 and must be reinterpreted by the caller. Grouped fields are read at a base
 * offset plus a step of 2.
 */
#pragma once

#include "fontinfo/BigEndianReader.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace glyvant {

// The OS/2 table's fields, by name. Fields that the table's version lacks
// (version 0 ends before the code-page ranges, version 1 before sxHeight) or
// that a short table cuts off read as 0, even when bytes follow.
class Os2Table {
public:
    // The bytes of the table that hold every field below (versions 2 to 5).
    static constexpr std::size_t kBytesUsed = 96;

    Os2Table() = default;
    explicit Os2Table(std::span<const std::uint8_t> bytes);

    std::uint16_t version() const { return m_data.u16At(kVersion); }
    std::uint16_t avgCharWidth() const { return m_data.u16At(kAvgCharWidth); }
    std::uint16_t weightClass() const { return m_data.u16At(kWeightClass); }
    std::uint16_t widthClass() const { return m_data.u16At(kWidthClass); }
    std::uint16_t embeddingFlags() const { return m_data.u16At(kFsType); } // fsType
    std::uint16_t subscriptXSize() const { return m_data.u16At(kSubscriptXSize); }
    // The subscript group is four 16-bit fields from offset 10: x size, y size, x offset, y
    // offset.
    std::uint16_t subscriptYSize() const { return m_data.u16At(kSubscriptXSize + 2); }
    std::uint16_t subscriptXOffset() const { return m_data.u16At(kSubscriptXSize + 4); }
    std::uint16_t subscriptYOffset() const { return m_data.u16At(kSubscriptXSize + 6); }
    // The superscript group uses the same layout from offset 18.
    std::uint16_t superscriptXSize() const { return m_data.u16At(kSuperscriptXSize); }
    std::uint16_t superscriptYSize() const { return m_data.u16At(kSuperscriptXSize + 2); }
    std::uint16_t superscriptXOffset() const { return m_data.u16At(kSuperscriptXSize + 4); }
    std::uint16_t superscriptYOffset() const { return m_data.u16At(kSuperscriptXSize + 6); }
    // The strikeout size is at offset 26 and the position at 28.
    std::uint16_t strikeoutSize() const { return m_data.u16At(kStrikeoutSize); }
    std::uint16_t strikeoutPosition() const { return m_data.u16At(kStrikeoutSize + 2); }
    std::uint16_t familyClass() const { return m_data.u16At(kFamilyClass); }
    // PANOSE byte 0 (family kind) to 9 (x-height).
    std::uint8_t panose(std::size_t index) const { return index < 10 ? m_data.u8At(kPanose + index) : 0; }
    // ulUnicodeRange1 to 4 (index 1..4).
    std::uint32_t unicodeRange(std::size_t index) const;
    // achVendID byte 0 to 3, in file order.
    std::uint8_t vendorIdByte(std::size_t index) const { return index < 4 ? m_data.u8At(kVendorId + index) : 0; }
    std::uint16_t selection() const { return m_data.u16At(kFsSelection); }
    // The first and last character indexes are at offsets 64 and 66.
    std::uint16_t firstCharIndex() const { return m_data.u16At(kFirstCharIndex); }
    std::uint16_t lastCharIndex() const { return m_data.u16At(kFirstCharIndex + 2); }
    // The typographic ascender, descender and line gap are at offsets 68, 70 and 72.
    std::uint16_t typoAscender() const { return m_data.u16At(kTypoAscender); }
    std::uint16_t typoDescender() const { return m_data.u16At(kTypoAscender + 2); }
    std::uint16_t typoLineGap() const { return m_data.u16At(kTypoAscender + 4); }
    // The win ascent and descent are at offsets 74 and 76. They are the last fields of version 0,
    // which ends at 78.
    std::uint16_t winAscent() const { return m_data.u16At(kWinAscent); }
    std::uint16_t winDescent() const { return m_data.u16At(kWinAscent + 2); }
    // ulCodePageRange1 and 2 (index 1..2).
    std::uint32_t codePageRange(std::size_t index) const;
    // Five 16-bit fields run from offset 86 to 95, so 86 + 10 = 96 = kBytesUsed. They lie outside
    // the view for versions 0 and 1.
    std::uint16_t xHeight() const { return m_data.u16At(kXHeight); }
    std::uint16_t capHeight() const { return m_data.u16At(kXHeight + 2); }
    std::uint16_t defaultChar() const { return m_data.u16At(kXHeight + 4); }
    std::uint16_t breakChar() const { return m_data.u16At(kXHeight + 6); }
    std::uint16_t maxContext() const { return m_data.u16At(kXHeight + 8); }

private:
    static constexpr std::size_t kVersion = 0;
    static constexpr std::size_t kAvgCharWidth = 2;
    static constexpr std::size_t kWeightClass = 4;
    static constexpr std::size_t kWidthClass = 6;
    static constexpr std::size_t kFsType = 8;
    static constexpr std::size_t kSubscriptXSize = 10;
    static constexpr std::size_t kSuperscriptXSize = 18;
    static constexpr std::size_t kStrikeoutSize = 26;
    static constexpr std::size_t kFamilyClass = 30;
    static constexpr std::size_t kPanose = 32;
    // The four unicode range words take offsets 42 to 57, just before the vendor id at 58.
    static constexpr std::size_t kUnicodeRange1 = 42;
    static constexpr std::size_t kVendorId = 58;
    static constexpr std::size_t kFsSelection = 62;
    static constexpr std::size_t kFirstCharIndex = 64;
    static constexpr std::size_t kTypoAscender = 68;
    static constexpr std::size_t kWinAscent = 74;
    // The code-page ranges take offsets 78 to 85. Version 0 ends exactly where they start, so
    // kVersion0Size equals this offset.
    static constexpr std::size_t kCodePageRange1 = 78;
    static constexpr std::size_t kXHeight = 86;
    // Where each version's fields end.
    static constexpr std::size_t kVersion0Size = 78;
    // Equals kXHeight: version 1 ends where the version 2 fields start.
    static constexpr std::size_t kVersion1Size = 86;

    BigEndianReader m_data;
};

} // namespace glyvant
