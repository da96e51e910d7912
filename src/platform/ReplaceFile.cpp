/*
 * Takes the file's lock, refuses to replace a file that exists but could not be read, then writes
 * the new bytes atomically under that lock.
 */
#include "platform/ReplaceFile.h"

#include "platform/AtomicWrite.h"
#include "platform/FileLock.h"

namespace glyvant {

Status ReplaceFile(const std::string& path, const std::string& bytes)
{
    FileLock lock;
    if (const Status locked = lock.LockUserFile(path); !locked)
        return locked;
    const FileContents old = ReadFileContents(path);
    if (!old.missing && !old.status)
        return old.status;
    return WriteFileAtomically(path, bytes);
}

} // namespace glyvant
