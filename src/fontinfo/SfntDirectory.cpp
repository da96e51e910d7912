/*
 * Finds the sfnt table directory of a font, or of the first face of a collection, and reads table
 * bytes through buffers the caller reuses. Read loads a first block of kHeadRead bytes into
 * m_head. For a collection it follows the header to the first face's offset and reads again there,
 * then reads a third time only when the directory runs past a full first block. The records are
 * copied into m_tables. Find, ReadTable and ReadTableAt work from those records after Read, and
 * every read is clamped by ReadSourceBlock to the file size.
 */
#include "fontinfo/SfntDirectory.h"

#include "fontinfo/BigEndianReader.h"

#include <algorithm>

namespace glyvant {

namespace {

// The first read covers the offset table and the directory of nearly every
// font, so a quick read usually costs three reads in all.
constexpr std::size_t kHeadRead = 4096;

// Offset table.
constexpr std::size_t kVersionOffset = 0;
constexpr std::size_t kNumTablesOffset = 4;
constexpr std::size_t kRecordsStart = 12;
// Table record.
constexpr std::size_t kRecordSize = 16;
constexpr std::size_t kRecordTag = 0;
constexpr std::size_t kRecordOffset = 8;
constexpr std::size_t kRecordLength = 12;
// Collection header.
constexpr std::size_t kCollectionNumFonts = 8;
constexpr std::size_t kCollectionFirstOffset = 12;

} // namespace

std::string SfntTagText(std::uint32_t tag)
{
    std::string text(4, ' ');
    for (int i = 0; i < 4; ++i) {
        // Byte i comes from bits 31-8i down, so the first character is the high byte:
        // SfntTag('n','a','m','e') gives back "name".
        auto c = static_cast<char>((tag >> (24 - 8 * i)) & 0xFF);
        text[static_cast<std::size_t>(i)] = (c >= 0x20 && c <= 0x7E) ? c : '?';
    }
    return text;
}

std::span<const std::uint8_t> ReadSourceBlock(FontSource& source, std::uint64_t offset, std::uint64_t wanted,
                                              std::vector<std::uint8_t>& buffer)
{
    const std::uint64_t size = source.size();
    // An offset at or past the end, or a zero request, clears the buffer, so the caller never sees
    // bytes left from an earlier read.
    if (offset >= size || wanted == 0) {
        buffer.clear();
        return {};
    }
    // The request is cut to the bytes left in the file. For example, offset 100 and wanted 4096 in
    // a 1000-byte file allocate 900 bytes.
    buffer.resize(static_cast<std::size_t>(std::min(wanted, size - offset)));
    // The buffer is trimmed to the count readAt returns, so the span never covers unread bytes.
    buffer.resize(source.readAt(offset, buffer));
    return buffer;
}

bool SfntDirectory::IsSfntVersion(std::uint32_t version)
{
    return version == 0x00010000 || version == SfntTag('O', 'T', 'T', 'O') || version == SfntTag('t', 'r', 'u', 'e')
        || version == SfntTag('t', 'y', 'p', '1');
}

bool SfntDirectory::Read(FontSource& source)
{
    m_tables.clear();
    m_version = 0;
    m_isCollection = false;
    m_faceOffset = 0;

    ReadSourceBlock(source, 0, kHeadRead, m_head);
    BigEndianReader head(m_head);
    if (head.u32At(kVersionOffset) == kCollectionTag) {
        m_isCollection = true;
        // A collection that declares no fonts, or whose first offset is 0, gets face offset 0 and
        // is rejected.
        m_faceOffset = head.u32At(kCollectionNumFonts) > 0 ? head.u32At(kCollectionFirstOffset) : 0;
        if (m_faceOffset == 0)
            return false;
        ReadSourceBlock(source, m_faceOffset, kHeadRead, m_head);
        head = BigEndianReader(m_head);
    }

    m_version = head.u32At(kVersionOffset);
    if (!IsSfntVersion(m_version))
        return false;

    const std::size_t numTables = head.u16At(kNumTablesOffset);
    const std::size_t directoryBytes = kRecordsStart + kRecordSize * numTables;
    // The directory is read again only when the first block came back full. A shorter block means
    // the file ended there, so a larger read would find nothing more. For example, 300 tables need
    // 12 + 16 × 300 = 4812 bytes, more than 4096, so 4812 bytes are read from the face offset.
    if (directoryBytes > m_head.size() && m_head.size() == kHeadRead) {
        ReadSourceBlock(source, m_faceOffset, directoryBytes, m_head);
        head = BigEndianReader(m_head);
    }

    m_tables.reserve(numTables);
    for (std::size_t i = 0; i < numTables; ++i) {
        const std::size_t record = kRecordsStart + kRecordSize * i;
        // A directory cut short by the end of the data keeps its whole records and still counts as
        // read.
        if (!head.contains(record, kRecordSize))
            break;
        m_tables.push_back(
            {head.u32At(record + kRecordTag), head.u32At(record + kRecordOffset), head.u32At(record + kRecordLength)});
    }
    return true;
}

const SfntTable* SfntDirectory::Find(std::uint32_t tag) const
{
    // The search runs from the back so that, of two records with one tag, the later one wins.
    for (auto it = m_tables.rbegin(); it != m_tables.rend(); ++it) {
        if (it->tag == tag)
            return &*it;
    }
    return nullptr;
}

std::span<const std::uint8_t> SfntDirectory::ReadTable(FontSource& source, const SfntTable& table,
                                                       std::uint64_t wanted, std::vector<std::uint8_t>& buffer) const
{
    return ReadTableAt(source, table, 0, wanted, buffer);
}

std::span<const std::uint8_t> SfntDirectory::ReadTableAt(FontSource& source, const SfntTable& table,
                                                         std::uint64_t offset, std::uint64_t wanted,
                                                         std::vector<std::uint8_t>& buffer) const
{
    // An offset past the declared length yields an empty span rather than bytes of the next table.
    if (offset >= table.length) {
        buffer.clear();
        return {};
    }
    // The request is limited to the rest of the table, for example offset 10 in a 30-byte table
    // allows at most 20 bytes. ReadSourceBlock then limits it to the file.
    return ReadSourceBlock(source, table.offset + offset, std::min(wanted, table.length - offset), buffer);
}

} // namespace glyvant
