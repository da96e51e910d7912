#include "operations/ZipArchiveWriter.h"

#include "operations/ArchiveFile.h"
#include "operations/DeflatedBlock.h"
#include "operations/LibZip.h"
#include "operations/OrderedWork.h"
#include "platform/PathNames.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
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

// One piece of a file to deflate.
struct Piece {
    ZipArchiveWriter::Source* source;
    std::uint64_t offset;
    std::uint64_t size;
    bool last;
};

// One pass of zip_close: the pieces being deflated ahead of it on other
// threads, and what it learned about the sources.
struct Pass {
    ItemProgress<ZipArchiveWriter::FileDone>* progress = nullptr;
    const Cancel* cancel = nullptr;
    ZipArchiveWriter::Source* failed = nullptr;
    ZipArchiveWriter::Source* cancelled = nullptr;
    bool abandoned = false;
    std::size_t* writtenCount = nullptr;
    // Every piece of every file to deflate, in archive order; the deflated
    // data of piece i waits in deflated[i % deflated.size()].
    std::vector<Piece> pieces;
    std::vector<DeflatedBlock> deflated;
    OrderedWork* work = nullptr;

    bool Abandoned()
    {
        abandoned = abandoned || cancel->abandoned();
        return abandoned;
    }
};

std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

} // namespace

struct ZipArchiveWriter::Source {
    const LibZip* zip = nullptr;
    std::string path;
    std::size_t tag = 0;
    zip_uint64_t index = 0;
    zip_uint64_t size = 0;
    time_t mtime = 0;
    int fd = -1;
    bool atEnd = false;
    bool written = false;
    bool deleted = false;
    std::string reason;
    zip_error_t error{};
    Pass* pass = nullptr;

    // Deflated in pieces ahead of libzip, which writes the data as it is;
    // else libzip reads the file and stores it (or deflates an empty one).
    bool deflatedAhead = false;
    std::size_t firstPiece = 0;
    std::size_t pieceCount = 0;
    // Reading: the piece being handed over and how far.
    std::size_t nextPiece = 0;
    bool holding = false;
    std::size_t position = 0;
    std::uint32_t crc = 0;
    std::uint64_t bytesIn = 0;

    ~Source()
    {
        if (fd >= 0)
            ::close(fd);
        zip->zip_error_fini(&error);
    }
};

