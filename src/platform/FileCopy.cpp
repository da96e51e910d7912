#include "platform/FileCopy.h"

#include "platform/PathNames.h"
#include "platform/UniqueFd.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace glyvant::filecopy {

namespace {

constexpr std::size_t kChunk = 1 << 20;
constexpr std::size_t kMaxTemporaryBaseBytes = 100;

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
int CopyContents(int in, int out, off_t expected)
{
    off_t copied = 0;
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
            // confirm the end with a plain read, unless every byte the file
            // had is there.
            if (way != Way::ReadWrite && (expected <= 0 || copied != expected)) {
                way = Way::ReadWrite;
                continue;
            }
            return 0;
        }
        copied += n;
    }
}

// The folder part of a file's path, without the normalising ParentFolder
// does: the file's own folder is all the kernel needs.
std::string FolderOfFile(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Opens source for copying; fails for folders and anything not a regular file.
int OpenSource(const std::string& source, UniqueFd& in, struct stat& info, std::string& what)
{
    // A named pipe would make a plain open wait for a writer; it is refused
    // below anyway.
    in = UniqueFd(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (in.get() < 0) {
        what = "cannot open \"" + source + "\"";
        return errno;
    }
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
    return 0;
}

// The contents, permission bits and times of in, written to out.
int FillCopy(int in, const struct stat& info, int out, bool syncToDisk, std::string& what)
{
    if (const int error = CopyContents(in, out, info.st_size); error != 0) {
        what = "cannot copy the contents";
        return error;
    }
    if (fchmod(out, info.st_mode & 07777) != 0) {
        what = "cannot set the permissions";
        return errno;
    }
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    if (futimens(out, times) != 0) {
        what = "cannot set the file times";
        return errno;
    }
    if (syncToDisk && fsync(out) != 0) {
        what = "cannot write the copy to disk";
        return errno;
    }
    return 0;
}

} // namespace

// Gives the unnamed file fd the name path. Linking the descriptor itself
// needs no /proc, and kernels from 6.10 allow it to the file's opener;
// older ones allow it only to privileged callers and say ENOENT otherwise.
int LinkUnnamed(int fd, const std::string& path)
{
    if (linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
    if (errno != ENOENT && errno != EPERM)
        return errno;
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    return linkat(AT_FDCWD, self, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

int CopyToTemporary(const std::string& source, const std::string& target, std::string& temporary,
                    std::string& what, bool syncToDisk)
{
    temporary.clear();
    UniqueFd in(-1);
    struct stat info {};
    if (const int error = OpenSource(source, in, info, what); error != 0)
        return error;

    std::string name = TemporaryPattern(target);
    UniqueFd out(mkostemp(name.data(), O_CLOEXEC));
    if (out.get() < 0) {
        what = "cannot create a file in \"" + ParentFolder(target) + "\"";
        return errno;
    }

    int error = FillCopy(in.get(), info, out.get(), syncToDisk, what);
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

int CopyToNewFile(const std::string& source, const std::string& target, std::string& what, bool& unsupported)
{
    unsupported = false;
    UniqueFd in(-1);
    struct stat info {};
    if (const int error = OpenSource(source, in, info, what); error != 0)
        return error;

    const std::string folder = FolderOfFile(target);
    UniqueFd out(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (out.get() < 0) {
        const int error = errno;
        // EISDIR: a kernel without unnamed files; EOPNOTSUPP: a file system without them.
        unsupported = error == EOPNOTSUPP || error == EISDIR;
        what = "cannot create a file in \"" + folder + "\"";
        return error;
    }
    if (const int error = FillCopy(in.get(), info, out.get(), false, what); error != 0)
        return error; // the unnamed file goes with its descriptor

    if (const int error = LinkUnnamed(out.get(), target); error != 0) {
        unsupported = error == ENOENT && ::access("/proc/self/fd", F_OK) != 0; // no /proc
        what = "cannot create \"" + target + "\"";
        return error;
    }
    if (const int closeError = out.Close(); closeError != 0) {
        // Only a network file system reports this late; the copy is not whole.
        ::unlink(target.c_str());
        what = "cannot write the copy to disk";
        return closeError;
    }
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
