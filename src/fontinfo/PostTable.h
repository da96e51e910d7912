/*
 * A read-only view of the post table header, with each field at a fixed big-endian offset.
 * kBytesUsed (16) ends right after isFixedPitch. isFixedPitch needs all four of its bytes to be
 * present, and treats any nonzero value as fixed pitch.
 */
#pragma once

#include "fontinfo/BigEndianReader.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace glyvant {

// The post table's header fields.
class PostTable {
public:
    // Through isFixedPitch.
    static constexpr std::size_t kBytesUsed = 16;

    explicit PostTable(std::span<const std::uint8_t> bytes) : m_data(bytes) {}

    std::uint32_t version() const { return m_data.u32At(kVersion); }
    std::uint32_t italicAngle() const { return m_data.u32At(kItalicAngle); } // 16.16 fixed
    // The underline position and thickness are at offsets 8 and 10, returned as raw uint16 values.
    std::uint16_t underlinePosition() const { return m_data.u16At(kUnderlinePosition); }
    std::uint16_t underlineThickness() const { return m_data.u16At(kUnderlinePosition + 2); }
    // A field the table cuts off says nothing.
    bool isFixedPitch() const { return m_data.contains(kIsFixedPitch, 4) && m_data.u32At(kIsFixedPitch) != 0; }

private:
    static constexpr std::size_t kVersion = 0;
    static constexpr std::size_t kItalicAngle = 4;
    static constexpr std::size_t kUnderlinePosition = 8;
    static constexpr std::size_t kIsFixedPitch = 12;

    BigEndianReader m_data;
};

} // namespace glyvant
