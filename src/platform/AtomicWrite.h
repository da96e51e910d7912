#pragma once

#include "platform/Status.h"

#include <string>

namespace glyvant {

// Replaces the file's contents all at once: readers see the old file or the
// new one, never a half-written one. Creates missing parent folders.
Status WriteFileAtomically(const std::string& path, const std::string& bytes);

// A whole file as read from disk. Only a file that is not there counts as
// missing (and reads as empty); any other failure (no permission, a folder,
// a read error) means the file could not be read whole, and status says why.
struct FileContents {
    bool missing = false;
    Status status = Status::Ok();
    std::string bytes;
};
FileContents ReadFileContents(const std::string& path);

// Reads a whole file; false when it is missing or cannot be read whole.
bool ReadWholeFile(const std::string& path, std::string& bytes);

} // namespace glyvant
