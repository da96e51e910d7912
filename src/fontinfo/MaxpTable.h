/*
 * Reads the maxp version and the glyph count at fixed big-endian offsets. kBytesUsed (6) ends
 * exactly after numGlyphs (offset 4 plus 2 bytes).
 */
#pragma once

#include "fontinfo/BigEndianReader.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace glyvant {

// The maxp table's fields that the program uses.
class MaxpTable {
public:
    static constexpr std::size_t kBytesUsed = 6;

    explicit MaxpTable(std::span<const std::uint8_t> bytes) : m_data(bytes) {}

    std::uint32_t version() const { return m_data.u32At(kVersion); }
    std::uint16_t numGlyphs() const { return m_data.u16At(kNumGlyphs); }

private:
    static constexpr std::size_t kVersion = 0;
    static constexpr std::size_t kNumGlyphs = 4;

    BigEndianReader m_data;
};

} // namespace glyvant
