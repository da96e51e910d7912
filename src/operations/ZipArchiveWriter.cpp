#include "operations/ZipArchiveWriter.h"

#include "operations/DeflatedFile.h"
#include "operations/OrderedWork.h"
#include "platform/FileCopy.h"
#include "platform/PathNames.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyvant {

namespace {

constexpr int kStrongestDeflate = 9;
// General purpose bits 1 and 2 of a deflated entry: 01 means maximum.
constexpr zip_uint16_t kMaximumDeflateFlag = 0x0002;
constexpr zip_uint16_t kDeflateLevelMask = 0x0006;

// Formats that are compressed already; deflating them again wastes time.
constexpr std::array<const char*, 27> kStoredExtensions = {
    ".ACE", ".ARC", ".ARJ", ".BH",  ".BZ2", ".CAB", ".ENC", ".GZ",  ".HA",
    ".JAR", ".LHA", ".LZH", ".MIM", ".PAK", ".PK3", ".PK_", ".RAR", ".TAR",
    ".TGZ", ".UUE", ".UU",  ".WAR", ".XXE", ".Z",   ".ZIP", ".ZOO", ".ZTV",
};

// One pass of zip_close: what it learned about the sources, and the files
// being deflated ahead of it on other threads.
struct Pass {
    const ZipArchiveWriter::Progress* progress = nullptr;
    ZipArchiveWriter::Source* failed = nullptr;
    ZipArchiveWriter::Source* cancelled = nullptr;
    std::size_t* writtenCount = nullptr;
    // The sources deflated ahead, in archive order, and what became of them.
    std::vector<ZipArchiveWriter::Source*> ahead;
    std::vector<DeflatedFile> deflated;
    OrderedWork* work = nullptr;
    std::size_t nextTake = 0;
    std::size_t released = 0;

    // Collects the outcomes up to and including ahead[index].
    void TakeUpTo(std::size_t index);
};

std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

} // namespace

struct ZipArchiveWriter::Source {
    std::string path;
    std::size_t tag = 0;
    zip_uint64_t index = 0;
    zip_uint64_t size = 0;
    time_t mtime = 0;
    mode_t mode = 0;
    int fd = -1;
    bool atEnd = false;
    bool written = false;
    bool deleted = false;
    std::string reason;
    zip_error_t error{};
    Pass* pass = nullptr;
    // Deflated by the pass ahead of libzip and handed over as it is; else
    // libzip reads the file and deflates or stores it itself.
    bool deflatedAhead = false;
    std::size_t aheadIndex = 0;
    bool taken = false;
    Status outcome = Status::Ok();
    std::size_t position = 0;

    ~Source()
    {
        if (fd >= 0)
            ::close(fd);
        zip_error_fini(&error);
    }
};

