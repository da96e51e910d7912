/*
 * Holds a flock on the file's lock path, opened once and kept until Unlock. LockShared polls a
 * non-blocking shared lock until a deadline, TryLockAlone makes one attempt at an exclusive lock,
 * and Unlock closes the descriptor, which releases the lock.
 */
#include "platform/UseLock.h"

#include "platform/FileLock.h"
#include "platform/PathNames.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>

namespace glyvant {
namespace {

// Polling interval for LockShared while someone else holds the lock alone.
constexpr auto kRetryStep = std::chrono::milliseconds(10);

// Never blocks; it retries only when a signal interrupts the call, and returns 0 or the errno.
int FlockNoWait(int fd, int operation)
{
    int result = 0;
    while ((result = ::flock(fd, operation | LOCK_NB)) != 0 && errno == EINTR) {
    }
    return result == 0 ? 0 : errno;
}

} // namespace

Status UseLock::OpenFile(const std::string& path)
{
    if (m_fd.get() >= 0)
        return Status::Ok();
    const std::string lockPath = FileLock::LockPathFor(path);
    const int flags = O_CLOEXEC | O_NOFOLLOW;
    // O_NOFOLLOW refuses a symbolic link as the lock file. On EACCES a read-only descriptor is
    // tried instead, which flock can still lock.
    UniqueFd fd(::open(lockPath.c_str(), O_RDWR | O_CREAT | flags, 0600));
    if (fd.get() < 0 && errno == EACCES)
        fd = UniqueFd(::open(lockPath.c_str(), O_RDONLY | flags));
    if (fd.get() < 0) {
        const int error = errno;
        return Status::Error("Cannot open \"" + lockPath + "\": " + ErrnoText(error));
    }
    m_fd = std::move(fd);
    return Status::Ok();
}

Status UseLock::LockShared(const std::string& path, int waitMs)
{
    if (Status opened = OpenFile(path); !opened)
        return opened;
    // A waitMs of 0 still allows one attempt. Any error other than EWOULDBLOCK, or the deadline
    // passing, closes the descriptor, so locked() turns false.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        const int error = FlockNoWait(m_fd.get(), LOCK_SH);
        if (error == 0)
            return Status::Ok();
        if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            Unlock();
            return Status::Error(error == EWOULDBLOCK
                                     ? "\"" + path + "\" is being rewritten by another program"
                                     : "Cannot lock \"" + path + "\": " + ErrnoText(error));
        }
        std::this_thread::sleep_for(kRetryStep);
    }
}

bool UseLock::TryLockAlone(const std::string& path)
{
    if (!OpenFile(path))
        return false;
    // flock on a descriptor that already holds the shared lock converts it, which is how a shared
    // lock can be lost here.
    return FlockNoWait(m_fd.get(), LOCK_EX) == 0;
}

void UseLock::Unlock()
{
    if (m_fd.get() >= 0)
        m_fd.Close();
}

} // namespace glyvant
