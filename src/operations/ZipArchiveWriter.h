#pragma once

#include "platform/Status.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct zip;

namespace glyvant {

// Writes a zip archive with libzip: files are deflated at the strongest
// level, files that are archives already are stored. Each file keeps its
// full path (without the leading "/") as its name. The archive is built in a
// temporary file beside the target and renamed into place only when it is
// complete, so a failure or a stop never leaves a half-written archive and
// never touches an existing one it was not allowed to replace.
class ZipArchiveWriter {
public:
    // Called while the archive is written, in the order files were added.
    struct Progress {
        // Asked before each file is read; false ends the archive before it.
        std::function<bool()> keepGoing;
        // The file is in the archive (subject to the final rename).
        std::function<void(std::size_t tag)> written;
        // The file could not be read; it is left out and the rest goes on.
        std::function<void(std::size_t tag, const std::string& reason)> failed;
    };

    ZipArchiveWriter(std::string archivePath, bool replaceExisting);
    ~ZipArchiveWriter();
    ZipArchiveWriter(const ZipArchiveWriter&) = delete;
    ZipArchiveWriter& operator=(const ZipArchiveWriter&) = delete;

    Status Open();
    // Queues one file; fails for anything but a readable regular file and for
    // a name the archive holds already. tag comes back through Progress.
    Status Add(const std::string& path, std::size_t tag);
    // Compresses the queued files and puts the archive in place. An archive
    // that ends up empty is not written at all.
    Status Finish(const Progress& progress);

    std::size_t WrittenCount() const { return m_writtenCount; }

    // Whether a file of this name is stored rather than deflated: its
    // extension, in upper case, names an archive format.
    static bool IsStored(const std::string& path);
    // The entry name of a file: its full path without the leading "/".
    static std::string EntryName(const std::string& path);

    struct Source; // one queued file, read by libzip through a callback

private:
    Status Close(const Progress& progress);
    Status PutInPlace();
    void Discard();

    std::string m_archivePath;
    bool m_replaceExisting;
    std::string m_temporaryPath;
    zip* m_archive = nullptr;
    std::vector<std::unique_ptr<Source>> m_sources;
    std::size_t m_writtenCount = 0;
};

} // namespace glyvant
