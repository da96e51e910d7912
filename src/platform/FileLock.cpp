#include "platform/FileLock.h"

#include "platform/PathNames.h"

#include <QDir>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

namespace glyvant {

Status FileLock::Lock(const std::string& path)
{
    Unlock();
    const std::string lockPath = LockPathFor(path);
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
