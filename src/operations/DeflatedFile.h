#pragma once

#include "platform/Status.h"

#include <cstdint>
#include <string>

namespace glyvant {

// A file read whole and deflated the way a zip entry holds it (raw deflate,
// no zlib header), with the CRC-32 and size of what was read.
struct DeflatedFile {
    std::string data;
    std::uint32_t crc = 0;
    std::uint64_t size = 0;
    // data.size(), kept when data is released after it was written.
    std::uint64_t compressedSize = 0;
    // errno when the file could not be read, else 0.
    int systemError = 0;

    // Reads path and deflates it at level (1-9). The failure names the step.
    Status Deflate(const std::string& path, int level);
};

} // namespace glyvant
