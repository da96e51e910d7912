#pragma once

#include "platform/Status.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace glyvant {

// One piece of a file, deflated the way a zip entry holds it (raw deflate,
// no zlib header). A file is cut into pieces of at most kSize bytes that are
// deflated apart, on several threads, and whose outputs laid end to end form
// one deflate stream: every piece but the last ends on a byte boundary
// without ending the stream (a sync flush), and every piece starts from the
// 32 KiB before it as its dictionary, so that matches still reach back across
// the cut. Memory stays bounded by the piece size, whatever the file's size.
struct DeflatedBlock {
    static constexpr std::uint64_t kSize = 512 * 1024;

    std::unique_ptr<unsigned char[]> data;
    std::size_t length = 0;  // bytes of data
    std::uint32_t crc = 0;   // CRC-32 of the piece's own bytes
    std::uint64_t size = 0;  // the piece's own bytes
    int systemError = 0;     // errno when the file could not be read, else 0

    // Reads bytes [offset, offset + size) of path (and the 32 KiB before
    // them) and deflates them at level (1-9); last ends the stream. A file
    // that is no longer a regular file, or whose length no longer matches
    // (it got shorter, or longer after its last piece), fails. The failure
    // names the step.
    Status Deflate(const std::string& path, std::uint64_t offset, std::uint64_t size, bool last, int level);

    // Frees data once it has been written.
    void Release();
};

} // namespace glyvant
