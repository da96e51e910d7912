#pragma once

#include "platform/Status.h"

#include <cstdint>
#include <string>
#include <vector>

struct zip_source;
struct zip_error;

namespace glyvant {

// The file a zip archive is written into before it takes its name. Where
// the file system allows it, that is an unnamed file in the target's folder
// (O_TMPFILE): it has no name until it is complete, so a failure, a stop or
// even a kill leaves nothing behind. Elsewhere (FAT, some network file
// systems) it is a hidden file beside the target, removed on failure and by
// the object's end. libzip writes through it as its archive source, so it
// makes no temporary file of its own.
class LibZip;

class ArchiveFile {
public:
    explicit ArchiveFile(std::string target);
    // Removes what was not put in place.
    ~ArchiveFile();
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    Status Create();
    // A new libzip source writing into the file, for zip_open_from_source;
    // libzip frees the source, this object keeps the file. zip must be
    // loaded and outlive the source.
    zip_source* NewSource(const LibZip& zip, zip_error* error);
    // Syncs the file and gives it the target's name: replacing what is there
    // only when replace is set, else failing when the target exists.
    Status PutInPlace(bool replace);
    // Drops the file (a named one is removed).
    void Discard();

    // The hidden file's name, "" for an unnamed file.
    const std::string& temporaryName() const { return m_temporary; }

    // libzip's callback; userdata is the object.
    static std::int64_t Callback(void* userdata, void* data, std::uint64_t length, int command);

private:
    bool Flush();
    bool Write(const void* data, std::uint64_t length);
    std::int64_t Fail(int zipError, int systemError);

    const LibZip* m_zip = nullptr;
    std::string m_target;
    std::string m_temporary;
    int m_fd = -1;
    // Writes go through a buffer: libzip hands over a few KiB at a time.
    std::vector<unsigned char> m_buffer;
    std::uint64_t m_bufferStart = 0; // file offset of m_buffer[0]
    std::uint64_t m_position = 0;    // where the next write goes
    std::uint64_t m_end = 0;         // the length written so far
    int m_zipError = 0;
    int m_systemError = 0;
};

} // namespace glyvant
