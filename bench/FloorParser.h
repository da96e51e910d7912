#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glyvant::bench {

// The least work any reader of font names must do: open the file, read the
// offset table and the table directory, read the OS/2, name and maxp tables
// whole, close. Nothing is decoded beyond finding the three tables. Buffers
// are kept between files so the floor does not pay for allocation either.
class FloorParser {
public:
    // True when the file opened and had a name table.
    bool Read(const std::string& path);

    // Bytes read from the three tables by the last call.
    std::size_t tableBytes() const { return m_os2.size() + m_name.size() + m_maxp.size(); }

private:
    std::vector<std::uint8_t> m_directory;
    std::vector<std::uint8_t> m_os2;
    std::vector<std::uint8_t> m_name;
    std::vector<std::uint8_t> m_maxp;
};

} // namespace glyvant::bench
