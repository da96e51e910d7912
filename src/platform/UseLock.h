#pragma once

#include "platform/Status.h"
#include "platform/UniqueFd.h"

#include <string>

namespace glyvant {

// Tells the users of a file that others may replace from one another, across
// processes: every user holds the lock shared while it has the file open, and
// whoever would put a new file in its place must hold it alone. The lock
// lives on the sibling file "<path>.lock", which stays (see FileLock).
class UseLock {
public:
    UseLock() = default;
    UseLock(const UseLock&) = delete;
    UseLock& operator=(const UseLock&) = delete;

    // Takes the lock shared, waiting at most waitMs for a holder alone.
    Status LockShared(const std::string& path, int waitMs);
    // Takes the lock alone when nobody else holds it, without waiting;
    // false when someone does (or the lock file cannot be had). Call it
    // unlocked: a shared lock may be lost on the way.
    bool TryLockAlone(const std::string& path);
    void Unlock();
    bool locked() const { return m_fd.get() >= 0; }

private:
    Status OpenFile(const std::string& path);

    UniqueFd m_fd;
};

} // namespace glyvant
