#include "fontinfo/FontSource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyvant {

FileFontSource::FileFontSource(const std::string& path)
{
    // O_NONBLOCK: a FIFO named like a font must not hang the reader.
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    Adopt();
}

FileFontSource::FileFontSource(int fd) : m_fd(fd)
{
    Adopt();
}

void FileFontSource::Adopt()
{
    if (m_fd < 0)
        return;
    struct stat st {};
    // A folder or a device is not a font file, even if it can be opened.
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_size = static_cast<std::uint64_t>(st.st_size);
}

FileFontSource::~FileFontSource()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::size_t FileFontSource::readAt(std::uint64_t offset, std::span<std::uint8_t> out)
{
    if (m_fd < 0 || out.empty() || offset >= m_size)
        return 0;
    std::size_t done = 0;
    while (done < out.size()) {
        ssize_t n = ::pread(m_fd, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::size_t MemoryFontSource::readAt(std::uint64_t offset, std::span<std::uint8_t> out)
{
    // An empty span may carry a null pointer, which memcpy must never see.
    if (out.empty() || offset >= m_data.size())
        return 0;
    std::size_t count = std::min<std::uint64_t>(out.size(), m_data.size() - offset);
    std::memcpy(out.data(), m_data.data() + offset, count);
    return count;
}

} // namespace glyvant
