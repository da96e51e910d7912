#pragma once

#include "tools/TDupfile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glyvant {

// CRC-32 of a whole file (the checksum of zip and PNG), or nothing when the
// file cannot be read.
std::optional<std::uint32_t> GetCRC32(const std::string& path);

// "$" + the value as 8 upper-case hexadecimal digits.
std::string ContentKeyText(std::uint32_t crc);

// Decides whether two found files hold the same bytes. Equal CRC-32 values
// alone are not enough, since marked duplicates can be deleted, so the
// bytes decide. Equal bytes imply equal keys, so the comparison does not
// checksum at all: one pass over the two files, stopping at the first block
// that differs, costs less than reading both whole for their keys first
// (the checksum alone took a quarter of a search's time). Keys already known
// still rule out a pair without reading it.
class ContentComparer {
public:
    ContentComparer();

    // The file's key, computed the first time and then kept; empty when
    // the file cannot be read.
    std::string getfilecrc(TDupfile& file);

    // False when either file cannot be read, when both are one file reached
    // under two names, or when any byte differs.
    bool SameContents(TDupfile& first, TDupfile& second);

private:
    std::vector<unsigned char> m_first;
    std::vector<unsigned char> m_second;
};

} // namespace glyvant
