#pragma once

#include "platform/Status.h"
#include "platform/UniqueFd.h"

#include <string>

namespace glyvant {

// An exclusive lock on a file that is rewritten by read, change and replace,
// held from Lock until Unlock (or the object goes). The lock lives on a
// sibling file "<path>.lock": the file itself is replaced by rename, so a
// lock on it would be left behind on the old copy. The lock file stays, as
// removing it would let two holders lock different files.
//
// Every holder waits for the one before it, across processes and across
// objects of one process, so one thread must never lock the same path twice
// through two objects.
class FileLock {
public:
    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Waits until the lock of path is free and takes it. Creates the lock
    // file, and the folder, when needed.
    Status Lock(const std::string& path);
    // The same for a file the user named (a setup file, a palette): the
    // lock file lives in the session's runtime folder, named after the
    // file's full path, so nothing is left beside the user's file.
    Status LockUserFile(const std::string& path);
    void Unlock();
    bool locked() const { return m_fd.get() >= 0; }

    static std::string LockPathFor(const std::string& path) { return path + ".lock"; }
    static std::string UserFileLockPathFor(const std::string& path);

private:
    Status LockAt(const std::string& lockPath, const std::string& path);

    UniqueFd m_fd;
};

} // namespace glyvant
