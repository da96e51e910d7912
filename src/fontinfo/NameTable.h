#pragma once

#include "fontinfo/BigEndianReader.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace glyvant {

// One record of the name table.
struct NameTableRecord {
    std::uint16_t platformId = 0;
    std::uint16_t encodingId = 0;
    std::uint16_t languageId = 0;
    std::uint16_t nameId = 0;
    std::uint16_t length = 0;
    std::uint16_t offset = 0; // from the start of the string storage
};

// The name table's header and records, by name, over the bytes of the table
// that were read.
class NameTable {
public:
    explicit NameTable(std::span<const std::uint8_t> bytes) : m_data(bytes) {}

    std::uint16_t format() const { return m_data.u16At(kFormat); }
    std::uint16_t count() const { return m_data.u16At(kCount); }
    std::uint16_t storageOffset() const { return m_data.u16At(kStorageOffset); }

    // Whether record `index` lies whole inside the bytes read.
    bool hasRecord(std::size_t index) const { return m_data.contains(RecordAt(index), kRecordSize); }
    NameTableRecord record(std::size_t index) const;

    // Where a record's string starts, from the start of the table.
    std::size_t StringStart(const NameTableRecord& record) const { return std::size_t(storageOffset()) + record.offset; }
    // The string bytes when they lie whole inside the bytes read, else empty.
    bool holdsString(std::size_t start, std::size_t length) const { return m_data.contains(start, length); }
    std::span<const std::uint8_t> bytes(std::size_t start, std::size_t length) const
    {
        return m_data.slice(start, length);
    }

private:
    static constexpr std::size_t kFormat = 0;
    static constexpr std::size_t kCount = 2;
    static constexpr std::size_t kStorageOffset = 4;
    static constexpr std::size_t kRecordsStart = 6;
    static constexpr std::size_t kRecordSize = 12;

    static std::size_t RecordAt(std::size_t index) { return kRecordsStart + kRecordSize * index; }

    BigEndianReader m_data;
};

} // namespace glyvant
