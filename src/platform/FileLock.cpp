#include "platform/FileLock.h"

#include "platform/PathNames.h"
#include "platform/XdgPaths.h"

#include <QDir>
#include <QString>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>

namespace glyvant {

Status FileLock::Lock(const std::string& path)
{
    return LockAt(LockPathFor(path), path);
}

std::string FileLock::UserFileLockPathFor(const std::string& path)
{
    // One name per file, whichever way it was named: the folder's real
    // path (links resolved) and the file name. FNV-1a keeps the name the
    // same across builds, so two versions of the program agree on it.
    std::error_code ec;
    std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    const std::string key = ec ? path : full.string();
    std::uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char c : key) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.lock", static_cast<unsigned long long>(hash));
    return xdg::RuntimeDir() + "/glyvant-locks/" + name;
}

Status FileLock::LockUserFile(const std::string& path)
{
    return LockAt(UserFileLockPathFor(path), path);
}

Status FileLock::LockAt(const std::string& lockPath, const std::string& path)
{
    Unlock();
    const std::string folder = ParentFolder(lockPath);
    if (!IsFolder(folder) && !QDir().mkpath(QString::fromStdString(folder)))
        return Status::Error("Cannot create the folder \"" + folder + "\"");
    // Never through a planted link: the lock file is ours, in our folder.
    const int flags = O_CLOEXEC | O_NOFOLLOW;
    UniqueFd fd(::open(lockPath.c_str(), O_RDWR | O_CREAT | flags, 0600));
    // A lock file we may only read locks just as well.
    if (fd.get() < 0 && errno == EACCES)
        fd = UniqueFd(::open(lockPath.c_str(), O_RDONLY | flags));
    if (fd.get() < 0) {
        const int error = errno;
        return Status::Error("Cannot lock \"" + path + "\": cannot open \"" + lockPath + "\": " + ErrnoText(error));
    }
    int result = 0;
    while ((result = ::flock(fd.get(), LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (result != 0) {
        const int error = errno;
        return Status::Error("Cannot lock \"" + path + "\": " + ErrnoText(error));
    }
    m_fd = std::move(fd);
    return Status::Ok();
}

void FileLock::Unlock()
{
    // Closing the only descriptor of the open file releases the lock.
    if (m_fd.get() >= 0)
        m_fd.Close();
}

} // namespace glyvant
