#include "tools/ContentComparer.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace glyvant {

namespace {

// Large blocks keep the number of reads down; the checksum does not depend
// on the block size.
constexpr std::size_t kBlockSize = 256 * 1024;

// An open file, closed when the object goes.
class ReadHandle {
public:
    // O_NONBLOCK: a file swapped for a named pipe since the scan must not
    // make the search wait; it reads as empty and so differs.
    explicit ReadHandle(const std::string& path) : m_fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK))
    {
        if (m_fd >= 0)
            posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
    ~ReadHandle()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    ReadHandle(const ReadHandle&) = delete;
    ReadHandle& operator=(const ReadHandle&) = delete;

    bool ok() const { return m_fd >= 0; }

    // Fills as much of buffer as the file still holds: the count read, 0 at
    // the end, -1 on an error.
    long Fill(unsigned char* buffer, std::size_t size)
    {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t got = read(m_fd, buffer + done, size - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return -1;
            if (got == 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        return static_cast<long>(done);
    }

private:
    int m_fd;
};

uLong Update(uLong crc, const unsigned char* data, long count)
{
    return crc32(crc, data, static_cast<uInt>(count));
}

} // namespace

std::optional<std::uint32_t> GetCRC32(const std::string& path)
{
    ReadHandle file(path);
    if (!file.ok())
        return std::nullopt;
    std::vector<unsigned char> buffer(kBlockSize);
    uLong crc = crc32(0L, Z_NULL, 0);
    for (;;) {
        const long got = file.Fill(buffer.data(), buffer.size());
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        crc = Update(crc, buffer.data(), got);
    }
    return static_cast<std::uint32_t>(crc);
}

std::string ContentKeyText(std::uint32_t crc)
{
    char text[10];
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(crc));
    return text;
}

ContentComparer::ContentComparer() : m_first(kBlockSize), m_second(kBlockSize) {}

std::string ContentComparer::getfilecrc(TDupfile& file)
{
    if (file.contentKey.empty() && !file.unreadable) {
        if (const auto crc = GetCRC32(file.path))
            file.contentKey = ContentKeyText(*crc);
        else
            file.unreadable = true;
    }
    return file.contentKey;
}

bool ContentComparer::SameContents(TDupfile& first, TDupfile& second)
{
    if (first.unreadable || second.unreadable)
        return false;
    if (!first.contentKey.empty() && !second.contentKey.empty() && first.contentKey != second.contentKey)
        return false;
    if (first.size != second.size)
        return false;
    if (first.inode != 0 && first.device == second.device && first.inode == second.inode)
        return false;

    ReadHandle a(first.path);
    ReadHandle b(second.path);
    first.unreadable = !a.ok();
    second.unreadable = !b.ok();
    if (!a.ok() || !b.ok())
        return false;

    for (;;) {
        const long gotFirst = a.Fill(m_first.data(), m_first.size());
        const long gotSecond = b.Fill(m_second.data(), m_second.size());
        first.unreadable = gotFirst < 0;
        second.unreadable = gotSecond < 0;
        if (gotFirst < 0 || gotSecond < 0)
            return false;
        // A file that changed length since the scan differs here too.
        if (gotFirst != gotSecond
            || std::memcmp(m_first.data(), m_second.data(), static_cast<std::size_t>(gotFirst)) != 0)
            return false;
        if (gotFirst == 0)
            return true;
    }
}

} // namespace glyvant
