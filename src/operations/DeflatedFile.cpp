/*
 * Deflates a whole file into memory as one raw deflate stream, as a zip entry holds it, along with
 * its CRC-32 and sizes. Deflate opens the file, reserves deflateBound of its stat size, then reads
 * it in 256 KiB chunks. Each chunk is added to the CRC and fed to Deflater, which grows the output
 * string as zlib fills it. The read that returns 0 finishes the stream. Deflater owns the z_stream
 * and ends it only when setup succeeded.
 */
#include "operations/DeflatedFile.h"

#include "platform/PathNames.h"
#include "platform/UniqueFd.h"

#include <zlib.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace glyvant {

namespace {

constexpr std::size_t kChunk = 256 * 1024;
constexpr int kRawDeflate = -MAX_WBITS; // no zlib header: zip entries hold the bare stream
constexpr int kMemoryLevel = 8;

class Deflater {
public:
    // A failed setup is only recorded; callers must check ok() before feeding.
    explicit Deflater(int level) { m_ok = deflateInit2(&m_stream, level, Z_DEFLATED, kRawDeflate, kMemoryLevel, Z_DEFAULT_STRATEGY) == Z_OK; }
    ~Deflater()
    {
        if (m_ok)
            deflateEnd(&m_stream);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    bool ok() const { return m_ok; }

    // Appends what deflating input gives to out; finish ends the stream.
    bool Feed(const unsigned char* input, std::size_t length, bool finish, std::string& out)
    {
        m_stream.next_in = const_cast<unsigned char*>(input);
        m_stream.avail_in = static_cast<uInt>(length);
        for (;;) {
            // A full string doubles plus one chunk, so from empty it first gets 256 KiB. Resizing
            // to capacity exposes the free room for zlib to write into, and the size is then cut
            // back to the bytes produced.
            if (out.size() == out.capacity())
                out.reserve(out.capacity() * 2 + kChunk);
            const std::size_t used = out.size();
            const std::size_t room = out.capacity() - used;
            out.resize(out.capacity());
            m_stream.next_out = reinterpret_cast<unsigned char*>(out.data() + used);
            m_stream.avail_out = static_cast<uInt>(room);
            const int result = deflate(&m_stream, finish ? Z_FINISH : Z_NO_FLUSH);
            out.resize(used + (room - m_stream.avail_out));
            if (result == Z_STREAM_END)
                return true;
            // Z_BUF_ERROR only means no progress this call; the loop grows the output and tries
            // again.
            if (result != Z_OK && result != Z_BUF_ERROR)
                return false;
            // Without finish, all input is consumed and zlib still had room left, so nothing more
            // is pending.
            if (!finish && m_stream.avail_in == 0 && m_stream.avail_out != 0)
                return true;
        }
    }

    uLong Bound(uLong size) { return deflateBound(&m_stream, size); }

private:
    z_stream m_stream{};
    bool m_ok = false;
};

} // namespace

Status DeflatedFile::Deflate(const std::string& path, int level)
{
    data.clear();
    crc = 0;
    size = 0;
    compressedSize = 0;
    systemError = 0;
    const auto fail = [&](int error, const std::string& what) {
        systemError = error;
        return Status::Error(what + " \"" + path + "\": " + ErrnoText(error));
    };

    UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        return fail(errno, "cannot open");
    struct stat info {};
    if (fstat(file.get(), &info) != 0)
        return fail(errno, "cannot read");

    Deflater deflater(level);
    if (!deflater.ok())
        return Status::Error("cannot compress \"" + path + "\": out of memory");
    // The reserve is a hint from the stat size; a file that grew still deflates, since Feed grows
    // the string.
    data.reserve(deflater.Bound(static_cast<uLong>(info.st_size)));
    const auto buffer = std::make_unique<unsigned char[]>(kChunk);
    uLong check = crc32(0L, Z_NULL, 0);
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer.get(), kChunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno, "cannot read");
        }
        const auto length = static_cast<std::size_t>(n);
        check = crc32(check, buffer.get(), static_cast<uInt>(length));
        size += length;
        // The final empty read passes finish, which ends the stream; its CRC update changes
        // nothing.
        if (!deflater.Feed(buffer.get(), length, n == 0, data))
            return Status::Error("cannot compress \"" + path + "\"");
        if (n == 0)
            break;
    }
    crc = static_cast<std::uint32_t>(check);
    compressedSize = data.size();
    return Status::Ok();
}

} // namespace glyvant
