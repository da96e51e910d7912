#pragma once

#include "fontinfo/FontSource.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace glyvant {

constexpr std::uint32_t SfntTag(char a, char b, char c, char d)
{
    return (std::uint32_t(std::uint8_t(a)) << 24) | (std::uint32_t(std::uint8_t(b)) << 16)
        | (std::uint32_t(std::uint8_t(c)) << 8) | std::uint32_t(std::uint8_t(d));
}

// The four characters of a tag; bytes outside printable ASCII show as "?".
std::string SfntTagText(std::uint32_t tag);

// One record of the table directory.
struct SfntTable {
    std::uint32_t tag = 0;
    std::uint64_t offset = 0; // from the start of the file
    std::uint64_t length = 0; // as the record declares it
};

// The table directory of an sfnt font (TrueType, OpenType), or of the first
// face of a collection, walked once. Every record the table count announces
// is taken as far as whole records lie inside the data; table ranges are
// checked against the file when a table is read, never trusted.
class SfntDirectory {
public:
    static constexpr std::uint32_t kCollectionTag = SfntTag('t', 't', 'c', 'f');

    // False when the data is not an sfnt font (or a collection without a
    // readable first face). version() is known even then.
    bool Read(FontSource& source);

    // The sfnt version of the face: 0x00010000, "OTTO", "true" or "typ1".
    std::uint32_t version() const { return m_version; }
    // The version tag of a font with CFF outlines starts with "O".
    bool hasCffVersion() const { return (m_version >> 24) == 'O'; }
    bool isCollection() const { return m_isCollection; }
    std::uint64_t faceOffset() const { return m_faceOffset; }

    const std::vector<SfntTable>& tables() const { return m_tables; }
    // The last record with the tag (a later record overrides an earlier
    // one), or null.
    const SfntTable* Find(std::uint32_t tag) const;

    // Up to `wanted` bytes from the start of the table, never past its
    // declared length or the end of the file. The bytes live in `buffer`.
    std::span<const std::uint8_t> ReadTable(FontSource& source, const SfntTable& table, std::uint64_t wanted,
                                            std::vector<std::uint8_t>& buffer) const;
    // Up to `wanted` bytes at `offset` into the table, bounded the same way.
    std::span<const std::uint8_t> ReadTableAt(FontSource& source, const SfntTable& table, std::uint64_t offset,
                                              std::uint64_t wanted, std::vector<std::uint8_t>& buffer) const;

    static bool IsSfntVersion(std::uint32_t version);

private:
    std::vector<std::uint8_t> m_head; // kept from font to font
    std::vector<SfntTable> m_tables;
    std::uint32_t m_version = 0;
    bool m_isCollection = false;
    std::uint64_t m_faceOffset = 0;
};

// Fills buffer with up to `wanted` bytes at offset (fewer at the end of the
// data) and returns them. The buffer is reused, so scans allocate rarely.
std::span<const std::uint8_t> ReadSourceBlock(FontSource& source, std::uint64_t offset, std::uint64_t wanted,
                                              std::vector<std::uint8_t>& buffer);

} // namespace glyvant
