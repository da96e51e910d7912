/*
 * Implements the file a zip archive is written into before it takes its name. Create opens an
 * unnamed O_TMPFILE file in the target's folder or, where that is refused, a hidden named file
 * beside it. NewSource gives libzip a source whose callback sends every command to this object.
 * Writes gather in a 1 MiB buffer that is written with pwrite at tracked offsets, and PutInPlace
 * flushes, syncs and then links or renames the file to the target. Calls go Create, NewSource,
 * libzip's writes, then PutInPlace or Discard; the destructor discards whatever is left. Callback
 * failures are stored in m_zipError and m_systemError for ZIP_SOURCE_ERROR to report.
 */
#include "operations/ArchiveFile.h"

#include "operations/LibZip.h"
#include "platform/FileCopy.h"
#include "platform/PathNames.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyvant {

namespace {

// Buffer capacity; a single write of at least this many bytes skips the buffer.
constexpr std::size_t kBufferSize = 1024 * 1024;
// Bounds the retries when a hidden name is taken between reserving it and creating it.
constexpr int kNameAttempts = 100;

std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

// "/folder/.name.glyvant-XXXXXX" for "/folder/name".
std::string HiddenPattern(const std::string& target)
{
    // With no slash in target, rfind gives npos, and npos + 1 wraps to 0, so the whole target
    // becomes the name; the six X are the template that mkostemp fills in.
    return ParentFolder(target) + "/." + target.substr(target.rfind('/') + 1) + ".glyvant-XXXXXX";
}

// A new hidden file beside target, created with the usual permissions (the
// umask applies), or -1 with errno.
int CreateHidden(const std::string& target, std::string& name)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        // mkostemp finds a free name; the file is made again with the mode a
        // new file gets, and a name taken meanwhile means another try.
        name = HiddenPattern(target);
        // mkostemp rewrites the X in name's own buffer, so name holds the real path afterwards.
        const int reserved = mkostemp(name.data(), O_CLOEXEC);
        if (reserved < 0)
            return -1;
        ::close(reserved);
        ::unlink(name.c_str());
        // O_EXCL turns a name taken by someone else after the unlink into EEXIST and another try;
        // mode 0666 lets the umask set permissions rather than mkostemp's 0600.
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    // Every attempt met a taken name.
    errno = EEXIST;
    return -1;
}

// Writes at an explicit offset without moving the descriptor's position, looping over short writes
// and retrying on EINTR; returns 0 or the errno.
int WriteAll(int fd, const unsigned char* data, std::size_t length, std::uint64_t offset)
{
    while (length > 0) {
        const ssize_t n = ::pwrite(fd, data, length, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        data += n;
        offset += static_cast<std::uint64_t>(n);
        length -= static_cast<std::size_t>(n);
    }
    return 0;
}

} // namespace

ArchiveFile::ArchiveFile(std::string target) : m_target(std::move(target)) {}

ArchiveFile::~ArchiveFile()
{
    // For an unnamed file, closing the descriptor is enough for it to vanish.
    Discard();
}

Status ArchiveFile::Create()
{
    const std::string action = "Cannot create the archive " + Quoted(m_target);
    // A target ending in "/" names a folder, with no file name part.
    if (m_target.empty() || m_target.back() == '/')
        return Status::Error(action + ": the name is empty");
    const std::string folder = ParentFolder(m_target);
    m_fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    // EOPNOTSUPP or EISDIR means this file system or kernel cannot make an unnamed file.
    if (m_fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR))
        m_fd = CreateHidden(m_target, m_temporary); // no unnamed files here
    if (m_fd < 0) {
        // CreateHidden may leave a name here that it never created or already unlinked; clearing
        // it keeps Discard from unlinking that path.
        m_temporary.clear();
        return Status::Error(action + ": " + ErrnoText(errno));
    }
    m_buffer.reserve(kBufferSize);
    return Status::Ok();
}

void ArchiveFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

