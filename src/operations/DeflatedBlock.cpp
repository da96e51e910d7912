#include "operations/DeflatedBlock.h"

#include "platform/PathNames.h"
#include "platform/UniqueFd.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace glyvant {

namespace {

constexpr int kRawDeflate = -MAX_WBITS; // no zlib header: zip entries hold the bare stream
constexpr int kMemoryLevel = 8;
constexpr std::uint64_t kDictionary = 32 * 1024; // the deflate window
// A sync flush adds an empty stored block and at most a few bits before it.
constexpr std::size_t kFlushRoom = 16;

// Reads up to size bytes at offset; returns the count, or -1 with errno.
ssize_t ReadAt(int fd, unsigned char* buffer, std::size_t size, std::uint64_t offset)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, buffer + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

} // namespace

void DeflatedBlock::Release()
{
    data.reset();
    length = 0;
}

Status DeflatedBlock::Deflate(const std::string& path, std::uint64_t offset, std::uint64_t pieceSize, bool last,
                              int level)
{
    Release();
    crc = 0;
    size = 0;
    systemError = 0;
    const auto readFailure = [&](int error, const std::string& reason) {
        systemError = error;
        return Status::Error("cannot read \"" + path + "\": " + reason);
    };

    std::string problem;
    int error = 0;
    UniqueFd file(OpenRegularFile(path, problem, error));
    if (file.get() < 0)
        return readFailure(error, problem);

    const std::uint64_t dictionary = std::min(offset, kDictionary);
    // One byte more after the last piece shows a file that grew.
    const std::size_t wanted = static_cast<std::size_t>(dictionary + pieceSize + (last ? 1 : 0));
    const auto input = std::make_unique_for_overwrite<unsigned char[]>(wanted);
    const ssize_t got = ReadAt(file.get(), input.get(), wanted, offset - dictionary);
    if (got < 0)
        return readFailure(errno, ErrnoText(errno));
    if (static_cast<std::uint64_t>(got) != dictionary + pieceSize)
        return readFailure(0, "the file changed while it was being archived");
    unsigned char* const own = input.get() + dictionary;
    crc = static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), own, static_cast<uInt>(pieceSize)));
    size = pieceSize;

    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, kRawDeflate, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        return Status::Error("cannot compress \"" + path + "\": out of memory");
    const auto end = [&stream](Status status) {
        deflateEnd(&stream);
        return status;
    };
    if (dictionary > 0 && deflateSetDictionary(&stream, input.get(), static_cast<uInt>(dictionary)) != Z_OK)
        return end(Status::Error("cannot compress \"" + path + "\""));

    // Sized once for the worst case: the output is never grown or cleared.
    const std::size_t room = deflateBound(&stream, static_cast<uLong>(pieceSize)) + kFlushRoom;
    data = std::make_unique_for_overwrite<unsigned char[]>(room);
    stream.next_in = own;
    stream.avail_in = static_cast<uInt>(pieceSize);
    stream.next_out = data.get();
    stream.avail_out = static_cast<uInt>(room);
    const int result = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool done = last ? result == Z_STREAM_END : (result == Z_OK && stream.avail_in == 0 && stream.avail_out > 0);
    if (!done) {
        Release();
        return end(Status::Error("cannot compress \"" + path + "\""));
    }
    length = room - stream.avail_out;
    return end(Status::Ok());
}

} // namespace glyvant
