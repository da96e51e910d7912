/*
 * Out-of-line parts of the bounds-checked reader: the range test, saturating skip, slow paths for
 * values straddling the end, the little-endian read, cursor reads and slicing. Cursor reads use
 * the *At functions and then skip, so the position may pass the end and later reads give 0.
 */
#include "fontinfo/BigEndianReader.h"

namespace glyvant {

bool BigEndianReader::contains(std::size_t offset, std::size_t count) const
{
    // Checking offset first lets size - offset never underflow, and offset + count is never
    // formed. For example, offset 10 and count 0 on 10 bytes gives true.
    return offset <= m_data.size() && count <= m_data.size() - offset;
}

void BigEndianReader::skip(std::size_t count)
{
    // Saturate instead of wrapping: a huge skip simply moves to "past the end".
    m_pos = count > SIZE_MAX - m_pos ? SIZE_MAX : m_pos + count;
}

std::uint16_t BigEndianReader::partialU16At(std::size_t offset) const
{
    // At SIZE_MAX, offset + 1 would wrap to 0 and read the first byte instead.
    if (offset > SIZE_MAX - 1)
        return 0;
    return static_cast<std::uint16_t>((u8At(offset) << 8) | u8At(offset + 1));
}

std::uint32_t BigEndianReader::partialU32At(std::size_t offset) const
{
    if (offset > SIZE_MAX - 3)
        return 0;
    return (std::uint32_t(u8At(offset)) << 24) | (std::uint32_t(u8At(offset + 1)) << 16)
        | (std::uint32_t(u8At(offset + 2)) << 8) | std::uint32_t(u8At(offset + 3));
}

std::uint16_t BigEndianReader::u16LeAt(std::size_t offset) const
{
    if (offset > SIZE_MAX - 1)
        return 0;
    // The low byte comes first here, unlike every other read in this type.
    return static_cast<std::uint16_t>(u8At(offset) | (u8At(offset + 1) << 8));
}

std::uint8_t BigEndianReader::u8()
{
    std::uint8_t v = u8At(m_pos);
    skip(1);
    return v;
}

std::uint16_t BigEndianReader::u16()
{
    std::uint16_t v = u16At(m_pos);
    skip(2);
    return v;
}

std::uint32_t BigEndianReader::u32()
{
    std::uint32_t v = u32At(m_pos);
    skip(4);
    return v;
}

std::span<const std::uint8_t> BigEndianReader::slice(std::size_t offset, std::size_t count) const
{
    if (offset >= m_data.size())
        return {};
    std::size_t available = m_data.size() - offset;
    // The count is clipped to what remains: 10 bytes, offset 8 and count 5 give 2 bytes.
    return m_data.subspan(offset, count < available ? count : available);
}

} // namespace glyvant
