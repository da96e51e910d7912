#include "platform/FileCopy.h"

#include <memory>

#include "platform/PathNames.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyvant::filecopy {

namespace {

constexpr std::size_t kChunk = 1 << 20;
constexpr std::size_t kMaxTemporaryBaseBytes = 100;

class UniqueFd {
public:
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return m_fd; }
    // Closes now and reports the result: a late write error shows up here.
    int Close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

std::string BaseName(const std::string& path)
{
    std::string base = path.substr(path.rfind('/') + 1);
    if (base.size() > kMaxTemporaryBaseBytes) {
        std::size_t keep = kMaxTemporaryBaseBytes;
        while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80)
            --keep;
        base.resize(keep);
    }
    return base;
}

std::string TemporaryPattern(const std::string& target)
{
    return ParentFolder(target) + "/." + BaseName(target) + ".glyvant-XXXXXX";
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool CanFallBack(int error)
{
    return error == EXDEV || error == ENOSYS || error == EINVAL || error == EOPNOTSUPP || error == EBADF
        || error == EPERM;
}

// copy_file_range where the kernel and file systems allow it, then
// sendfile, then plain reads and writes. All three advance the file offsets,
// so a fallback continues where the previous way stopped.
int CopyContents(int in, int out)
{
    enum class Way { CopyFileRange, SendFile, ReadWrite };
    Way way = Way::CopyFileRange;
    // Allocated only when plain reads are needed, and never cleared: the
    // fast ways usually finish the copy and the closing read finds nothing.
    std::unique_ptr<char[]> buffer;
    for (;;) {
        ssize_t n = 0;
        if (way == Way::CopyFileRange) {
            n = copy_file_range(in, nullptr, out, nullptr, kChunk, 0);
            if (n < 0 && CanFallBack(errno)) {
                way = Way::SendFile;
                continue;
            }
        } else if (way == Way::SendFile) {
            n = sendfile(out, in, nullptr, kChunk);
            if (n < 0 && CanFallBack(errno)) {
                way = Way::ReadWrite;
                continue;
            }
        } else {
            if (!buffer)
                buffer.reset(new char[kChunk]);
            n = ::read(in, buffer.get(), kChunk);
            if (n > 0 && !WriteAll(out, buffer.get(), static_cast<std::size_t>(n)))
                return errno;
        }
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0) {
            // Some file systems report 0 from the fast ways before the end;
            // confirm the end with a plain read.
            if (way != Way::ReadWrite) {
                way = Way::ReadWrite;
                continue;
            }
            return 0;
        }
    }
}

} // namespace

int CopyToTemporary(const std::string& source, const std::string& target, std::string& temporary,
                    std::string& what, bool syncToDisk)
{
    temporary.clear();
    UniqueFd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) {
        what = "cannot open \"" + source + "\"";
        return errno;
    }
    struct stat info {};
    if (fstat(in.get(), &info) != 0) {
        what = "cannot read \"" + source + "\"";
        return errno;
    }
    if (S_ISDIR(info.st_mode)) {
        what = "\"" + source + "\" is a folder";
        return EISDIR;
    }
    if (!S_ISREG(info.st_mode)) {
        what = "\"" + source + "\" is not a regular file";
        return EINVAL;
    }

    std::string name = TemporaryPattern(target);
    UniqueFd out(mkostemp(name.data(), O_CLOEXEC));
    if (out.get() < 0) {
        what = "cannot create a file in \"" + ParentFolder(target) + "\"";
        return errno;
    }

    int error = CopyContents(in.get(), out.get());
    if (error != 0)
        what = "cannot copy the contents";
    if (error == 0 && fchmod(out.get(), info.st_mode & 07777) != 0) {
        error = errno;
        what = "cannot set the permissions";
    }
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    if (error == 0 && futimens(out.get(), times) != 0) {
        error = errno;
        what = "cannot set the file times";
    }
    if (error == 0 && syncToDisk && fsync(out.get()) != 0) {
        error = errno;
        what = "cannot write the copy to disk";
    }
    if (const int closeError = out.Close(); error == 0 && closeError != 0) {
        error = closeError;
        what = "cannot write the copy to disk";
    }
    if (error != 0) {
        ::unlink(name.c_str());
        return error;
    }
    temporary = name;
    return 0;
}

int RenameNoReplace(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    const int error = errno;
    if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP)
        return error;

    // A file system without RENAME_NOREPLACE: a hard link cannot replace
    // anything either.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    const int linkError = errno;
    if (linkError != EPERM && linkError != EOPNOTSUPP)
        return linkError;

    // Nor hard links (FAT and friends): check, then rename. The gap between
    // the two is the best such a file system allows.
    struct stat info {};
    if (lstat(to.c_str(), &info) == 0)
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string LinkBackup(const std::string& path)
{
    std::string name = TemporaryPattern(path);
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return {};
    ::close(fd);
    // The name is ours now; swap the empty placeholder for the link.
    ::unlink(name.c_str());
    if (::link(path.c_str(), name.c_str()) != 0)
        return {};
    return name;
}

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    ::close(fd);
}

} // namespace glyvant::filecopy