namespace {

void Pass::TakeUpTo(std::size_t index)
{
    while (nextTake <= index && nextTake < ahead.size()) {
        const std::size_t next = nextTake++;
        ahead[next]->outcome = work->Take(next);
        ahead[next]->taken = true;
    }
}

zip_int64_t Fail(ZipArchiveWriter::Source& source, int zipError, int systemError, const std::string& reason)
{
    zip_error_set(&source.error, zipError, systemError);
    source.reason = reason;
    if (source.pass != nullptr)
        source.pass->failed = &source;
    return -1;
}

// libzip pulls each file through here while it writes the archive, in the
// order the files were added; that is where progress and "stop" are heard.
zip_int64_t ReadSource(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto& source = *static_cast<ZipArchiveWriter::Source*>(userdata);
    switch (command) {
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_READABLE | zip_source_make_command_bitmap(ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
    case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
        auto* attributes = ZIP_SOURCE_GET_ARGS(zip_file_attributes_t, data, length, &source.error);
        if (attributes == nullptr)
            return -1;
        zip_file_attributes_init(attributes);
        if (source.deflatedAhead) {
            // libzip only says how strongly it deflated what it deflated
            // itself; for data deflated ahead, the header says it here.
            attributes->valid = ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
            attributes->general_purpose_bit_flags = kMaximumDeflateFlag;
            attributes->general_purpose_bit_mask = kDeflateLevelMask;
        }
        return static_cast<zip_int64_t>(sizeof(zip_file_attributes_t));
    }
    case ZIP_SOURCE_STAT: {
        auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &source.error);
        if (stat == nullptr)
            return -1;
        zip_stat_init(stat);
        stat->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        stat->size = source.size;
        stat->mtime = source.mtime;
        if (source.deflatedAhead && source.pass != nullptr) {
            Pass& pass = *source.pass;
            if (!source.taken)
                pass.TakeUpTo(source.aheadIndex);
            // libzip writes the entries one after the other: those before
            // this one are done with.
            for (; pass.released < source.aheadIndex; ++pass.released)
                std::string().swap(pass.deflated[pass.released].data);
            const DeflatedFile& file = pass.deflated[source.aheadIndex];
            if (!source.outcome)
                return Fail(source, ZIP_ER_READ, file.systemError, source.outcome.message());
            // Already deflated: libzip writes the data as it comes.
            stat->valid |= ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
            stat->size = file.size;
            stat->comp_size = file.compressedSize;
            stat->comp_method = ZIP_CM_DEFLATE;
            stat->crc = file.crc;
        }
        return static_cast<zip_int64_t>(sizeof(zip_stat_t));
    }
    case ZIP_SOURCE_OPEN: {
        Pass* pass = source.pass;
        // A file already reported stays in: asking again could drop it.
        if (!source.written && pass != nullptr && pass->progress->keepGoing && !pass->progress->keepGoing()) {
            zip_error_set(&source.error, ZIP_ER_CANCELLED, 0);
            pass->cancelled = &source;
            return -1;
        }
        source.atEnd = false;
        if (source.deflatedAhead) {
            source.position = 0;
            return 0;
        }
        source.fd = ::open(source.path.c_str(), O_RDONLY | O_CLOEXEC);
        if (source.fd < 0) {
            const int error = errno;
            return Fail(source, ZIP_ER_OPEN, error, "cannot open " + Quoted(source.path) + ": " + ErrnoText(error));
        }
        source.atEnd = false;
        return 0;
    }
    case ZIP_SOURCE_READ: {
        if (source.deflatedAhead) {
            const std::string& bytes = source.pass->deflated[source.aheadIndex].data;
            const std::size_t n = std::min<std::size_t>(length, bytes.size() - source.position);
            std::memcpy(data, bytes.data() + source.position, n);
            source.position += n;
            source.atEnd = n == 0;
            return static_cast<zip_int64_t>(n);
        }
        for (;;) {
            const ssize_t n = ::read(source.fd, data, length);
            if (n >= 0) {
                source.atEnd = n == 0;
                return n;
            }
            if (errno != EINTR) {
                const int error = errno;
                return Fail(source, ZIP_ER_READ, error, "cannot read " + Quoted(source.path) + ": " + ErrnoText(error));
            }
        }
    }
    case ZIP_SOURCE_CLOSE:
        if (source.fd >= 0)
            ::close(source.fd);
        source.fd = -1;

        if (source.atEnd && !source.written && source.pass != nullptr) {
            source.written = true;
            ++*source.pass->writtenCount;
            if (source.pass->progress->written)
                source.pass->progress->written(source.tag);
        }
        return 0;
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source.error, data, length);
    case ZIP_SOURCE_FREE:
        // The writer owns the source and frees it.
        return 0;
    default:
        zip_error_set(&source.error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

ZipArchiveWriter::ZipArchiveWriter(std::string archivePath, bool replaceExisting)
    : m_archivePath(std::move(archivePath)), m_replaceExisting(replaceExisting)
{
}

ZipArchiveWriter::~ZipArchiveWriter()
{
    Discard();
}

bool ZipArchiveWriter::IsStored(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return std::find(kStoredExtensions.begin(), kStoredExtensions.end(), extension) != kStoredExtensions.end();
}

std::string ZipArchiveWriter::EntryName(const std::string& path)
{
    const std::size_t first = path.find_first_not_of('/');
    return first == std::string::npos ? std::string() : path.substr(first);
}

Status ZipArchiveWriter::Open()
{
    const std::string action = "Cannot create the archive " + Quoted(m_archivePath);
    // The name is reserved with mkstemp and handed to libzip, which creates
    // the file itself (with the usual permissions) when it writes.
    std::string name = ParentFolder(m_archivePath) + "/." + m_archivePath.substr(m_archivePath.rfind('/') + 1)
        + ".glyvant-XXXXXX";
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return Status::Error(action + ": " + ErrnoText(error));
    }
    ::close(fd);
    ::unlink(name.c_str());

    int error = 0;
    m_archive = zip_open(name.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (m_archive == nullptr) {
        zip_error_t details;
        zip_error_init_with_code(&details, error);
        const std::string reason = zip_error_strerror(&details);
        zip_error_fini(&details);
        return Status::Error(action + ": " + reason);
    }
    m_temporaryPath = name;
    return Status::Ok();
}

Status ZipArchiveWriter::Add(const std::string& path, std::size_t tag)
{
    const std::string action = "Cannot add " + Quoted(path) + " to the archive";
    if (m_archive == nullptr)
        return Status::Error(action + ": the archive is not open");

    auto source = std::make_unique<Source>();
    zip_error_init(&source->error);
    source->path = path;
    source->tag = tag;
    // Checked now, so that a file that cannot be read fails at once; it is
    // read again when the archive is written.
    struct stat info {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || fstat(fd, &info) != 0) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        return Status::Error(action + ": " + ErrnoText(error));
    }
    ::close(fd);
    if (!S_ISREG(info.st_mode))
        return Status::Error(action + ": " + (S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file"));
    source->size = static_cast<zip_uint64_t>(info.st_size);
    source->mtime = info.st_mtime;
    source->mode = info.st_mode;

    const std::string entryName = EntryName(path);
    zip_source_t* zipSource = zip_source_function(m_archive, ReadSource, source.get());
    if (zipSource == nullptr)
        return Status::Error(action + ": " + zip_strerror(m_archive));
    const zip_int64_t index = zip_file_add(m_archive, entryName.c_str(), zipSource, ZIP_FL_ENC_GUESS);
    if (index < 0) {
        const std::string reason = zip_strerror(m_archive);
        zip_source_free(zipSource);
        return Status::Error(action + ": " + reason);
    }
    source->index = static_cast<zip_uint64_t>(index);
    const bool stored = IsStored(path);
    if (zip_set_file_compression(m_archive, source->index, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 stored ? 0 : kStrongestDeflate)
            != 0
        || zip_file_set_external_attributes(m_archive, source->index, 0, ZIP_OPSYS_UNIX,
                                            static_cast<zip_uint32_t>(info.st_mode & 0xFFFF) << 16)
            != 0) {
        const std::string reason = zip_strerror(m_archive);
        zip_delete(m_archive, source->index);
        return Status::Error(action + ": " + reason);
    }
    m_sources.push_back(std::move(source));
    return Status::Ok();
}

Status ZipArchiveWriter::Close(const Progress& progress)
{
    Pass pass;
    pass.progress = &progress;
    pass.writtenCount = &m_writtenCount;
    for (const auto& source : m_sources)
        source->pass = &pass;

    // A file that fails or a stop aborts libzip's whole write; the file (or
    // everything from the stop on) is taken out and the rest written again.
    for (;;) {
        pass.failed = nullptr;
        pass.cancelled = nullptr;
        // The files to deflate are deflated on the machine's other cores,
        // a few ahead of libzip, which then writes them as they are.
        pass.ahead.clear();
        for (const auto& source : m_sources) {
            source->deflatedAhead = !source->deleted && source->size > 0 && !IsStored(source->path);
            source->taken = false;
            if (source->deflatedAhead) {
                source->aheadIndex = pass.ahead.size();
                pass.ahead.push_back(source.get());
            }
        }
        pass.deflated.assign(pass.ahead.size(), DeflatedFile());
        pass.nextTake = 0;
        pass.released = 0;
        OrderedWork work(pass.ahead.size(), OrderedWork::HelpersFor(pass.ahead.size()), [&pass](std::size_t index) {
            return pass.deflated[index].Deflate(pass.ahead[index]->path, kStrongestDeflate);
        });
        pass.work = &work;
        const int closed = zip_close(m_archive);
        pass.work = nullptr;
        if (closed == 0) {
            m_archive = nullptr;
            return Status::Ok();
        }
        if (pass.failed != nullptr) {
            Source& failed = *pass.failed;
            failed.deleted = true;
            zip_delete(m_archive, failed.index);
            if (progress.failed)
                progress.failed(failed.tag, failed.reason);
            continue;
        }
        if (pass.cancelled != nullptr) {
            for (const auto& source : m_sources) {
                if (!source->written && !source->deleted) {
                    source->deleted = true;
                    zip_delete(m_archive, source->index);
                }
            }
            continue;
        }
        return Status::Error("Cannot write the archive " + Quoted(m_archivePath) + ": " + zip_strerror(m_archive));
    }
}

Status ZipArchiveWriter::PutInPlace()
{
    const std::string action = "Cannot write the archive " + Quoted(m_archivePath);
    // libzip does not sync; the archive must be on disk before it replaces
    // anything.
    const int fd = ::open(m_temporaryPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || fsync(fd) != 0) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        return Status::Error(action + ": " + ErrnoText(error));
    }
    ::close(fd);
    const int error = m_replaceExisting
        ? (std::rename(m_temporaryPath.c_str(), m_archivePath.c_str()) == 0 ? 0 : errno)
        : filecopy::RenameNoReplace(m_temporaryPath, m_archivePath);
    if (error != 0)
        return Status::Error(action + ": " + ErrnoText(error));
    m_temporaryPath.clear();
    filecopy::SyncFolder(ParentFolder(m_archivePath));
    return Status::Ok();
}

Status ZipArchiveWriter::Finish(const Progress& progress)
{
    if (m_archive == nullptr)
        return Status::Error("Cannot write the archive " + Quoted(m_archivePath) + ": it is not open");
    Status status = Close(progress);
    if (status && m_writtenCount > 0)
        status = PutInPlace();
    if (!status)
        m_writtenCount = 0;
    Discard();
    return status;
}

void ZipArchiveWriter::Discard()
{
    if (m_archive != nullptr) {
        zip_discard(m_archive);
        m_archive = nullptr;
    }
    if (!m_temporaryPath.empty()) {
        ::unlink(m_temporaryPath.c_str());
        m_temporaryPath.clear();
    }
}

} // namespace glyvant
