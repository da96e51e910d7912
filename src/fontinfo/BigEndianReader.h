#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace glyvant {

// Every binary read goes through this type. Reads past the end of the data
// yield 0 for the missing bytes and never touch memory outside the span, so a
// truncated or damaged table simply reads as zeros.
class BigEndianReader {
public:
    BigEndianReader() = default;
    explicit BigEndianReader(std::span<const std::uint8_t> data) : m_data(data) {}

    std::size_t size() const { return m_data.size(); }
    std::size_t position() const { return m_pos; }
    bool atEnd() const { return m_pos >= m_data.size(); }
    // True when the bytes [offset, offset + count) all lie inside the data.
    bool contains(std::size_t offset, std::size_t count) const;

    void seek(std::size_t offset) { m_pos = offset; }
    void skip(std::size_t count);

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();

    // Inline: table parsing calls these for every field of every font.
    std::uint8_t u8At(std::size_t offset) const { return offset < m_data.size() ? m_data[offset] : 0; }
    std::uint16_t u16At(std::size_t offset) const
    {
        if (offset < m_data.size() && m_data.size() - offset >= 2)
            return static_cast<std::uint16_t>((m_data[offset] << 8) | m_data[offset + 1]);
        return partialU16At(offset);
    }
    std::uint32_t u32At(std::size_t offset) const
    {
        if (offset < m_data.size() && m_data.size() - offset >= 4)
            return (std::uint32_t(m_data[offset]) << 24) | (std::uint32_t(m_data[offset + 1]) << 16)
                | (std::uint32_t(m_data[offset + 2]) << 8) | std::uint32_t(m_data[offset + 3]);
        return partialU32At(offset);
    }
    std::uint16_t u16LeAt(std::size_t offset) const;

    // The part of [offset, offset + count) that lies inside the data; empty
    // when none does.
    std::span<const std::uint8_t> slice(std::size_t offset, std::size_t count) const;

private:
    // Values that run past the end: the missing bytes read as 0.
    std::uint16_t partialU16At(std::size_t offset) const;
    std::uint32_t partialU32At(std::size_t offset) const;

    std::span<const std::uint8_t> m_data;
    std::size_t m_pos = 0;
};

} // namespace glyvant
