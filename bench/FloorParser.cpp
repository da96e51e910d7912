/*
 * Reads the raw OS/2, name and maxp tables of a font through pread. The 12-byte offset table gives
 * the table count, and the directory of 16-byte records is read in one call. Each matching
 * record's table is then read whole into its member buffer, with nothing beyond tag, offset and
 * length decoded.
 */
#include "FloorParser.h"

#include <fcntl.h>
#include <unistd.h>

namespace glyvant::bench {

namespace {

std::uint32_t U32(const std::uint8_t* p)
{
    // Big-endian, as the font file stores it: bytes 00 00 01 0C give 268.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Reads a table whole; a table past the end of the file reads short.
void ReadTable(int fd, std::uint32_t offset, std::uint32_t length, std::vector<std::uint8_t>& out)
{
    out.resize(length);
    const ssize_t got = length > 0 ? ::pread(fd, out.data(), length, offset) : 0;
    out.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
}

} // namespace

bool FloorParser::Read(const std::string& path)
{
    m_os2.clear();
    m_name.clear();
    m_maxp.clear();

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;

    std::uint8_t offsetTable[12];
    bool found = false;
    if (::pread(fd, offsetTable, sizeof offsetTable, 0) == sizeof offsetTable) {
        // numTables is the big-endian 16-bit value at bytes 4 and 5: 00 0F gives 15 records, so
        // 240 directory bytes.
        const std::size_t numTables = (std::size_t(offsetTable[4]) << 8) | offsetTable[5];
        m_directory.resize(16 * numTables);
        const ssize_t got = ::pread(fd, m_directory.data(), m_directory.size(), sizeof offsetTable);
        // A short read keeps only the whole records.
        const std::size_t records = got > 0 ? static_cast<std::size_t>(got) / 16 : 0;
        for (std::size_t i = 0; i < records; ++i) {
            const std::uint8_t* record = m_directory.data() + 16 * i;
            const std::uint32_t tag = U32(record);
            const std::uint32_t offset = U32(record + 8);
            const std::uint32_t length = U32(record + 12);
            if (tag == 0x4F532F32) // 'OS/2'
                ReadTable(fd, offset, length, m_os2);
            else if (tag == 0x6E616D65) { // 'name'
                ReadTable(fd, offset, length, m_name);
                found = true;
            } else if (tag == 0x6D617870) // 'maxp'
                ReadTable(fd, offset, length, m_maxp);
        }
    }
    ::close(fd);
    return found;
}

} // namespace glyvant::bench
