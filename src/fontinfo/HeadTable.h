/*
 * A read-only view of the head table over the bytes that were read, with each field at a fixed
 * big-endian offset. kBytesUsed (54) reaches past the last field read here, so a caller that reads
 * that many bytes covers every accessor. Every accessor returns the raw unsigned value, including
 * signed fields such as the bounds. Checking magicNumber() against kMagic is left to the caller.
 */
#pragma once

#include "fontinfo/BigEndianReader.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace glyvant {

// The head table's fields.
class HeadTable {
public:
    static constexpr std::size_t kBytesUsed = 54;
    static constexpr std::uint32_t kMagic = 0x5F0F3CF5;

    explicit HeadTable(std::span<const std::uint8_t> bytes) : m_data(bytes) {}

    std::uint32_t version() const { return m_data.u32At(kVersion); }
    std::uint32_t fontRevision() const { return m_data.u32At(kFontRevision); } // 16.16 fixed
    std::uint32_t magicNumber() const { return m_data.u32At(kMagicNumber); }
    std::uint16_t flags() const { return m_data.u16At(kFlags); }
    std::uint16_t unitsPerEm() const { return m_data.u16At(kUnitsPerEm); }
    // Seconds since 1904-01-01 00:00 UTC.
    std::uint64_t created() const { return Long(kCreated); }
    std::uint64_t modified() const { return Long(kModified); }
    // The bounds are four consecutive 16-bit values from offset 36: xMin, yMin, xMax, yMax.
    std::uint16_t xMin() const { return m_data.u16At(kBounds); }
    std::uint16_t yMin() const { return m_data.u16At(kBounds + 2); }
    std::uint16_t xMax() const { return m_data.u16At(kBounds + 4); }
    std::uint16_t yMax() const { return m_data.u16At(kBounds + 6); }
    std::uint16_t macStyle() const { return m_data.u16At(kMacStyle); }
    std::uint16_t lowestRecPpem() const { return m_data.u16At(kLowestRecPpem); }
    std::uint16_t fontDirectionHint() const { return m_data.u16At(kFontDirectionHint); }
    std::uint16_t indexToLocFormat() const { return m_data.u16At(kIndexToLocFormat); }

private:
    std::uint64_t Long(std::size_t at) const
    {
        // Joins two 32-bit reads, high word first, into the 64-bit date value stored at created
        // and modified.
        return (std::uint64_t(m_data.u32At(at)) << 32) | m_data.u32At(at + 4);
    }

    static constexpr std::size_t kVersion = 0;
    static constexpr std::size_t kFontRevision = 4;
    static constexpr std::size_t kMagicNumber = 12;
    static constexpr std::size_t kFlags = 16;
    static constexpr std::size_t kUnitsPerEm = 18;
    static constexpr std::size_t kCreated = 20;
    static constexpr std::size_t kModified = 28;
    static constexpr std::size_t kBounds = 36;
    static constexpr std::size_t kMacStyle = 44;
    static constexpr std::size_t kLowestRecPpem = 46;
    static constexpr std::size_t kFontDirectionHint = 48;
    static constexpr std::size_t kIndexToLocFormat = 50;

    BigEndianReader m_data;
};

} // namespace glyvant
