/*
 * The constructor cuts the view to the length the declared version defines: 78 bytes for version
 * 0, 86 for version 1, and 96 otherwise. Later fields then lie outside the view. The range
 * accessors map a 1-based index to 4-byte steps and give 0 for any other index.
 */
#include "fontinfo/Os2Table.h"

#include <algorithm>

namespace glyvant {

Os2Table::Os2Table(std::span<const std::uint8_t> bytes)
{
    const std::uint16_t tableVersion = BigEndianReader(bytes).u16At(kVersion);
    const std::size_t versionSize = tableVersion == 0 ? kVersion0Size : tableVersion == 1 ? kVersion1Size : kBytesUsed;
    m_data = BigEndianReader(bytes.first(std::min(bytes.size(), versionSize)));
}

std::uint32_t Os2Table::unicodeRange(std::size_t index) const
{
    return index >= 1 && index <= 4 ? m_data.u32At(kUnicodeRange1 + 4 * (index - 1)) : 0;
}

std::uint32_t Os2Table::codePageRange(std::size_t index) const
{
    return index >= 1 && index <= 2 ? m_data.u32At(kCodePageRange1 + 4 * (index - 1)) : 0;
}

} // namespace glyvant
