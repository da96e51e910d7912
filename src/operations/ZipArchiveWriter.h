#pragma once

#include "platform/Progress.h"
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

class ArchiveFile;
class LibZip;

// Writes a zip archive with libzip: files are deflated at the strongest
// level, files that are archives already are stored. Each file keeps its
// full path (without the leading "/") as its name. Files are read and
// deflated a piece at a time (DeflatedBlock), the pieces on the machine's
// cores a little ahead of libzip, so memory stays bounded whatever the
// files' sizes; files past 4 GiB get zip64 entries. The archive is built in
// a file that takes the target's name only when it is complete
// (ArchiveFile), so a failure or a stop never leaves a half-written archive
// or a temporary file, and never touches an existing archive it was not
// allowed to replace.
class ZipArchiveWriter {
public:
    // What became of one queued file, told in the order files were added:
    // it is in the archive (subject to the final rename), or it could not
    // be read and is left out while the rest goes on.
    struct FileDone {
        std::size_t tag = 0;
        bool written = false;
        std::string reason; // why it is left out
    };

    // libzip is loaded by Open(), the program's shared copy unless zip is
    // given.
    ZipArchiveWriter(std::string archivePath, bool replaceExisting, const LibZip* zip = nullptr);
    ~ZipArchiveWriter();
    ZipArchiveWriter(const ZipArchiveWriter&) = delete;
    ZipArchiveWriter& operator=(const ZipArchiveWriter&) = delete;

    // Fails for an empty name, a folder that cannot take the file, or a
    // libzip that cannot be loaded.
    Status Open();
    // Queues one file; fails for anything but a readable regular file and for
    // a name the archive holds already. tag comes back through Progress.
    Status Add(const std::string& path, std::size_t tag);
    // Compresses the queued files and puts the archive in place. An archive
    // that ends up empty is not written at all. cancel is asked before each
    // file is read: a Stop ends the archive before that file, an Abandon
    // (also heard while files are read) drops the whole archive at once.
    Status Finish(ItemProgress<FileDone>& progress, const Cancel& cancel);

    std::size_t writtenCount() const { return m_writtenCount; }

    // Whether a file of this name is stored rather than deflated: its
    // extension, in upper case, names an archive format.
    static bool IsStored(const std::string& path);
    // The entry name of a file: its full path without the leading "/".
    static std::string EntryName(const std::string& path);

    struct Source; // one queued file, read by libzip through a callback

private:
    Status Close(ItemProgress<FileDone>& progress, const Cancel& cancel);
    void Discard();

    std::string m_archivePath;
    bool m_replaceExisting;
    const LibZip* m_zip;
    std::unique_ptr<ArchiveFile> m_file;
    zip* m_archive = nullptr;
    std::vector<std::unique_ptr<Source>> m_sources;
    std::size_t m_writtenCount = 0;
};

} // namespace glyvant