zip_source* ArchiveFile::NewSource(const LibZip& zip, zip_error* error)
{
    // Kept so the callback can reach libzip for seeking and error reporting.
    m_zip = &zip;
    // The lambda captures nothing, so it converts to a plain function pointer; this travels as
    // userdata.
    return zip.zip_source_function_create(
        [](void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command) -> zip_int64_t {
            return Callback(userdata, data, length, command);
        },
        this, error);
}

bool ArchiveFile::Flush()
{
    if (m_buffer.empty())
        return true;
    // On failure the buffer is kept, and the errno is stored for ZIP_SOURCE_ERROR.
    if (const int error = WriteAll(m_fd, m_buffer.data(), m_buffer.size(), m_bufferStart); error != 0) {
        Fail(ZIP_ER_WRITE, error);
        return false;
    }
    m_buffer.clear();
    return true;
}

bool ArchiveFile::Write(const void* data, std::uint64_t length)
{
    // A seek moved the position off the buffer's end, so the buffer is flushed to stay one
    // contiguous run. Example: 100 bytes buffered from offset 0 and a seek to 14 to patch a header
    // write out bytes 0 to 99, then a new buffer starts at 14.
    if (!m_buffer.empty() && m_position != m_bufferStart + m_buffer.size() && !Flush())
        return false;
    if (m_buffer.empty())
        m_bufferStart = m_position;
    // Data that does not fit flushes the buffer first; a piece of 1 MiB or more then goes straight
    // to the file, and a smaller one into the emptied buffer.
    if (m_buffer.size() + length > kBufferSize) {
        if (!Flush())
            return false;
        m_bufferStart = m_position;
        if (length >= kBufferSize) {
            if (const int error = WriteAll(m_fd, static_cast<const unsigned char*>(data), length, m_position);
                error != 0) {
                Fail(ZIP_ER_WRITE, error);
                return false;
            }
            m_position += length;
            // m_end is the furthest byte written, which seeks relative to the end need.
            m_end = std::max(m_end, m_position);
            return true;
        }
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    m_buffer.insert(m_buffer.end(), bytes, bytes + length);
    m_position += length;
    m_end = std::max(m_end, m_position);
    return true;
}

// Returns -1 so callback cases can return its result directly.
std::int64_t ArchiveFile::Fail(int zipError, int systemError)
{
    m_zipError = zipError;
    m_systemError = systemError;
    return -1;
}

std::int64_t ArchiveFile::Callback(void* userdata, void* data, std::uint64_t length, int command)
{
    auto& file = *static_cast<ArchiveFile*>(userdata);
    switch (static_cast<zip_source_cmd_t>(command)) {
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_WRITABLE;
    case ZIP_SOURCE_STAT:
        // A new archive: libzip starts from nothing and reads nothing back.
        return file.Fail(ZIP_ER_READ, ENOENT);
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
    case ZIP_SOURCE_REMOVE: // an empty archive is simply never put in place
        return 0;
    // An empty archive: reading gives no bytes and the read position stays 0.
    case ZIP_SOURCE_READ:
    case ZIP_SOURCE_TELL:
        return 0;
    case ZIP_SOURCE_SEEK:
        return file.Fail(ZIP_ER_SEEK, EINVAL);
    case ZIP_SOURCE_BEGIN_WRITE:
    case ZIP_SOURCE_ROLLBACK_WRITE:
        // Each write starts from an empty file; a failed one leaves nothing.
        file.m_buffer.clear();
        file.m_bufferStart = file.m_position = file.m_end = 0;
        // A failed truncate fails only BEGIN_WRITE; a rollback still reports success.
        if (::ftruncate(file.m_fd, 0) != 0 && command == ZIP_SOURCE_BEGIN_WRITE)
            return file.Fail(ZIP_ER_WRITE, errno);
        return 0;
    case ZIP_SOURCE_WRITE:
        // Write takes all of the data or fails, so success reports the full length.
        return file.Write(data, length) ? static_cast<zip_int64_t>(length) : -1;
    case ZIP_SOURCE_COMMIT_WRITE:
        // Commit only flushes; syncing and naming wait for PutInPlace.
        return file.Flush() ? 0 : -1;
    case ZIP_SOURCE_TELL_WRITE:
        // m_position counts buffered bytes too, so it is the logical end of what libzip wrote.
        return static_cast<zip_int64_t>(file.m_position);
    case ZIP_SOURCE_SEEK_WRITE: {
        const LibZip& zip = *file.m_zip;
        zip_error_t error;
        zip.zip_error_init(&error);
        // libzip decodes the seek request in data from the current position and end; a negative
        // result means an invalid target.
        const zip_int64_t offset =
            zip.zip_source_seek_compute_offset(file.m_position, file.m_end, data, length, &error);
        zip.zip_error_fini(&error);
        if (offset < 0)
            return file.Fail(ZIP_ER_SEEK, EINVAL);
        // Only moves the position; the next Write flushes if it is not at the buffer's end.
        file.m_position = static_cast<std::uint64_t>(offset);
        return 0;
    }
    case ZIP_SOURCE_ERROR: {
        const LibZip& zip = *file.m_zip;
        zip_error_t error;
        zip.zip_error_init_with_code(&error, file.m_zipError);
        error.sys_err = file.m_systemError;
        // Copies the stored zip and system error codes into libzip's buffer.
        const zip_int64_t written = zip.zip_error_to_data(&error, data, length);
        zip.zip_error_fini(&error);
        return written;
    }
    default:
        return file.Fail(ZIP_ER_OPNOTSUPP, 0);
    }
}

Status ArchiveFile::PutInPlace(bool replace)
{
    const std::string action = "Cannot write the archive " + Quoted(m_target);
    if (m_fd < 0)
        return Status::Error(action + ": it was not created");
    // libzip does not sync; the archive must be on disk before it replaces
    // anything or is reported complete.
    if (!Flush() || ::fsync(m_fd) != 0)
        return Status::Error(action + ": " + ErrnoText(m_systemError != 0 ? m_systemError : errno));

    int error = 0;
    // An unnamed file that replaces nothing gets the target's name directly.
    if (m_temporary.empty() && !replace) {
        error = filecopy::LinkUnnamed(m_fd, m_target);
    } else if (m_temporary.empty()) {
        // Replacing: a hidden name first, then one rename over the target.
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            // mkostemp only finds a free hidden name; it is released again so that LinkUnnamed can
            // create it.
            std::string name = HiddenPattern(m_target);
            const int reserved = mkostemp(name.data(), O_CLOEXEC);
            if (reserved < 0) {
                error = errno;
                break;
            }
            ::close(reserved);
            ::unlink(name.c_str());
            error = filecopy::LinkUnnamed(m_fd, name);
            if (error == EEXIST)
                continue;
            if (error == 0) {
                // Set before the rename so that, if the rename fails, Discard removes the hidden
                // link.
                m_temporary = name;
                error = std::rename(name.c_str(), m_target.c_str()) == 0 ? 0 : errno;
                if (error == 0)
                    m_temporary.clear();
            }
            break;
        }
    } else {
        // Replacing renames over the target; otherwise RenameNoReplace.
        error = replace ? (std::rename(m_temporary.c_str(), m_target.c_str()) == 0 ? 0 : errno)
                        : filecopy::RenameNoReplace(m_temporary, m_target);
        if (error == 0)
            m_temporary.clear();
    }
    // The descriptor and any hidden name stay, so Discard or the destructor clears them.
    if (error != 0)
        return Status::Error(action + ": " + ErrnoText(error));
    ::close(m_fd);
    // Cleared so Discard neither closes the descriptor again nor removes the archive.
    m_fd = -1;
    // Syncs the folder so that the new name is on disk too.
    filecopy::SyncFolder(ParentFolder(m_target));
    return Status::Ok();
}

} // namespace glyvant