namespace {

zip_int64_t Fail(ZipArchiveWriter::Source& source, int zipError, int systemError, const std::string& reason)
{
    source.zip->zip_error_set(&source.error, zipError, systemError);
    source.reason = reason;
    if (source.pass != nullptr)
        source.pass->failed = &source;
    return -1;
}

zip_int64_t Cancelled(ZipArchiveWriter::Source& source)
{
    source.zip->zip_error_set(&source.error, ZIP_ER_CANCELLED, 0);
    return -1;
}

// Hands over the deflated pieces of a file, one after the other, taking
// each from the threads that deflate them.
zip_int64_t ReadDeflated(ZipArchiveWriter::Source& source, unsigned char* out, zip_uint64_t length)
{
    Pass& pass = *source.pass;
    zip_uint64_t done = 0;
    while (done < length) {
        if (source.holding) {
            DeflatedBlock& piece = pass.deflated[source.nextPiece % pass.deflated.size()];
            const std::size_t n = std::min<std::size_t>(length - done, piece.length - source.position);
            std::memcpy(out + done, piece.data.get() + source.position, n);
            done += n;
            source.position += n;
            if (source.position == piece.length) {
                piece.Release();
                source.holding = false;
                ++source.nextPiece;
            }
            continue;
        }
        if (source.nextPiece == source.firstPiece + source.pieceCount) {
            source.atEnd = done == 0;
            break;
        }
        if (pass.Abandoned())
            return Cancelled(source);
        const Status outcome = pass.work->Take(source.nextPiece);
        DeflatedBlock& piece = pass.deflated[source.nextPiece % pass.deflated.size()];
        if (!outcome)
            return Fail(source, ZIP_ER_READ, piece.systemError, outcome.message());
        source.crc = source.nextPiece == source.firstPiece
            ? piece.crc
            : static_cast<std::uint32_t>(crc32_combine(source.crc, piece.crc, static_cast<z_off_t>(piece.size)));
        source.bytesIn += piece.size;
        source.holding = true;
        source.position = 0;
    }
    return static_cast<zip_int64_t>(done);
}

// The arguments libzip passes in data for a command, or null (with the
// error set) when length is too short for them.
template <typename Arguments>
Arguments* ArgumentsOf(ZipArchiveWriter::Source& source, void* data, zip_uint64_t length)
{
    if (length < sizeof(Arguments)) {
        source.zip->zip_error_set(&source.error, ZIP_ER_INVAL, 0);
        return nullptr;
    }
    return static_cast<Arguments*>(data);
}

// libzip pulls each file through here while it writes the archive, in the
// order the files were added; that is where progress and "stop" are heard.
zip_int64_t ReadSource(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto& source = *static_cast<ZipArchiveWriter::Source*>(userdata);
    const LibZip& zip = *source.zip;
    switch (command) {
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_READABLE
            | zip.zip_source_make_command_bitmap(ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
    case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
        auto* attributes = ArgumentsOf<zip_file_attributes_t>(source, data, length);
        if (attributes == nullptr)
            return -1;
        zip.zip_file_attributes_init(attributes);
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
        auto* stat = ArgumentsOf<zip_stat_t>(source, data, length);
        if (stat == nullptr)
            return -1;
        zip.zip_stat_init(stat);
        stat->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        stat->size = source.size;
        stat->mtime = source.mtime;
        if (source.deflatedAhead) {
            // Deflated already: libzip writes the data as it comes. The
            // checksum is known once all of it was handed over, when libzip
            // asks again.
            stat->valid |= ZIP_STAT_COMP_METHOD;
            stat->comp_method = ZIP_CM_DEFLATE;
            if (source.atEnd) {
                stat->valid |= ZIP_STAT_CRC;
                stat->crc = source.crc;
                stat->size = source.bytesIn;
            }
        }
        return static_cast<zip_int64_t>(sizeof(zip_stat_t));
    }
    case ZIP_SOURCE_OPEN: {
        Pass* pass = source.pass;
        if (pass != nullptr && pass->Abandoned())
            return Cancelled(source);
        // A file already reported stays in: asking again could drop it.
        if (!source.written && pass != nullptr && pass->cancel->requested()) {
            pass->cancelled = &source;
            return Cancelled(source);
        }
        source.atEnd = false;
        if (source.deflatedAhead) {
            source.nextPiece = source.firstPiece;
            source.holding = false;
            source.crc = 0;
            source.bytesIn = 0;
            return 0;
        }
        std::string problem;
        int error = 0;
        source.fd = OpenRegularFile(source.path, problem, error);
        if (source.fd < 0)
            return Fail(source, ZIP_ER_OPEN, error, "cannot open " + Quoted(source.path) + ": " + problem);
        return 0;
    }
    case ZIP_SOURCE_READ: {
        if (source.pass != nullptr && source.pass->Abandoned())
            return Cancelled(source);
        if (source.deflatedAhead)
            return ReadDeflated(source, static_cast<unsigned char*>(data), length);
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
            source.pass->progress->Deliver({source.tag, true, {}});
        }
        return 0;
    case ZIP_SOURCE_ERROR:
        return zip.zip_error_to_data(&source.error, data, length);
    case ZIP_SOURCE_FREE:
        // The writer owns the source and frees it.
        return 0;
    default:
        zip.zip_error_set(&source.error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

ZipArchiveWriter::ZipArchiveWriter(std::string archivePath, bool replaceExisting, const LibZip* zip)
    : m_archivePath(std::move(archivePath)), m_replaceExisting(replaceExisting), m_zip(zip)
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
    if (m_zip == nullptr)
        m_zip = &LibZip::Shared();
    const LibZip& zip = *m_zip;
    if (!zip.loaded())
        return Status::Error("Cannot create the archive " + Quoted(m_archivePath) + ": " + zip.loaded().message());
    m_file = std::make_unique<ArchiveFile>(m_archivePath);
    if (Status created = m_file->Create(); !created) {
        m_file.reset();
        return created;
    }
    zip_error_t error;
    zip.zip_error_init(&error);
    zip_source_t* source = m_file->NewSource(zip, &error);
    if (source != nullptr) {
        m_archive = zip.zip_open_from_source(source, ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (m_archive == nullptr)
            zip.zip_source_free(source);
    }
    if (m_archive == nullptr) {
        const std::string reason = zip.zip_error_strerror(&error);
        zip.zip_error_fini(&error);
        m_file.reset();
        return Status::Error("Cannot create the archive " + Quoted(m_archivePath) + ": " + reason);
    }
    zip.zip_error_fini(&error);
    return Status::Ok();
}

Status ZipArchiveWriter::Add(const std::string& path, std::size_t tag)
{
    const std::string action = "Cannot add " + Quoted(path) + " to the archive";
    if (m_archive == nullptr)
        return Status::Error(action + ": the archive is not open");

    const LibZip& zip = *m_zip;
    auto source = std::make_unique<Source>();
    source->zip = m_zip;
    zip.zip_error_init(&source->error);
    source->path = path;
    source->tag = tag;
    // Checked now, so that a file that cannot be read fails at once; it is
    // read again when the archive is written. Nothing but a regular file is
    // opened, so a named pipe never makes the archive wait.
    std::string problem;
    int error = 0;
    const int fd = OpenRegularFile(path, problem, error);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0) {
        if (fd >= 0) {
            problem = ErrnoText(errno);
            ::close(fd);
        }
        return Status::Error(action + ": " + problem);
    }
    ::close(fd);
    source->size = static_cast<zip_uint64_t>(info.st_size);
    source->mtime = info.st_mtime;

    const std::string entryName = EntryName(path);
    zip_source_t* zipSource = zip.zip_source_function(m_archive, ReadSource, source.get());
    if (zipSource == nullptr)
        return Status::Error(action + ": " + zip.zip_strerror(m_archive));
    const zip_int64_t index = zip.zip_file_add(m_archive, entryName.c_str(), zipSource, ZIP_FL_ENC_GUESS);
    if (index < 0) {
        const std::string reason = zip.zip_strerror(m_archive);
        zip.zip_source_free(zipSource);
        return Status::Error(action + ": " + reason);
    }
    source->index = static_cast<zip_uint64_t>(index);
    const bool stored = IsStored(path);
    if (zip.zip_set_file_compression(m_archive, source->index, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                     stored ? 0 : kStrongestDeflate)
            != 0
        || zip.zip_file_set_external_attributes(m_archive, source->index, 0, ZIP_OPSYS_UNIX,
                                                static_cast<zip_uint32_t>(info.st_mode & 0xFFFF) << 16)
            != 0) {
        const std::string reason = zip.zip_strerror(m_archive);
        zip.zip_delete(m_archive, source->index);
        return Status::Error(action + ": " + reason);
    }
    m_sources.push_back(std::move(source));
    return Status::Ok();
}

Status ZipArchiveWriter::Close(ItemProgress<FileDone>& progress, const Cancel& cancel)
{
    const LibZip& zip = *m_zip;
    Pass pass;
    pass.progress = &progress;
    pass.cancel = &cancel;
    pass.writtenCount = &m_writtenCount;
    for (const auto& source : m_sources)
        source->pass = &pass;

    // A file that fails or a stop aborts libzip's whole write; the file (or
    // everything from the stop on) is taken out and the rest written again.
    for (;;) {
        pass.failed = nullptr;
        pass.cancelled = nullptr;
        // The files to deflate are cut into pieces and deflated on the
        // machine's cores a few pieces ahead of libzip, which then writes
        // them as they are.
        pass.pieces.clear();
        for (const auto& source : m_sources) {
            source->deflatedAhead = !source->deleted && source->size > 0 && !IsStored(source->path);
            if (!source->deflatedAhead)
                continue;
            source->firstPiece = pass.pieces.size();
            for (std::uint64_t offset = 0; offset < source->size; offset += DeflatedBlock::kSize) {
                const std::uint64_t size = std::min<std::uint64_t>(DeflatedBlock::kSize, source->size - offset);
                pass.pieces.push_back({source.get(), offset, size, offset + size == source->size});
            }
            source->pieceCount = pass.pieces.size() - source->firstPiece;
        }
        const std::size_t helpers = OrderedWork::HelpersFor(pass.pieces.size());
        pass.deflated = std::vector<DeflatedBlock>(OrderedWork::SlotsFor(helpers));
        OrderedWork work(pass.pieces.size(), helpers, [&pass](std::size_t index) {
            const Piece& piece = pass.pieces[index];
            return pass.deflated[index % pass.deflated.size()].Deflate(piece.source->path, piece.offset, piece.size,
                                                                      piece.last, kStrongestDeflate);
        });
        pass.work = &work;
        const int closed = zip.zip_close(m_archive);
        pass.work = nullptr;
        if (closed == 0 && !pass.abandoned) {
            m_archive = nullptr;
            return Status::Ok();
        }
        if (closed == 0 || pass.abandoned) {
            if (closed == 0)
                m_archive = nullptr;
            return Status::Error("The archive " + Quoted(m_archivePath) + " was not written: stopped");
        }
        if (pass.failed != nullptr) {
            Source& failed = *pass.failed;
            failed.deleted = true;
            zip.zip_delete(m_archive, failed.index);
            progress.Deliver({failed.tag, false, failed.reason});
            continue;
        }
        if (pass.cancelled != nullptr) {
            for (const auto& source : m_sources) {
                if (!source->written && !source->deleted) {
                    source->deleted = true;
                    zip.zip_delete(m_archive, source->index);
                }
            }
            continue;
        }
        return Status::Error("Cannot write the archive " + Quoted(m_archivePath) + ": " + zip.zip_strerror(m_archive));
    }
}

Status ZipArchiveWriter::Finish(ItemProgress<FileDone>& progress, const Cancel& cancel)
{
    if (m_archive == nullptr)
        return Status::Error("Cannot write the archive " + Quoted(m_archivePath) + ": it is not open");
    Status status = Close(progress, cancel);
    if (status && m_writtenCount > 0) {
        if (cancel.abandoned())
            status = Status::Error("The archive " + Quoted(m_archivePath) + " was not written: stopped");
        else
            status = m_file->PutInPlace(m_replaceExisting);
    }
    if (!status)
        m_writtenCount = 0;
    Discard();
    return status;
}

void ZipArchiveWriter::Discard()
{
    if (m_archive != nullptr) {
        m_zip->zip_discard(m_archive);
        m_archive = nullptr;
    }
    if (m_file) {
        m_file->Discard();
        m_file.reset();
    }
}

} // namespace glyvant
