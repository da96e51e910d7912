/*
 * Decodes the 12-byte record at RecordAt(index) as six 16-bit fields, in file order.
 */
#include "fontinfo/NameTable.h"

namespace glyvant {

NameTableRecord NameTable::record(std::size_t index) const
{
    const std::size_t at = RecordAt(index);
    return {m_data.u16At(at), m_data.u16At(at + 2), m_data.u16At(at + 4),
            m_data.u16At(at + 6), m_data.u16At(at + 8), m_data.u16At(at + 10)};
}

} // namespace glyvant
